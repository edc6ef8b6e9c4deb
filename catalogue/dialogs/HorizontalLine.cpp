/*
 * Fills the whole widget with one colour at each paint and lets mouse events through to what lies
 * beneath.
 */
#include "catalogue/dialogs/HorizontalLine.h"

#include <QPainter>

namespace catalogue::dialogs {

HorizontalLine::HorizontalLine(const QColor& colour, QWidget* parent)
    : QWidget(parent), m_colour(colour)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void HorizontalLine::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), m_colour);
}

} // namespace catalogue::dialogs
