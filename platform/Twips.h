#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace platform {

// Places and sizes of windows and controls are kept in twips (1/1440 inch).
// This is the one conversion to and from screen pixels: horizontal values use
// the screen's horizontal twips per pixel, vertical values the vertical one
// (15 each at 96 dpi).
class Twips
{
public:
    static double perPixelX();
    static double perPixelY();

    static int toPixelsX(double twips);
    static int toPixelsY(double twips);
    static QPoint toPixels(QPoint twips);
    static QSize toPixels(QSize twips);
    static QRect toPixels(const QRect& twips);

    static double fromPixelsX(double pixels);
    static double fromPixelsY(double pixels);

    // Tests and tools may pin the resolution; 0 returns to the screen's own.
    static void overrideDpi(double dpiX, double dpiY);
};

} // namespace platform
