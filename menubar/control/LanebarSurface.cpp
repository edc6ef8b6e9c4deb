#include "menubar/control/LanebarSurface.h"

#include "menubar/control/OleColor.h"
#include "platform/Twips.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <stdexcept>
#include <utility>

namespace lanebar {

namespace {

constexpr quint32 kDesignBackColor = 0x00808080;
constexpr double kMetresPerInch = 0.0254;
constexpr double kTwipsPerInch = 1440.0;

short buttonCode(Qt::MouseButtons buttons)
{
    short code = 0;
    if (buttons & Qt::LeftButton)
        code |= 1;
    if (buttons & Qt::RightButton)
        code |= 2;
    if (buttons & Qt::MiddleButton)
        code |= 4;
    return code;
}

short shiftCode(Qt::KeyboardModifiers modifiers)
{
    short code = 0;
    if (modifiers & Qt::ShiftModifier)
        code |= 1;
    if (modifiers & Qt::ControlModifier)
        code |= 2;
    if (modifiers & Qt::AltModifier)
        code |= 4;
    return code;
}

// The desktop's virtual key code of a Qt key; 0 for a key it has no code for.
short virtualKeyCode(int key)
{
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return short(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return short(0x70 + (key - Qt::Key_F1));
    static const std::pair<int, short> kCodes[] = {
        {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},      {Qt::Key_Return, 0x0D},
        {Qt::Key_Enter, 0x0D},     {Qt::Key_Shift, 0x10},    {Qt::Key_Control, 0x11},
        {Qt::Key_Alt, 0x12},       {Qt::Key_Pause, 0x13},    {Qt::Key_CapsLock, 0x14},
        {Qt::Key_Escape, 0x1B},    {Qt::Key_Space, 0x20},    {Qt::Key_PageUp, 0x21},
        {Qt::Key_PageDown, 0x22},  {Qt::Key_End, 0x23},      {Qt::Key_Home, 0x24},
        {Qt::Key_Left, 0x25},      {Qt::Key_Up, 0x26},       {Qt::Key_Right, 0x27},
        {Qt::Key_Down, 0x28},      {Qt::Key_Insert, 0x2D},   {Qt::Key_Delete, 0x2E},
    };
    for (const auto& [qtKey, code] : kCodes) {
        if (qtKey == key)
            return code;
    }
    return 0;
}

} // namespace

LanebarSurface::LanebarSurface(QWidget* parent)
    : QWidget(parent), m_backColor(kDesignBackColor), m_foreColor(OleColor::kWindowText)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_image = blankImage(size());
}

void LanebarSurface::setBackColor(quint32 oleColor) { m_backColor = oleColor; }

void LanebarSurface::setFontName(const QString& name)
{
    if (name.isEmpty())
        throw std::invalid_argument("a font needs a name");
    // A name that no installed font bears gets the closest font Qt finds.
    m_font.setFamily(name);
}

void LanebarSurface::setFontSize(double points)
{
    if (!(points > 0))
        throw std::invalid_argument("a font size must be positive");
    m_font.setPointSizeF(points);
}

QPoint LanebarSurface::toPixels(double x, double y) const
{
    return {platform::Twips::toPixelsX(x), platform::Twips::toPixelsY(y)};
}

QColor LanebarSurface::colour(quint32 oleColor) const
{
    return OleColor::toQColor(oleColor, palette());
}

void LanebarSurface::fillPixels(const QRect& pixels, quint32 oleColor)
{
    QPainter painter(&m_image);
    painter.fillRect(pixels, colour(oleColor));
}

void LanebarSurface::clear()
{
    m_image.fill(colour(m_backColor));
    if (!m_backgroundPicture.isNull()) {
        QPainter painter(&m_image);
        painter.drawImage(0, 0, m_backgroundPicture);
    }
    m_currentX = 0;
    m_currentY = 0;
}

void LanebarSurface::line(double x1, double y1, double x2, double y2, quint32 oleColor)
{
    const QPoint from = toPixels(x1, y1);
    const QPoint to = toPixels(x2, y2);
    Q_ASSERT(from.x() == to.x() || from.y() == to.y());
    if (from == to)
        return;
    // Step back one pixel from the end point towards the start.
    const QPoint lastCovered(to.x() - (to.x() > from.x()) + (to.x() < from.x()),
                             to.y() - (to.y() > from.y()) + (to.y() < from.y()));
    fillPixels(QRect(from, lastCovered).normalized(), oleColor);
}

void LanebarSurface::box(double x1, double y1, double x2, double y2, quint32 oleColor)
{
    const QRect pixels = QRect(toPixels(x1, y1), toPixels(x2, y2)).normalized();
    fillPixels(QRect(pixels.left(), pixels.top(), pixels.width(), 1), oleColor);
    fillPixels(QRect(pixels.left(), pixels.bottom(), pixels.width(), 1), oleColor);
    fillPixels(QRect(pixels.left(), pixels.top(), 1, pixels.height()), oleColor);
    fillPixels(QRect(pixels.right(), pixels.top(), 1, pixels.height()), oleColor);
}

void LanebarSurface::filledBox(double x1, double y1, double x2, double y2, quint32 oleColor)
{
    fillPixels(QRect(toPixels(x1, y1), toPixels(x2, y2)).normalized(), oleColor);
}

void LanebarSurface::point(double x, double y, quint32 oleColor)
{
    fillPixels(QRect(toPixels(x, y), QSize(1, 1)), oleColor);
}

void LanebarSurface::paintPicture(const QImage& picture, double x, double y)
{
    QPainter painter(&m_image);
    painter.drawImage(toPixels(x, y), picture);
}

void LanebarSurface::print(const QString& text)
{
    QPainter painter(&m_image);
    painter.setFont(m_font);
    painter.setPen(colour(m_foreColor));
    const QFontMetrics metrics(m_font, &m_image);
    const QPoint topLeft = toPixels(m_currentX, m_currentY);
    painter.drawText(topLeft + QPoint(0, metrics.ascent()), text);
    // Like a picture box, the print position moves to the start of the next line.
    m_currentX = 0;
    m_currentY += textHeight(text);
}

double LanebarSurface::textWidth(const QString& text) const
{
    return platform::Twips::fromPixelsX(QFontMetrics(m_font, &m_image).horizontalAdvance(text));
}

double LanebarSurface::textHeight(const QString&) const
{
    // One line of text, whatever its characters.
    return platform::Twips::fromPixelsY(QFontMetrics(m_font, &m_image).height());
}

void LanebarSurface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
}

