#pragma once

#include <cstdint>
#include <QFont>
#include <QString>

class QImage;

namespace lanebar {

class LanebarSurface;

// The drawing primitives of the bar's surface, in twips, as a picture box
// offers them. Text is printed and measured in the surface's own font, which
// a new instance takes from its container's ambient font; like a picture box
// the surface keeps that font and the print position between calls, so what
// one caption set stays for the next drawing and for measuring. Twips become
// pixels through platform::Twips, each axis with its own size.
class LanebarCanvas
{
public:
    explicit LanebarCanvas(LanebarSurface& surface) : m_surface(surface) {}

    const LanebarSurface& surface() const { return m_surface; }

    // Each attribute is applied on its own and stays until changed. An empty
    // name or a size that is not positive is refused: the font keeps what it
    // had, and the call returns false.
    void setFontBold(bool bold);
    void setFontItalic(bool italic);
    void setFontUnderline(bool underline);
    bool setFontName(const QString& name);
    bool setFontSize(double points);
    QFont font() const;

    void setForeColor(uint32_t oleColor);
    void setCurrentX(double x) { m_currentX = x; }
    void setCurrentY(double y) { m_currentY = y; }

    // The surface's background, and the print position back at the top left.
    void clear();
    // Covers the start point and every pixel up to the end point, but not the end
    // point itself. The bar draws horizontal and vertical lines only.
    void line(double x1, double y1, double x2, double y2, uint32_t oleColor);
    // Box outline and filled box, both spanning their two corner points.
    void box(double x1, double y1, double x2, double y2, uint32_t oleColor);
    void filledBox(double x1, double y1, double x2, double y2, uint32_t oleColor);
    void point(double x, double y, uint32_t oleColor);
    // At the picture's own size, its top left corner at x, y.
    void paintPicture(const QImage& picture, double x, double y);
    // From the print position as the top left corner, in the fore colour, with
    // nothing painted behind the letters.
    void print(const QString& text);
    double textWidth(const QString& text);
    double textHeight(const QString& text);
    // Shows the finished drawing.
    void refresh();

private:
    QImage& canvasAtScreenResolution();
    void fillPixels(const QRect& pixels, uint32_t oleColor);
    template <class Change> void changeFont(Change change);

    LanebarSurface& m_surface;
    double m_currentX = 0;
    double m_currentY = 0;
};

} // namespace lanebar
