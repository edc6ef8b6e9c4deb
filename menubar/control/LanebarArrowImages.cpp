#include "menubar/control/LanebarArrowImages.h"

#include <array>

namespace lanebar {

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

struct Span
{
    int row;
    int firstColumn;
    int lastColumn;
};

// The triangles point up or down and keep their place in both looks.
using Triangle = std::array<Span, 4>;
constexpr Triangle kUpTriangle{{{6, 7, 7}, {7, 6, 8}, {8, 5, 9}, {9, 4, 10}}};
constexpr Triangle kDownTriangle{{{6, 4, 10}, {7, 5, 9}, {8, 6, 8}, {9, 7, 7}}};

void drawRow(QImage& image, int row, int firstColumn, int lastColumn, QRgb colour)
{
    for (int column = firstColumn; column <= lastColumn; ++column)
        image.setPixel(column, row, colour);
}

void drawColumn(QImage& image, int column, int firstRow, int lastRow, QRgb colour)
{
    for (int row = firstRow; row <= lastRow; ++row)
        image.setPixel(column, row, colour);
}

} // namespace

QImage LanebarArrowImages::image(Direction direction, Look look)
{
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);

    // A raised button is lit from the top left; a sunken one the other way round.
    const QRgb light = look == Look::Raised ? kWhite : kBlack;
    const QRgb dark = look == Look::Raised ? kBlack : kWhite;
    const int last = kSize - 1;
    drawRow(image, 0, 0, last - 1, light);
    drawColumn(image, last, 0, last, dark);
    drawColumn(image, 0, 1, last - 1, light);
    drawRow(image, last, 0, last - 1, dark);

    for (const Span& span : direction == Direction::Up ? kUpTriangle : kDownTriangle)
        drawRow(image, span.row, span.firstColumn, span.lastColumn, kBlack);
    return image;
}

} // namespace lanebar
