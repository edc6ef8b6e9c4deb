// The control's events as a host's sink receives them: by dispatch
// identifier, each argument by reference.

#include "LanebarHost.h"
#include "menubar/control/Lanebar.h"
#include "menubar/control/LanebarInteraction.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QTest>

using platform::com::DispatchValue;
using platform::com::IEventSink;
namespace Id = LanebarLib::DispId;
namespace EventId = LanebarLib::EventId;

namespace {

// A host's handler: records every event and may write into one argument.
class RecordingSink : public IEventSink
{
public:
    // One delivery, copied as it arrives, so a test can read it after the raising call has
    // returned.
    struct Received
    {
        int32_t id;
        QList<DispatchValue> arguments;
    };

    // The arguments are copied before anything is overwritten, so received holds what the control
    // sent, while the write goes back to the control through the span.
    void handleEvent(int32_t eventId, std::span<DispatchValue> arguments) override
    {
        received.append({eventId, QList<DispatchValue>(arguments.begin(), arguments.end())});
        // An event with too few arguments is left alone: a write aimed at index 2 does nothing to
        // Click, which carries no arguments, but replaces the third argument of MouseDown.
        if (write && std::size_t(write->first) < arguments.size())
            arguments[std::size_t(write->first)] = write->second;
    }

    QList<Received> received;
    // Zero-based argument index and the value to put there. It stays in force for every later
    // event until a test assigns it anew.
    std::optional<std::pair<qsizetype, DispatchValue>> write;
};

// The icon of item 1 when group 1 of three is open, in twips of the control
// at its design size (1665 x 4470): centred across, in the slot from 400 down.
const QPointF kIcon1(832, 677);

} // namespace

// Lets a DispatchValue travel in a QVariant, which the data columns of type DispatchValue need.
Q_DECLARE_METATYPE(DispatchValue)

class LanebarEventsTest : public QObject
{
    Q_OBJECT

private slots:
    // At 96 dpi one pixel is 1440 / 96 = 15 twips, so the twip positions used here don't depend on
    // the screen of the machine that runs the test.
    void initTestCase()
    {
        platform::Twips::overrideDpi(96, 96);
        QVERIFY(LanebarHost::useFreshRegistry(m_registry));
    }

    // Runs before every test function and every data row. Each starts with three groups, group 1
    // open and a new sink with no write set. The sink is connected before the two puts and not
    // emptied afterwards, so the tests that count events also rely on these puts raising none.
    void init()
    {
        QVERIFY(m_host.create());
        m_bar = qobject_cast<lanebar::Lanebar*>(m_host.control->widget());
        QVERIFY(m_bar);
        m_sink = std::make_shared<RecordingSink>();
        m_host.control->advise(m_sink);
        QVERIFY(m_host.put(Id::MenuGroupCount, 3));
        QVERIFY(m_host.put(Id::MenuGroupIndex, 1));
        // Cleared last, so that entries logged by the two puts above don't count in a test.
        m_host.log->entries.clear();
    }

