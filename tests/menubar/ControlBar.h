/*
 * Sets up a menu bar with known contents and lets tests drive it by mouse and timer without real
 * time or a real pointer. The ControlBar constructor configures and shows the bar, then connects
 * the recorder, so events of the set-up are not written down. Mouse helpers place the pretended
 * cursor before they send the event to the drawing surface. Tests then read the recorded events,
 * the open group's state or single pixels.
 */
#pragma once

#include "menubar/control/Lanebar.h"
#include "menubar/control/LanebarInteraction.h"
#include "menubar/control/LanebarSurface.h"
#include "menubar/control/LanebarTypeLib.h"
#include "platform/com/IControlSite.h"
#include "platform/com/IEventSink.h"
#include "platform/com/Picture.h"

#include <memory>
#include <QCursor>
#include <QImage>
#include <QStringList>
#include <QTest>
#include <QTimer>

// A Lanebar as the catalogue sets it up, shown (offscreen), with a host that
// writes down every event it receives and a cursor the test places itself.
namespace lanebar::test {

// Each event as its name and arguments, e.g. "MenuItemSelected 1 2".
class EventRecorder : public platform::com::IEventSink
{
public:
    // Keeps a reference only, so the bar must live as long as events can arrive.
    explicit EventRecorder(const Lanebar& bar) : m_bar(bar) {}

    void handleEvent(platform::com::DispId eventId,
                     std::span<platform::com::DispatchValue> arguments) override
    {
        // Indexed by event number, with an empty name for 0. Numbers must stay within 0 to 16, and
        // the order has to match the type library's.
        static const char* const kNames[] = {"",
                                             "Click",
                                             "DblClick",
                                             "KeyDown",
                                             "KeyPress",
                                             "KeyUp",
                                             "MouseDown",
                                             "MouseMove",
                                             "MouseUp",
                                             "Hide",
                                             "Show",
                                             "Resize",
                                             "Paint",
                                             "MenuGroupSelected",
                                             "MenuGroupHighlighted",
                                             "MenuItemSelected",
                                             "MenuItemHighlighted"};
        QString entry = QString::fromLatin1(kNames[eventId]);
        // Mouse events are written by name alone; their numbers are the surface's.
        const bool mouse =
            eventId >= LanebarLib::EventId::MouseDown && eventId <= LanebarLib::EventId::MouseUp;
        for (const auto& argument : arguments) {
            // The conversion's result is used unchecked, so arguments of events other than the
            // mouse's must convert to a 32-bit integer.
            if (!mouse)
                entry += QLatin1Char(' ') + QString::number(*argument.toInt32());
        }
        // Records which group the bar reports while the event is being delivered: "open 2" means
        // that MenuGroupIndex had already changed to 2 by then.
        if (eventId == LanebarLib::EventId::MenuGroupSelected)
            entry += QStringLiteral(" open %1").arg(m_bar.MenuGroupIndex());
        // Written down before the hook runs, so events that the hook itself sets off come after
        // this one in the list.
        events.append(entry);
        if (onEvent)
            onEvent(eventId, arguments);
    }

    QStringList events;
    std::function<void(platform::com::DispId, std::span<platform::com::DispatchValue>)> onEvent;

private:
    const Lanebar& m_bar;
};

// A site with fixed answers: a default font and one tool tip. Reports of changed properties are
// dropped.
class FakeSite : public platform::com::IControlSite
{
public:
    QFont ambientFont() const override { return {}; }
    QString toolTipText() const override { return QStringLiteral("Filter by medium"); }
    void propertyChanged(const QString&) override {}
};

// Each item's icon has its own shade of red, 40 for item 1 and 200 for item 5, so a pixel tells
// which icon was drawn. From item 7 on the value passes 255 and wraps: 280 becomes 24.
inline QImage itemIcon(int item)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(qRgb(40 * item, 90, 200));
    return image;
}

// The set-up itself is not under test; a setter that fails stops the test run.
inline void require(const platform::com::ComStatus& status)
{
    if (!status.isOk())
        qFatal("setting up the bar failed");
}

