/*
 * Paints a button as a picture stretched inside a one-pixel border, with a focus frame over it.
 * setPixmap stores the picture and schedules the repaint.
 */
#include "catalogue/main/CoverPicture.h"

#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace catalogue::main {

CoverPicture::CoverPicture(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void CoverPicture::setPixmap(const QPixmap& picture)
{
    m_picture = picture;
    update();
}

void CoverPicture::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    if (!m_picture.isNull())
        painter.drawPixmap(inside, m_picture);
    painter.setPen(palette().color(QPalette::WindowText));
    // drawRect reaches one pixel beyond the given width and height, so without the -1 the right
    // and bottom edges would be cut off.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = inside.adjusted(1, 1, -1, -1);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace catalogue::main
