#include "menubar/control/OleColor.h"

#include <QGuiApplication>

#include <array>

namespace lanebar {

namespace {

constexpr quint32 kSystemColourFlag = 0x80000000;

// The desktop's colour indexes in their fixed order, each with the palette role
// that plays the same part in a Qt desktop. Button shadow is the palette's
// Dark, the shade a Qt style uses for the lower right edge of a raised button;
// Shadow is the darker outer edge (index 21).
constexpr std::array<QPalette::ColorRole, 25> kRoleOfIndex{
    QPalette::Button,          // 0 scroll bar
    QPalette::Window,          // 1 desktop
    QPalette::Highlight,       // 2 active caption
    QPalette::Mid,             // 3 inactive caption
    QPalette::Window,          // 4 menu
    QPalette::Base,            // 5 window
    QPalette::Shadow,          // 6 window frame
    QPalette::WindowText,      // 7 menu text
    QPalette::Text,            // 8 window text
    QPalette::HighlightedText, // 9 caption text
    QPalette::Button,          // 10 active border
    QPalette::Button,          // 11 inactive border
    QPalette::Mid,             // 12 application workspace
    QPalette::Highlight,       // 13 highlight
    QPalette::HighlightedText, // 14 highlighted text
    QPalette::Button,          // 15 button face
    QPalette::Dark,            // 16 button shadow
    QPalette::PlaceholderText, // 17 grey text
    QPalette::ButtonText,      // 18 button text
    QPalette::Window,          // 19 inactive caption text
    QPalette::Light,           // 20 button highlight
    QPalette::Shadow,          // 21 dark shadow
    QPalette::Midlight,        // 22 light 3D edge
    QPalette::ToolTipText,     // 23 tooltip text
    QPalette::ToolTipBase,     // 24 tooltip background
};

} // namespace

QColor OleColor::toQColor(quint32 oleColor, const QPalette& palette)
{
    if (oleColor & kSystemColourFlag) {
        const quint32 index = oleColor & 0xFF;
        // An index the desktop does not know draws black, as an unset colour would.
        return index < kRoleOfIndex.size() ? palette.color(QPalette::Active, kRoleOfIndex[index])
                                           : QColor(Qt::black);
    }
    return QColor(int(oleColor & 0xFF), int((oleColor >> 8) & 0xFF), int((oleColor >> 16) & 0xFF));
}

QColor OleColor::toQColor(quint32 oleColor)
{
    return toQColor(oleColor, QGuiApplication::palette());
}

} // namespace lanebar
