#pragma once

#include <QFont>
#include <QImage>
#include <QWidget>

namespace lanebar {

// The bar's drawing surface: a borderless picture box. Everything is drawn in
// twips into a persistent off-screen image, which the surface shows until it
// is cleared; refresh() puts a finished drawing on the screen in one go. Like
// a picture box it keeps its current font, fore colour and print position
// between drawing calls.
//
// Its mouse and key input is reported in the desktop's terms: buttons 1 left,
// 2 right, 4 middle; shift state 1 Shift, 2 Ctrl, 4 Alt; positions in twips of
// the surface; key codes as the desktop's virtual key codes. Qt delivers a
// double click as press, release, double-click, release. The surface reports
// MouseDown, MouseUp and Click for the first press, and DblClick in place of a
// MouseDown for the second, then MouseUp without a Click. Click and DblClick
// belong to the left button and to a release over the surface.
class LanebarSurface : public QWidget
{
    Q_OBJECT

public:
    explicit LanebarSurface(QWidget* parent = nullptr);

    void setBackColor(quint32 oleColor);
    quint32 backColor() const { return m_backColor; }
    void setForeColor(quint32 oleColor) { m_foreColor = oleColor; }
    quint32 foreColor() const { return m_foreColor; }
    void setBackgroundPicture(const QImage& picture) { m_backgroundPicture = picture; }
    QImage backgroundPicture() const { return m_backgroundPicture; }

    // Each attribute is applied on its own and stays until changed. An empty
    // name or a size that is not positive is refused with std::invalid_argument.
    void setFontBold(bool bold) { m_font.setBold(bold); }
    void setFontItalic(bool italic) { m_font.setItalic(italic); }
    void setFontUnderline(bool underline) { m_font.setUnderline(underline); }
    void setFontName(const QString& name);
    void setFontSize(double points);
    QFont font() const { return m_font; }

    double currentX() const { return m_currentX; }
    double currentY() const { return m_currentY; }
    void setCurrentX(double x) { m_currentX = x; }
    void setCurrentY(double y) { m_currentY = y; }

    // Back colour, then the background picture at its own size from the top left.
    void clear();
    // Covers the start point and every pixel up to the end point, but not the end
    // point. The bar draws horizontal and vertical lines only.
    void line(double x1, double y1, double x2, double y2, quint32 oleColor);
    // Both spanning the two corner points.
    void box(double x1, double y1, double x2, double y2, quint32 oleColor);
    void filledBox(double x1, double y1, double x2, double y2, quint32 oleColor);
    void point(double x, double y, quint32 oleColor);
    void paintPicture(const QImage& picture, double x, double y);
    // Prints from the current point as the top left corner, transparent behind.
    void print(const QString& text);
    double textWidth(const QString& text) const;
    double textHeight(const QString& text) const;
    void refresh() { update(); }

    const QImage& image() const { return m_image; }

signals:
    void mouseDown(short button, short shift, float x, float y);
    void mouseMove(short button, short shift, float x, float y);
    void mouseUp(short button, short shift, float x, float y);
    void click();
    void dblClick();
    void keyDown(short keyCode, short shift);
    void keyPress(short keyAscii);
    void keyUp(short keyCode, short shift);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QImage blankImage(QSize size) const;
    QPoint toPixels(double x, double y) const;
    QColor colour(quint32 oleColor) const;
    void fillPixels(const QRect& pixels, quint32 oleColor);
    void reportMouse(void (LanebarSurface::*signal)(short, short, float, float), short button,
                     const QMouseEvent* event);

    QImage m_image;
    QImage m_backgroundPicture;
    quint32 m_backColor;
    quint32 m_foreColor;
    QFont m_font;
    double m_currentX = 0;
    double m_currentY = 0;
    // The release that ends a double click reports no Click.
    bool m_releaseEndsDoubleClick = false;
};

} // namespace lanebar
