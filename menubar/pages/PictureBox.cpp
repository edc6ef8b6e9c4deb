/*
 * Paints a background colour with an optional picture over it; each setter stores its value and
 * calls update(), so the repaint follows later from the event loop.
 */
#include "menubar/pages/PictureBox.h"

#include "platform/OleColor.h"

#include <QPainter>

namespace lanebar {

PictureBox::PictureBox(const QString& name, QWidget* parent)
    : QWidget(parent), m_backColor(platform::OleColor::kButtonFace)
{
    setObjectName(name);
}

void PictureBox::setBackColor(uint32_t color)
{
    m_backColor = color;
    update();
}

void PictureBox::setPicture(platform::com::PictureRef picture)
{
    m_picture = std::move(picture);
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The fill comes first, or it would cover the picture.
    painter.fillRect(rect(), platform::OleColor::toColor(m_backColor));
    if (m_picture)
        painter.drawImage(0, 0, m_picture->image());
}

} // namespace lanebar
