/*
 * Builds the icon of an arrow button pixel by pixel. For each of the icon's two images,
 * buttonImage fills the inside first and drawButton then lays the edges and the triangle over it.
 * The button measures 16 by 16 in both, whatever the side of the image around it.
 */
#include "menubar/control/ArrowImages.h"

#include <QIcon>
#include <QPixmap>

namespace lanebar {

namespace {

constexpr int kButton = 16;
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kInside = qRgb(192, 192, 192);

// Rows 6 to 9 of the triangle: its first column and its width on each row.
struct TriangleRow
{
    int row;
    int firstColumn;
    int width;
};
// Each row is centred on column 7: a width of 5 from column 5 covers columns 5 to 9.
constexpr TriangleRow kUpTriangle[] = {{6, 7, 1}, {7, 6, 3}, {8, 5, 5}, {9, 4, 7}};
constexpr TriangleRow kDownTriangle[] = {{6, 4, 7}, {7, 5, 5}, {8, 6, 3}, {9, 7, 1}};

void drawButton(QImage& image, ArrowImages::Direction direction, ArrowImages::Look look)
{
    const bool raised = look == ArrowImages::Look::Raised;
    // Swapping the two edge colours is all that makes a button look sunken.
    const QRgb light = raised ? kWhite : kBlack;
    const QRgb dark = raised ? kBlack : kWhite;
    // Stops before the last column, because the right edge below covers both right-hand corners.
    for (int i = 0; i < kButton - 1; ++i) {
        image.setPixel(i, 0, light);          // top edge
        image.setPixel(i, kButton - 1, dark); // bottom edge
    }
    for (int i = 1; i < kButton - 1; ++i)
        image.setPixel(0, i, light); // left edge
    for (int i = 0; i < kButton; ++i)
        image.setPixel(kButton - 1, i, dark); // right edge
    const auto& triangle = direction == ArrowImages::Direction::Up ? kUpTriangle : kDownTriangle;
    for (const TriangleRow& row : triangle)
        for (int column = row.firstColumn; column < row.firstColumn + row.width; ++column)
            image.setPixel(column, row.row, kBlack);
}

// The side must be at least kButton, since setPixel needs coordinates inside the image.
QImage buttonImage(int side, QRgb inside, ArrowImages::Direction direction, ArrowImages::Look look)
{
    QImage image(side, side, QImage::Format_ARGB32);
    // A new QImage has uninitialised pixels, so it is cleared before the button is drawn.
    image.fill(Qt::transparent);
    for (int y = 1; y < kButton - 1; ++y)
        for (int x = 1; x < kButton - 1; ++x)
            image.setPixel(x, y, inside);
    drawButton(image, direction, look);
    return image;
}

} // namespace

platform::com::PictureRef ArrowImages::make(Direction direction, Look look)
{
    QIcon icon;
    icon.addPixmap(
        QPixmap::fromImage(buttonImage(2 * kButton, qRgba(0, 0, 0, 0), direction, look)));
    icon.addPixmap(QPixmap::fromImage(buttonImage(kButton, kInside, direction, look)));
    return platform::com::Picture::fromIcon(icon);
}

} // namespace lanebar
