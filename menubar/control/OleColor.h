#pragma once

#include <QColor>
#include <QPalette>
#include <QtGlobal>

namespace lanebar {

// Colours cross the control's interface as 32-bit OLE colours: 0x00BBGGRR, or a
// system colour when the top bit is set, whose index (low byte) names a colour
// of the desktop. The desktop here is the application palette.
class OleColor
{
public:
    static constexpr quint32 kButtonFace = 0x8000000F;
    static constexpr quint32 kButtonShadow = 0x80000010;
    static constexpr quint32 kWindowText = 0x80000008;

    static QColor toQColor(quint32 oleColor, const QPalette& palette);
    static QColor toQColor(quint32 oleColor);
};

} // namespace lanebar