struct ControlBar
{
    explicit ControlBar(int itemCount = 5, int groupCount = 1)
    {
        // A fixed size keeps the pixel positions used by tests the same in every run.
        bar.resize(73, 201);
        bar.show();
        require(bar.setBackColor(0x00FFFFFF));
        require(bar.setMenuGroupColor(0x00C08040));
        require(bar.setMenuGroupHoverColor(0x0040C0F0));
        require(bar.setMenuItemFontColor(0x00808080));
        require(bar.setMenuGroupFontName(QStringLiteral("DejaVu Sans")));
        require(bar.setMenuItemFontName(QStringLiteral("DejaVu Sans")));
        require(bar.setMenuGroupFontSize(8.25f));
        require(bar.setMenuItemFontSize(8.25f));
        // The order matters: the count creates the groups, the index chooses one, and the caption
        // goes to the chosen one. With more groups, only the first gets a caption and items here.
        require(bar.setMenuGroupCount(groupCount));
        require(bar.setMenuGroupIndex(1));
        require(bar.setMenuGroupCaption(QStringLiteral("Media Filter ")));
        require(bar.setMenuItemCount(itemCount));
        for (int k = 1; k <= itemCount; ++k) {
            // The caption and image setters act on the item chosen by this index. After the loop
            // the index stays at the last item.
            require(bar.setMenuItemIndex(k));
            require(bar.setMenuItemCaption(QStringLiteral("Item %1").arg(k)));
            require(bar.setMenuItemImage(platform::com::Picture::fromImage(itemIcon(k))));
        }
        bar.advise(recorder);
        // The bar asks this function for the cursor, so it sees the position a test has placed,
        // not the real pointer. The function reads this object's member, so the object must stay
        // where it is.
        bar.interaction().setCursorSource([this] { return cursor; });
        // These are found by object name; a renamed child would leave the pointer null.
        surface = bar.findChild<LanebarSurface*>(QStringLiteral("picMenu"));
        timArrows = bar.findChild<QTimer*>(QStringLiteral("timArrows"));
        timCheckState = bar.findChild<QTimer*>(QStringLiteral("timCheckState"));
    }

    // The real cursor goes where the mouse acts.
    void placeCursor(QPoint surfacePixel) { cursor = surface->mapToGlobal(surfacePixel); }
    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        // The cursor is placed first because the bar may ask for it while it handles the press.
        placeCursor(at);
        QTest::mousePress(surface, button, {}, at);
    }
    void release(QPoint at)
    {
        placeCursor(at);
        QTest::mouseRelease(surface, Qt::LeftButton, {}, at);
    }
    void click(QPoint at)
    {
        placeCursor(at);
        QTest::mouseClick(surface, Qt::LeftButton, {}, at);
    }
    // QTest moves the real cursor, and a cursor that is already there reports
    // no move: start from off the bar.
    void moveTo(QPoint at)
    {
        QCursor::setPos(surface->mapToGlobal(QPoint(-100, -100)));
        placeCursor(at);
        QTest::mouseMove(surface, at);
    }
    // Runs what is connected to the timer at once, whether or not it is active. The signal is
    // private to QTimer, so it is called by name instead of emitted.
    static void tick(QTimer* timer) { QMetaObject::invokeMethod(timer, "timeout"); }
    // There must be an open group, as the pointer is followed unchecked; the constructor chooses
    // group 1.
    const MenuGroup& openGroup() const { return *bar.state().openGroup(); }
    QRgb pixel(QPoint at) const { return surface->canvas().pixel(at); }

    Lanebar bar;
    // Has to stay below `bar`: members are initialised in the order of declaration, and the
    // recorder takes a reference to it.
    std::shared_ptr<EventRecorder> recorder = std::make_shared<EventRecorder>(bar);
    QPoint cursor;
    LanebarSurface* surface = nullptr;
    QTimer* timArrows = nullptr;
    QTimer* timCheckState = nullptr;
};

} // namespace lanebar::test
