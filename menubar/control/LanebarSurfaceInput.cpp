/*
 * Turns the Qt events of one surface into signals with the desktop's codes and twips. An event
 * filter on the surface receives them, sorts them by type and passes presses, releases, double
 * clicks and key presses to a helper each. One flag, set by a left double click and cleared by the
 * next press or release, links the helpers, so that the closing release makes no second click.
 */
#include "menubar/control/LanebarSurfaceInput.h"

#include "platform/Twips.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <utility>

namespace lanebar {

namespace {

// Codes add up: left and right held together give 3. Moves pass all the buttons held, presses and
// releases only the one that changed; a button outside these three gives 0.
int16_t buttonCode(Qt::MouseButtons buttons)
{
    int16_t code = 0;
    if (buttons & Qt::LeftButton)
        code |= 1;
    if (buttons & Qt::RightButton)
        code |= 2;
    if (buttons & Qt::MiddleButton)
        code |= 4;
    return code;
}

// Keys held together add up as well: Ctrl with Alt gives 6.
int16_t shiftCode(Qt::KeyboardModifiers modifiers)
{
    int16_t code = 0;
    if (modifiers & Qt::ShiftModifier)
        code |= 1;
    if (modifiers & Qt::ControlModifier)
        code |= 2;
    if (modifiers & Qt::AltModifier)
        code |= 4;
    return code;
}

// The desktop's virtual key code of a Qt key; 0 for a key it has no code for.
int16_t virtualKeyCode(int key)
{
    // Qt numbers these keys by their ASCII codes, which are their virtual key codes too: Key_A is
    // 0x41 in both.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return int16_t(key);
    // Both numberings run without gaps, so an offset is enough: F5 gives 0x70 + 4 = 0x74.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return int16_t(0x70 + (key - Qt::Key_F1));
    static constexpr std::pair<int, int16_t> kCodes[] = {
        {Qt::Key_Backspace, 0x08}, {Qt::Key_Return, 0x0D},   {Qt::Key_Enter, 0x0D},
        {Qt::Key_Shift, 0x10},     {Qt::Key_Control, 0x11},  {Qt::Key_Alt, 0x12},
        {Qt::Key_Pause, 0x13},     {Qt::Key_CapsLock, 0x14}, {Qt::Key_Escape, 0x1B},
        {Qt::Key_Space, 0x20},     {Qt::Key_PageUp, 0x21},   {Qt::Key_PageDown, 0x22},
        {Qt::Key_End, 0x23},       {Qt::Key_Home, 0x24},     {Qt::Key_Left, 0x25},
        {Qt::Key_Up, 0x26},        {Qt::Key_Right, 0x27},    {Qt::Key_Down, 0x28},
        {Qt::Key_Insert, 0x2D},    {Qt::Key_Delete, 0x2E},
    };
    for (const auto& [qtKey, code] : kCodes) {
        if (qtKey == key)
            return code;
    }
    return 0;
}

// Tab and Backtab move the focus on to the next control of the window, as on
// the desktop, where a control that can hold the focus never hears them.
bool movesFocus(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab;
}

// The position is relative to the surface and turns negative when a drag leaves it on the left; it
// is passed on uncut.
float twipsX(const QMouseEvent& event)
{
    return float(platform::Twips::fromPixelsX(event.position().x()));
}

float twipsY(const QMouseEvent& event)
{
    return float(platform::Twips::fromPixelsY(event.position().y()));
}

} // namespace

// Having the surface as parent ties the lifetime of this object to it, so the reference is not
// left behind by a deleted surface.
LanebarSurfaceInput::LanebarSurfaceInput(QWidget& surface) : QObject(&surface), m_surface(surface)
{
    // The surface hears every move over it, pressed or not, and takes the
    // keyboard like any control that can hold the focus.
    m_surface.setMouseTracking(true);
    m_surface.setFocusPolicy(Qt::StrongFocus);
    m_surface.installEventFilter(this);
}

bool LanebarSurfaceInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_surface)
        return false;
    // Returning true keeps an event from the surface's own handlers; false lets Qt go on with it,
    // which is what moves the focus for Tab and Backtab.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        press(*static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseMove: {
        const auto& move = *static_cast<QMouseEvent*>(event);
        emit mouseMove(buttonCode(move.buttons()), shiftCode(move.modifiers()), twipsX(move),
                       twipsY(move));
        return true;
    }
    case QEvent::MouseButtonRelease:
        release(*static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseButtonDblClick:
        doubleClick(*static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::KeyPress:
        if (movesFocus(*static_cast<QKeyEvent*>(event)))
            return false;
        keyPressed(*static_cast<QKeyEvent*>(event));
        return true;
    case QEvent::KeyRelease: {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (movesFocus(key))
            return false;
        emit keyUp(virtualKeyCode(key.key()), shiftCode(key.modifiers()));
        return true;
    }
    default:
        return false;
    }
}

void LanebarSurfaceInput::press(const QMouseEvent& event)
{
    m_releaseEndsDoubleClick = false;
    emit mouseDown(buttonCode(event.button()), shiftCode(event.modifiers()), twipsX(event),
                   twipsY(event));
}

void LanebarSurfaceInput::release(const QMouseEvent& event)
{
    // Worked out before the flag is cleared and before any handler runs. A press dragged off the
    // surface and released outside gives mouseUp without click.
    const bool clicked = event.button() == Qt::LeftButton && !m_releaseEndsDoubleClick &&
                         m_surface.rect().contains(event.position().toPoint());
    m_releaseEndsDoubleClick = false;
    emit mouseUp(buttonCode(event.button()), shiftCode(event.modifiers()), twipsX(event),
                 twipsY(event));
    // Comes after mouseUp, so a handler sees down, up, click in that order.
    if (clicked)
        emit click();
}

void LanebarSurfaceInput::doubleClick(const QMouseEvent& event)
{
    // Going through press clears the flag and emits mouseDown; a right double click thus gives two
    // full pairs of mouseDown and mouseUp.
    if (event.button() != Qt::LeftButton) {
        press(event);
        return;
    }
    m_releaseEndsDoubleClick = true;
    emit dblClick();
}

void LanebarSurfaceInput::keyPressed(const QKeyEvent& event)
{
    // Goes out for each key, even with code 0, and ahead of keyPress.
    emit keyDown(virtualKeyCode(event.key()), shiftCode(event.modifiers()));
    const QString text = event.text();
    // Keys without text, such as F1, stop at keyDown. An é (0xE9) passes as 233, while a €
    // (0x20AC) lies above the range and gives no keyPress.
    if (text.size() == 1 && text.at(0).unicode() <= 0xFF)
        emit keyPress(int16_t(text.at(0).unicode()));
}

} // namespace lanebar
