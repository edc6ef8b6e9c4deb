/*
 * Registers substitute families for old font names with Qt and builds fonts from those names. One
 * table drives both steps, and font() runs install() first, so its callers need no setup call.
 */
#include "platform/ClassicFonts.h"

#include <QStringList>

namespace platform {

namespace {

struct LookAlike
{
    const char* classicFamily;
    QStringList substitutes;
    QFont::StyleHint hint;
};

const QList<LookAlike>& lookAlikes()
{
    // Substitutes stand in order of preference.
    static const QList<LookAlike> list{
        {"MS Sans Serif",
         {"Microsoft Sans Serif", "Liberation Sans", "Arimo", "DejaVu Sans Condensed",
          "DejaVu Sans"},
         QFont::SansSerif},
        {"MS Serif",
         {"Liberation Serif", "Tinos", "DejaVu Serif Condensed", "DejaVu Serif"},
         QFont::Serif},
        // The printed reports' font; Liberation Sans has its metrics.
        {"Arial", {"Liberation Sans", "Arimo", "DejaVu Sans"}, QFont::SansSerif},
    };
    return list;
}

} // namespace

void ClassicFonts::install()
{
    for (const LookAlike& entry : lookAlikes()) {
        // A family that already has substitutes keeps them, which also makes repeated calls add
        // nothing.
        if (QFont::substitutes(entry.classicFamily).isEmpty())
            QFont::insertSubstitutions(entry.classicFamily, entry.substitutes);
    }
}

QFont ClassicFonts::font(const QString& family, double pointSize)
{
    install();
    QFont result(family);
    result.setPointSizeF(pointSize);
    for (const LookAlike& entry : lookAlikes()) {
        // The hint steers Qt when no listed family is installed. "ms serif" matches despite its
        // case; a family outside the table keeps the default hint.
        if (family.compare(entry.classicFamily, Qt::CaseInsensitive) == 0)
            result.setStyleHint(entry.hint);
    }
    return result;
}

} // namespace platform
