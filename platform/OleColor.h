#pragma once

#include <cstdint>
#include <QColor>

namespace platform {

// Colours as stored by controls and forms: 0x00BBGGRR, or, with the top bit
// set, the system colour whose index is in the low byte.
class OleColor
{
public:
    // The one type every colour of a control, an interface or a form has.
    using Value = uint32_t;

    // The system colours the program names.
    static constexpr Value kWindowText = 0x80000008;
    static constexpr Value kButtonFace = 0x8000000F;
    static constexpr Value kButtonShadow = 0x80000010;

    static bool isSystemColor(Value color) { return (color & 0x80000000u) != 0; }
    // The colour to paint with; system colours come from the desktop palette.
    static QColor toColor(Value color);
    static Value fromColor(const QColor& color);
};

} // namespace platform
