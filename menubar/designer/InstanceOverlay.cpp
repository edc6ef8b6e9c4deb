/*
 * Lays a clear, mouse-catching pane over one widget of the design surface and reports left clicks
 * and double clicks as signals. The pane is a sibling above the instance and takes its geometry
 * once, on construction.
 */
#include "menubar/designer/InstanceOverlay.h"

#include <QMouseEvent>
#include <QPainter>

namespace designer {

InstanceOverlay::InstanceOverlay(QWidget& instance, QWidget& surface) : QWidget(&surface)
{
    setObjectName(instance.objectName() + QStringLiteral("Overlay"));
    setAccessibleName(instance.objectName());
    setToolTip(instance.objectName());
    setGeometry(instance.geometry());
    setAttribute(Qt::WA_TranslucentBackground);
    raise();
    // A child added to a parent that is already visible stays hidden until it is shown.
    show();
}

void InstanceOverlay::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

void InstanceOverlay::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

void InstanceOverlay::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

void InstanceOverlay::paintEvent(QPaintEvent*)
{
    if (!m_selected)
        return;
    QPainter painter(this);
    QPen pen(palette().color(QPalette::Highlight), 2, Qt::DashLine);
    painter.setPen(pen);
    // The 2 pixel pen straddles the outline, so a one pixel inset keeps the whole frame inside the
    // pane.
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
}

} // namespace designer