void LanebarSurface::resizeEvent(QResizeEvent*)
{
    // The persistent image follows the surface; what was drawn stays where it was.
    QImage grown = blankImage(size());
    QPainter painter(&grown);
    painter.drawImage(0, 0, m_image);
    painter.end();
    m_image = grown;
}

QImage LanebarSurface::blankImage(QSize size) const
{
    // The image's resolution is the screen's, so that font sizes in points
    // come out as they would on the screen.
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(int(std::lround(kTwipsPerInch / platform::Twips::perPixelX() / kMetresPerInch)));
    image.setDotsPerMeterY(int(std::lround(kTwipsPerInch / platform::Twips::perPixelY() / kMetresPerInch)));
    image.fill(colour(m_backColor));
    return image;
}

void LanebarSurface::reportMouse(void (LanebarSurface::*signal)(short, short, float, float),
                                 short button, const QMouseEvent* event)
{
    const QPointF position = event->position();
    emit(this->*signal)(button, shiftCode(event->modifiers()),
                        float(platform::Twips::fromPixelsX(position.x())),
                        float(platform::Twips::fromPixelsY(position.y())));
}

void LanebarSurface::mousePressEvent(QMouseEvent* event)
{
    m_releaseEndsDoubleClick = false;
    reportMouse(&LanebarSurface::mouseDown, buttonCode(event->button()), event);
}

void LanebarSurface::mouseMoveEvent(QMouseEvent* event)
{
    reportMouse(&LanebarSurface::mouseMove, buttonCode(event->buttons()), event);
}

void LanebarSurface::mouseReleaseEvent(QMouseEvent* event)
{
    reportMouse(&LanebarSurface::mouseUp, buttonCode(event->button()), event);
    const bool clicked = event->button() == Qt::LeftButton && !m_releaseEndsDoubleClick &&
                         rect().contains(event->position().toPoint());
    m_releaseEndsDoubleClick = false;
    if (clicked)
        emit click();
}

void LanebarSurface::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    m_releaseEndsDoubleClick = true;
    emit dblClick();
}

void LanebarSurface::keyPressEvent(QKeyEvent* event)
{
    emit keyDown(virtualKeyCode(event->key()), shiftCode(event->modifiers()));
    // Only characters of the 8-bit character set make a key press.
    const QString text = event->text();
    if (text.size() == 1 && text.at(0).unicode() <= 0xFF)
        emit keyPress(short(text.at(0).unicode()));
}

void LanebarSurface::keyReleaseEvent(QKeyEvent* event)
{
    emit keyUp(virtualKeyCode(event->key()), shiftCode(event->modifiers()));
}

} // namespace lanebar
