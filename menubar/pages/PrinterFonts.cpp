#include "menubar/pages/PrinterFonts.h"

#include <QFontDatabase>

namespace lanebar {

// Qt names a family that several foundries make "Family [Foundry]"; the
// list holds each family once, by the name a font is asked for.
QStringList PrinterFonts::names()
{
    QStringList names;
    for (const QString& family : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(family))
            continue;
        const qsizetype foundry = family.indexOf(QLatin1String(" ["));
        const QString name = foundry > 0 ? family.left(foundry) : family;
        if (!names.contains(name))
            names.append(name);
    }
    return names;
}

} // namespace lanebar