    // The column "which" is the case number in raise(), so the two lists must be kept in step. The
    // types stand in argument order: for the mouse events two 16-bit integers, then two
    // single-precision coordinates.
    void eventsArriveWithTheirIdentifiersAndTypes_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int32_t>("eventId");
        QTest::addColumn<QList<int>>("types");
        using T = DispatchValue::Type;
        const QList<int> mouse{int(T::Int16), int(T::Int16), int(T::Float32), int(T::Float32)};
        const QList<int> key{int(T::Int16), int(T::Int16)};
        QTest::newRow("Click") << 0 << EventId::Click << QList<int>{};
        QTest::newRow("DblClick") << 1 << EventId::DblClick << QList<int>{};
        QTest::newRow("KeyDown") << 2 << EventId::KeyDown << key;
        QTest::newRow("KeyPress") << 3 << EventId::KeyPress << QList<int>{int(T::Int16)};
        QTest::newRow("KeyUp") << 4 << EventId::KeyUp << key;
        QTest::newRow("MouseDown") << 5 << EventId::MouseDown << mouse;
        QTest::newRow("MouseMove") << 6 << EventId::MouseMove << mouse;
        QTest::newRow("MouseUp") << 7 << EventId::MouseUp << mouse;
        QTest::newRow("MenuGroupSelected")
            << 8 << EventId::MenuGroupSelected << QList<int>{int(T::Int32)};
        QTest::newRow("MenuGroupHighlighted")
            << 9 << EventId::MenuGroupHighlighted << QList<int>{int(T::Int32)};
        QTest::newRow("MenuItemSelected")
            << 10 << EventId::MenuItemSelected << QList<int>{int(T::Int32), int(T::Int32)};
        QTest::newRow("MenuItemHighlighted")
            << 11 << EventId::MenuItemHighlighted << QList<int>{int(T::Int32), int(T::Int32)};
    }
    // Raises the event directly, without going through mouse or keyboard handling, so exactly one
    // delivery is expected. Only the types are compared, not the values.
    void eventsArriveWithTheirIdentifiersAndTypes()
    {
        QFETCH(int, which);
        QFETCH(int32_t, eventId);
        QFETCH(QList<int>, types);
        raise(which);
        QCOMPARE(m_sink->received.size(), 1);
        QCOMPARE(m_sink->received[0].id, eventId);
        QList<int> received;
        for (const DispatchValue& argument : m_sink->received[0].arguments)
            received << int(argument.type());
        QCOMPARE(received, types);
    }

    // The group comes first, then the item: with group 1 open from init(), selecting item 4 must
    // deliver 1, 4.
    void itemEventsCarryTheOpenGroupAndTheItem()
    {
        m_bar->interaction().selectItem(4);
        QCOMPARE(m_sink->received[0].arguments, (QList<DispatchValue>{1, 4}));
    }

    // GroupIndex stands for the open group: a group of the bar written there
    // is opened and drawn, with no change report; anything else is ignored.
    void handlerWritingGroupIndex_data()
    {
        QTest::addColumn<DispatchValue>("written");
        QTest::addColumn<int32_t>("openAfter");
        QTest::newRow("a group of the bar is taken over") << DispatchValue(3) << 3;
        QTest::newRow("no group open is taken over") << DispatchValue(0) << 0;
        // Text that reads as a number is converted, so "2" opens group 2, while "two" further down
        // leaves group 1 open.
        QTest::newRow("as text") << DispatchValue("2") << 2;
        QTest::newRow("the open group again changes nothing") << DispatchValue(1) << 1;
        QTest::newRow("beyond the groups is ignored") << DispatchValue(4) << 1;
        QTest::newRow("negative is ignored") << DispatchValue(-1) << 1;
        QTest::newRow("not a number is ignored") << DispatchValue("two") << 1;
    }
    // Tries the same write on both item events, first through a selection and then through a
    // hover. Group 1 is open before each, so openAfter == 1 means that the write had no effect.
    void handlerWritingGroupIndex()
    {
        QFETCH(DispatchValue, written);
        QFETCH(int32_t, openAfter);
        // A change of group logs one redraw and nothing else. Writing 3 gives {"redraw"}; writing
        // 4, beyond the three groups, gives an empty list.
        const QStringList takenOver = openAfter != 1 ? QStringList{"redraw"} : QStringList();
        // Index 0 is the group argument of both item events.
        m_sink->write = std::pair(qsizetype(0), written);
        m_bar->interaction().selectItem(1);
        QCOMPARE(m_host.get(Id::MenuGroupIndex), DispatchValue(openAfter));
        QCOMPARE(m_host.log->entries, takenOver);

        // Hovering an icon: the bar is drawn with the icon hot first.
        QVERIFY(m_host.put(Id::MenuGroupIndex, 1));
        // The put that opens group 1 again must not count among the entries of the hover.
        m_host.log->entries.clear();
        m_bar->interaction().mouseMove(0, 0, float(kIcon1.x()), float(kIcon1.y()));
        // The last entry is read because received still holds the event of the selection above.
        QCOMPARE(m_sink->received.last().id, EventId::MenuItemHighlighted);
        QCOMPARE(m_host.get(Id::MenuGroupIndex), DispatchValue(openAfter));
        // The hover itself logs one redraw and a change of group a second one: writing 3 gives two
        // entries, writing 4 just one.
        QCOMPARE(m_host.log->entries, QStringList{"redraw"} + takenOver);
    }

    // The raise functions take their arguments by reference, so a handler's change shows in the
    // caller's variables. Index 2 is x, and y must keep its 40.
    void handlerWritesReachTheRaiser()
    {
        m_sink->write = std::pair(qsizetype(2), DispatchValue(120.0f));
        int16_t button = 1, shift = 0;
        float x = 30, y = 40;
        m_bar->events().raiseMouseDown(button, shift, x, y);
        QCOMPARE(x, 120.0f);
        QCOMPARE(y, 40.0f);

        // Text that can't be converted to a key code is dropped, and the caller's 13 stays.
        m_sink->write = std::pair(qsizetype(0), DispatchValue("not a key"));
        int16_t keyAscii = 13;
        m_bar->events().raiseKeyPress(keyAscii);
        QCOMPARE(keyAscii, int16_t(13));
    }

    // The sink from init() stays connected throughout and hears both clicks; the second one is
    // disconnected between them by its cookie and hears only the first.
    void everyConnectedSinkHearsUntilDisconnected()
    {
        auto second = std::make_shared<RecordingSink>();
        const int cookie = m_host.control->advise(second);
        m_bar->events().raiseClick();
        m_host.control->unadvise(cookie);
        m_bar->events().raiseClick();
        QCOMPARE(m_sink->received.size(), 2);
        QCOMPARE(second->received.size(), 1);
    }

private:
    // Raises one event by its row number in the data table. The arguments are named variables
    // because the raise functions may write to them; their values don't matter to the caller,
    // which checks types only.
    void raise(int which)
    {
        int16_t a = 1, b = 2;
        float x = 3, y = 4;
        int32_t group = 1, index = 1;
        auto& events = m_bar->events();
        switch (which) {
        case 0:
            events.raiseClick();
            break;
        case 1:
            events.raiseDblClick();
            break;
        case 2:
            events.raiseKeyDown(a, b);
            break;
        case 3:
            events.raiseKeyPress(a);
            break;
        case 4:
            events.raiseKeyUp(a, b);
            break;
        case 5:
            events.raiseMouseDown(a, b, x, y);
            break;
        case 6:
            events.raiseMouseMove(a, b, x, y);
            break;
        case 7:
            events.raiseMouseUp(a, b, x, y);
            break;
        case 8:
            // The group events carry a single 32-bit number, for which index serves here.
            events.raiseMenuGroupSelected(index);
            break;
        case 9:
            events.raiseMenuGroupHighlighted(index);
            break;
        case 10:
            events.raiseMenuItemSelected(group, index);
            break;
        case 11:
            events.raiseMenuItemHighlighted(group, index);
            break;
        }
    }

    // Declared before the host, so it is destroyed after it: the temporary folder outlives the
    // control.
    QTemporaryDir m_registry;
    LanebarHost m_host;
    // Belongs to the control in m_host and is fetched again in every init(); it must not be
    // deleted here.
    lanebar::Lanebar* m_bar = nullptr;
    std::shared_ptr<RecordingSink> m_sink;
};

QTEST_MAIN(LanebarEventsTest)
#include "tst_lanebarevents.moc"
