/*
 * Converts between twips and pixels from the resolution of each axis. A pinned resolution wins
 * over the primary screen's, and 96 dpi stands in when there is no screen to ask. The resolution
 * is looked up at every conversion, so a new pin or screen setting takes effect at once.
 */
#include "platform/Twips.h"

#include <cmath>
#include <QGuiApplication>
#include <QScreen>

namespace platform {

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kStandardDpi = 96.0;

double pinnedDpiX = 0.0;
double pinnedDpiY = 0.0;

// Without a GUI application object, as in a console program, there is no screen to ask.
QScreen* primaryScreen()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance())
               ? QGuiApplication::primaryScreen()
               : nullptr;
}

double screenDpiX()
{
    if (pinnedDpiX > 0.0)
        return pinnedDpiX;
    const QScreen* screen = primaryScreen();
    return screen ? screen->logicalDotsPerInchX() : kStandardDpi;
}

double screenDpiY()
{
    if (pinnedDpiY > 0.0)
        return pinnedDpiY;
    const QScreen* screen = primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : kStandardDpi;
}

} // namespace

double Twips::perPixelX()
{
    return kTwipsPerInch / screenDpiX();
}
double Twips::perPixelY()
{
    return kTwipsPerInch / screenDpiY();
}

int Twips::toPixelsX(double twips)
{
    // lround takes halves away from zero: at 144 dpi a pixel is 10 twips, so 25 gives 3 and -25
    // gives -3.
    return int(std::lround(twips / perPixelX()));
}
int Twips::toPixelsY(double twips)
{
    return int(std::lround(twips / perPixelY()));
}

QPoint Twips::toPixels(QPoint twips)
{
    return {toPixelsX(twips.x()), toPixelsY(twips.y())};
}

QSize Twips::toPixels(QSize twips)
{
    return {toPixelsX(twips.width()), toPixelsY(twips.height())};
}

// Corner and size are rounded separately, so a widget's pixel size doesn't depend on where it
// stands.
QRect Twips::toPixels(const QRect& twips)
{
    return {toPixels(twips.topLeft()), toPixels(twips.size())};
}

double Twips::fromPixelsX(double pixels)
{
    return pixels * perPixelX();
}
double Twips::fromPixelsY(double pixels)
{
    return pixels * perPixelY();
}

// The axes are independent: a value of 0 or less unpins that axis alone.
void Twips::overrideDpi(double dpiX, double dpiY)
{
    pinnedDpiX = dpiX;
    pinnedDpiY = dpiY;
}

} // namespace platform
