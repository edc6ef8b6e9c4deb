/*
 * Paints a small picture entirely in code, at the size the caller asks for. It works from back to
 * front: a gradient from grey to white, two stacked headers at the top, four coloured items, then
 * two headers measured from the bottom edge. The top headers and the items keep fixed pixel
 * positions whatever the size, and the bottom headers, drawn last, lie over any item they reach.
 */
#include "menubar/control/AboutArtwork.h"

#include <QLinearGradient>
#include <QPainter>

namespace lanebar {

namespace {

constexpr int kBarWidth = 80;
constexpr int kHeaderHeight = 17;
constexpr int kIconSide = 28;
constexpr int kItemPitch = 58;

void drawHeader(QPainter& painter, int top)
{
    const QRect header(12, top, kBarWidth, kHeaderHeight);
    painter.fillRect(header, QColor(212, 208, 200));
    // Light top and left edges against dark bottom and right ones make the header look raised.
    painter.setPen(Qt::white);
    painter.drawLine(header.topLeft(), header.topRight());
    painter.drawLine(header.topLeft(), header.bottomLeft());
    painter.setPen(Qt::black);
    painter.drawLine(header.bottomLeft(), header.bottomRight());
    painter.drawLine(header.topRight(), header.bottomRight());
}

void drawItem(QPainter& painter, int top, const QColor& colour)
{
    // Centred under the header: 12 + (80 - 28) / 2 puts the icon's left edge at 38.
    const QRect icon(12 + (kBarWidth - kIconSide) / 2, top, kIconSide, kIconSide);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(icon, 5, 5);
    painter.setBrush(Qt::white);
    painter.drawEllipse(icon.center(), 6, 6);
    painter.fillRect(QRect(icon.left() - 6, icon.bottom() + 6, kIconSide + 12, 4),
                     QColor(255, 255, 255, 200));
}

} // namespace

QImage AboutArtwork::draw(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient lane(0, 0, size.width(), 0);
    lane.setColorAt(0.0, QColor(96, 96, 96));
    lane.setColorAt(0.35, QColor(160, 160, 160));
    // This is the last stop, so everything from 60% of the width to the right edge stays white.
    lane.setColorAt(0.6, Qt::white);
    painter.fillRect(QRect(QPoint(0, 0), size), lane);

    drawHeader(painter, 8);
    drawHeader(painter, 8 + kHeaderHeight);
    const QColor colours[] = {QColor(200, 60, 50), QColor(60, 120, 200), QColor(70, 160, 80),
                              QColor(220, 170, 40)};
    // The headers end at 42 and a gap of 10 follows, so the items start at 52, 110, 168 and 226.
    int top = 8 + 2 * kHeaderHeight + 10;
    for (const QColor& colour : colours) {
        drawItem(painter, top, colour);
        top += kItemPitch;
    }
    drawHeader(painter, size.height() - 8 - 2 * kHeaderHeight);
    drawHeader(painter, size.height() - 8 - kHeaderHeight);
    return image;
}

} // namespace lanebar
