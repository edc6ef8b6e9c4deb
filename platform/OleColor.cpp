#include "platform/OleColor.h"

#include <QGuiApplication>
#include <QPalette>

namespace platform {

namespace {

QPalette::ColorRole paletteRole(uint32_t systemIndex)
{
    switch (systemIndex) {
    case 5: // window
        return QPalette::Base;
    case 8:  // window text
    case 18: // button text
        return QPalette::ButtonText;
    case 13: // highlight
        return QPalette::Highlight;
    case 14: // highlight text
        return QPalette::HighlightedText;
    case 16: // button shadow
        return QPalette::Dark;
    case 17: // grey text
        return QPalette::PlaceholderText;
    case 20: // button highlight
        return QPalette::Light;
    case 21: // dark shadow
        return QPalette::Shadow;
    case 24: // tooltip background
        return QPalette::ToolTipBase;
    default: // 15, button face, and the faces of the rest
        return QPalette::Button;
    }
}

} // namespace

QColor OleColor::toColor(uint32_t color)
{
    if (isSystemColor(color))
        return QGuiApplication::palette().color(paletteRole(color & 0xFF));
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

uint32_t OleColor::fromColor(const QColor& color)
{
    return uint32_t(color.red()) | uint32_t(color.green()) << 8 | uint32_t(color.blue()) << 16;
}

} // namespace platform
