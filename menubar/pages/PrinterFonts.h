#pragma once

#include <QStringList>

namespace lanebar {

// The font names the appearance page offers: the fonts of the default
// printer. Qt's print system prints with the fonts installed for the screen
// and embeds them; it lists no fonts of a printer's own. So the names are
// those of the screen's font families, which are what a printed page can use.
class PrinterFonts
{
public:
    static QStringList names();
};

} // namespace lanebar
