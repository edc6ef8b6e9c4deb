/*
 * Turns twip coordinates into pixels and paints into the surface's image, which refresh then has
 * the surface show. Lines, boxes and points all end as filled pixel rectangles in fillPixels,
 * while text and pictures open a painter of their own. The font and fore colour live in the
 * surface and the print position lives here, so a caller sets them before print, and the font
 * before measuring too.
 */
#include "menubar/control/LanebarCanvas.h"

#include "menubar/control/LanebarSurface.h"
#include "platform/OleColor.h"
#include "platform/Twips.h"

#include <cmath>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace lanebar {

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kMetresPerInch = 0.0254;

QPoint toPixels(double x, double y)
{
    return {platform::Twips::toPixelsX(x), platform::Twips::toPixelsY(y)};
}

int dotsPerMetre(double twipsPerPixel)
{
    // At 15 twips per pixel this is 96 dots per inch, or 3779.5 per metre, rounded to 3780.
    return int(std::lround(kTwipsPerInch / twipsPerPixel / kMetresPerInch));
}

// One pixel back from the end point towards the start point.
int stepBack(int end, int start)
{
    // From 4 to 10 this gives 9, from 10 to 4 it gives 5. Equal values stay as they are, which
    // keeps the fixed coordinate of a straight line.
    return end - (end > start) + (end < start);
}

} // namespace

QFont LanebarCanvas::font() const
{
    return m_surface.font();
}

template <class Change> void LanebarCanvas::changeFont(Change change)
{
    // The change is made on a copy that is put back whole, so attributes it does not touch keep
    // their values.
    QFont changed = m_surface.font();
    change(changed);
    m_surface.setFont(changed);
}

void LanebarCanvas::setFontBold(bool bold)
{
    changeFont([bold](QFont& f) { f.setBold(bold); });
}

void LanebarCanvas::setFontItalic(bool italic)
{
    changeFont([italic](QFont& f) { f.setItalic(italic); });
}

void LanebarCanvas::setFontUnderline(bool underline)
{
    changeFont([underline](QFont& f) { f.setUnderline(underline); });
}

bool LanebarCanvas::setFontName(const QString& name)
{
    if (name.isEmpty())
        return false;
    // A name that no installed font bears gets the closest font Qt finds.
    changeFont([&name](QFont& f) { f.setFamily(name); });
    return true;
}

bool LanebarCanvas::setFontSize(double points)
{
    // Written as a negation so that NaN is refused along with zero and negative sizes.
    if (!(points > 0))
        return false;
    changeFont([points](QFont& f) { f.setPointSizeF(points); });
    return true;
}

void LanebarCanvas::setForeColor(uint32_t oleColor)
{
    m_surface.setForeColor(oleColor);
}

// Font sizes are in points; the image takes the screen's resolution so that a
// caption comes out as large as it would on the screen.
QImage& LanebarCanvas::canvasAtScreenResolution()
{
    QImage& canvas = m_surface.canvas();
    // Set on each use, because clear may have put in a new image with Qt's default resolution.
    canvas.setDotsPerMeterX(dotsPerMetre(platform::Twips::perPixelX()));
    canvas.setDotsPerMeterY(dotsPerMetre(platform::Twips::perPixelY()));
    return canvas;
}

void LanebarCanvas::clear()
{
    // A surface that has never been shown gets its resize events only when it
    // is; until then its image may lag behind its size.
    QImage& canvas = m_surface.canvas();
    // A new image has uninitialised pixels, so the surface must be cleared after this step, not
    // before it.
    if (canvas.size() != m_surface.size())
        canvas = QImage(m_surface.size(), canvas.format());
    m_surface.clear();
    m_currentX = 0;
    m_currentY = 0;
}

void LanebarCanvas::fillPixels(const QRect& pixels, uint32_t oleColor)
{
    QPainter painter(&m_surface.canvas());
    painter.fillRect(pixels, platform::OleColor::toColor(oleColor));
}

void LanebarCanvas::line(double x1, double y1, double x2, double y2, uint32_t oleColor)
{
    const QPoint from = toPixels(x1, y1);
    const QPoint to = toPixels(x2, y2);
    Q_ASSERT(from.x() == to.x() || from.y() == to.y());
    if (from == to)
        return;
    // From pixel (2, 5) to (6, 5) the last one covered is (5, 5), a run of four.
    const QPoint lastCovered(stepBack(to.x(), from.x()), stepBack(to.y(), from.y()));
    fillPixels(QRect(from, lastCovered).normalized(), oleColor);
}

void LanebarCanvas::box(double x1, double y1, double x2, double y2, uint32_t oleColor)
{
    // Both corners belong to the box: (2, 3) to (6, 8) is 5 wide and 6 high, with edges on columns
    // 2 and 6 and rows 3 and 8.
    const QRect pixels = QRect(toPixels(x1, y1), toPixels(x2, y2)).normalized();
    fillPixels(QRect(pixels.left(), pixels.top(), pixels.width(), 1), oleColor);
    fillPixels(QRect(pixels.left(), pixels.bottom(), pixels.width(), 1), oleColor);
    fillPixels(QRect(pixels.left(), pixels.top(), 1, pixels.height()), oleColor);
    fillPixels(QRect(pixels.right(), pixels.top(), 1, pixels.height()), oleColor);
}

void LanebarCanvas::filledBox(double x1, double y1, double x2, double y2, uint32_t oleColor)
{
    fillPixels(QRect(toPixels(x1, y1), toPixels(x2, y2)).normalized(), oleColor);
}

void LanebarCanvas::point(double x, double y, uint32_t oleColor)
{
    fillPixels(QRect(toPixels(x, y), QSize(1, 1)), oleColor);
}

void LanebarCanvas::paintPicture(const QImage& picture, double x, double y)
{
    QPainter painter(&m_surface.canvas());
    painter.drawImage(toPixels(x, y), picture);
}

void LanebarCanvas::print(const QString& text)
{
    QImage& canvas = canvasAtScreenResolution();
    const QFontMetrics metrics(font(), &canvas);
    QPainter painter(&canvas);
    painter.setFont(font());
    painter.setPen(platform::OleColor::toColor(m_surface.foreColor()));
    // drawText expects the baseline, so the ascent is added to make the print position the top of
    // the line. Printing does not advance that position.
    painter.drawText(toPixels(m_currentX, m_currentY) + QPoint(0, metrics.ascent()), text);
}

double LanebarCanvas::textWidth(const QString& text)
{
    const QFontMetrics metrics(font(), &canvasAtScreenResolution());
    return platform::Twips::fromPixelsX(metrics.horizontalAdvance(text));
}

double LanebarCanvas::textHeight(const QString&)
{
    // The height of one line of the font, whatever characters the text holds.
    const QFontMetrics metrics(font(), &canvasAtScreenResolution());
    return platform::Twips::fromPixelsY(metrics.height());
}

void LanebarCanvas::refresh()
{
    m_surface.refresh();
}

} // namespace lanebar
