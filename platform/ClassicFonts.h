#pragma once

#include <QFont>
#include <QString>

namespace platform {

// The windows and reports of the program name the fonts of the desktop they
// were drawn for ("MS Sans Serif", "MS Serif", "Arial"). Those fonts are rarely installed here, so
// each is mapped once onto a look-alike that is, falling back to the generic
// sans-serif or serif family.
class ClassicFonts
{
public:
    // Registers the look-alikes with Qt's font matching; safe to call again.
    static void install();
    // The named classic font at a fractional point size (8.25 is common).
    static QFont font(const QString& family, double pointSize);
};

} // namespace platform
