/*
 * Keeps the bar's picture in an image apart from the screen: clear and outside painters change the
 * image, refresh asks for a repaint, and paintEvent copies the image to the widget. A new back
 * colour or background picture reaches the image only at a later clear, or for the colour also at
 * a resize.
 */
#include "menubar/control/LanebarSurface.h"

#include "platform/OleColor.h"

#include <algorithm>
#include <QPainter>

namespace lanebar {

namespace {

// The longest font name a stored form can carry.
constexpr qsizetype kMaxFontNameLength = 31;

} // namespace

LanebarSurface::LanebarSurface(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("picMenu"));
    // Qt then does not erase the widget before painting, so paintEvent has to cover all of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_canvas = QImage(size(), QImage::Format_ARGB32_Premultiplied);
}

void LanebarSurface::setBackColor(uint32_t oleColor)
{
    m_backColor = oleColor;
}

bool LanebarSurface::setBackgroundPicture(platform::com::PictureRef picture)
{
    // Null passes this test and removes the current picture.
    if (picture && picture->image().isNull())
        return false;
    m_backgroundPicture = std::move(picture);
    return true;
}

bool LanebarSurface::acceptsFontName(const QString& name)
{
    if (name.size() > kMaxFontNameLength)
        return false;
    return std::none_of(name.begin(), name.end(),
                        [](QChar c) { return c.category() == QChar::Other_Control; });
}

void LanebarSurface::clear()
{
    m_canvas.fill(platform::OleColor::toColor(m_backColor));
    if (m_backgroundPicture) {
        QPainter painter(&m_canvas);
        painter.drawImage(0, 0, m_backgroundPicture->image());
    }
}

void LanebarSurface::refresh()
{
    update();
}

void LanebarSurface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_canvas);
}

void LanebarSurface::resizeEvent(QResizeEvent*)
{
    // The persistent image keeps what it holds where the surface still covers it.
    QImage grown(size(), QImage::Format_ARGB32_Premultiplied);
    grown.fill(platform::OleColor::toColor(m_backColor));
    // The unnamed painter ends with this statement, before the image is taken over. After growth
    // from 111 to 150 pixels, columns 111 to 149 hold just the back colour until the next clear.
    QPainter(&grown).drawImage(0, 0, m_canvas);
    m_canvas = grown;
}

} // namespace lanebar
