#pragma once

#include <cstdint>
#include <QObject>

class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace lanebar {

// Reports the mouse and key input of the bar's drawing surface the way the
// desktop's picture box reports it: buttons 1 left, 2 right, 4 middle; shift
// state 1 Shift, 2 Ctrl, 4 Alt; positions in twips of the surface; key codes
// as the desktop's virtual key codes, and a key press only for a character of
// the 8-bit character set. Tab and Backtab are left to the window, which moves
// the focus on with them.
//
// Qt delivers a double click as press, release, double click, release. This
// reports MouseDown, MouseUp and Click for the first click, and for the second
// press a DblClick in place of a MouseDown, then a MouseUp without a Click.
// Click and DblClick belong to the left button released over the surface, as
// on the desktop; a double click with another button counts as a second press.
class LanebarSurfaceInput : public QObject
{
    Q_OBJECT

public:
    explicit LanebarSurfaceInput(QWidget& surface);

signals:
    void mouseDown(int16_t button, int16_t shift, float x, float y);
    void mouseMove(int16_t button, int16_t shift, float x, float y);
    void mouseUp(int16_t button, int16_t shift, float x, float y);
    void click();
    void dblClick();
    void keyDown(int16_t keyCode, int16_t shift);
    void keyPress(int16_t keyAscii);
    void keyUp(int16_t keyCode, int16_t shift);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void press(const QMouseEvent& event);
    void release(const QMouseEvent& event);
    void doubleClick(const QMouseEvent& event);
    void keyPressed(const QKeyEvent& event);

    QWidget& m_surface;
    // The release that ends a double click makes no Click.
    bool m_releaseEndsDoubleClick = false;
};

} // namespace lanebar
