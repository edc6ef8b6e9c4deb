#pragma once

#include <cstdint>
#include <QColor>

namespace platform {

// Colours as stored by controls and forms: 0x00BBGGRR, or, with the top bit
// set, the system colour whose index is in the low byte.
class OleColor
{
public:
    static constexpr uint32_t kButtonFace = 0x8000000F;
    static constexpr uint32_t kButtonShadow = 0x80000010;

    static bool isSystemColor(uint32_t color) { return (color & 0x80000000u) != 0; }
    // The colour to paint with; system colours come from the desktop palette.
    static QColor toColor(uint32_t color);
    static uint32_t fromColor(const QColor& color);
};

} // namespace platform
