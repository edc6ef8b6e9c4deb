// LanebarWidget over the program folder's control, which the widget finds
// through the registry beside its own library. The test links the control
// only to look inside it; the widget itself never does.
#include "LanebarWidget.h"
#include "menubar/control/Lanebar.h"
#include "menubar/control/LanebarInteraction.h"
#include "menubar/control/LanebarTypeLib.h"
#include "platform/com/ComponentRegistry.h"
#include "platform/com/IEventSink.h"
#include "tests/menubar/ControlBar.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using lanebar::Lanebar;
using platform::com::DispatchValue;

Q_DECLARE_METATYPE(DispatchValue)

namespace {

// The control inside a widget.
Lanebar& controlOf(LanebarWidget& widget)
{
    auto* bar = widget.findChild<Lanebar*>();
    if (!bar)
        qFatal("the widget holds no Lanebar");
    return *bar;
}

// Each group as "Caption: item, item*" (* for an item with a picture).
QStringList shapeOf(const lanebar::LanebarState& state)
{
    QStringList groups;
    for (int32_t group = 1; group <= state.MenuGroupCount(); ++group) {
        const lanebar::MenuGroup& read = state.Groups[std::size_t(group)];
        QStringList items;
        for (int32_t item = 1; item <= read.ItemCount(); ++item) {
            const lanebar::MenuItem& entry = read.Items[std::size_t(item)];
            items << entry.Caption + (entry.Picture ? QStringLiteral("*") : QString());
        }
        groups << read.Caption + QStringLiteral(": ") + items.join(QStringLiteral(", "));
    }
    return groups;
}

QIcon squareIcon(QColor color)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(color);
    return QIcon(pixmap);
}

// The signals of a widget written down as the control's own recorder writes
// its events: name and numbers, mouse events by name alone.
class SignalRecorder
{
public:
    explicit SignalRecorder(LanebarWidget& widget)
    {
        auto plain = [this](const char* name) {
            return [this, name] {
                add(name);
            };
        };
        auto mouse = [this](const char* name) {
            return [this, name](short&, short&, float&, float&) {
                add(name);
            };
        };
        QObject::connect(&widget, &LanebarWidget::Click, plain("Click"));
        QObject::connect(&widget, &LanebarWidget::DblClick, plain("DblClick"));
        QObject::connect(&widget, &LanebarWidget::KeyDown, [this](short& code, short& shift) {
            add("KeyDown", {code, shift});
        });
        QObject::connect(&widget, &LanebarWidget::KeyPress,
                         [this](short& ascii) { add("KeyPress", {ascii}); });
        QObject::connect(&widget, &LanebarWidget::KeyUp, [this](short& code, short& shift) {
            add("KeyUp", {code, shift});
        });
        QObject::connect(&widget, &LanebarWidget::MouseDown, mouse("MouseDown"));
        QObject::connect(&widget, &LanebarWidget::MouseMove, mouse("MouseMove"));
        QObject::connect(&widget, &LanebarWidget::MouseUp, mouse("MouseUp"));
        QObject::connect(&widget, &LanebarWidget::Hide, plain("Hide"));
        QObject::connect(&widget, &LanebarWidget::Show, plain("Show"));
        QObject::connect(&widget, &LanebarWidget::Resize, plain("Resize"));
        QObject::connect(&widget, &LanebarWidget::Paint, plain("Paint"));
        QObject::connect(&widget, &LanebarWidget::MenuGroupSelected, [this, &widget](int& group) {
            add("MenuGroupSelected", {group});
            entries.last() += QStringLiteral(" open %1").arg(widget.MenuGroupIndex());
        });
        QObject::connect(&widget, &LanebarWidget::MenuGroupHighlighted,
                         [this](int& group) { add("MenuGroupHighlighted", {group}); });
        QObject::connect(&widget, &LanebarWidget::MenuItemSelected, [this](int& group, int& item) {
            add("MenuItemSelected", {group, item});
        });
        QObject::connect(&widget, &LanebarWidget::MenuItemHighlighted,
                         [this](int& group, int& item) {
                             add("MenuItemHighlighted", {group, item});
                         });
    }

    QStringList entries;

private:
    void add(const char* name, std::initializer_list<int> numbers = {})
    {
        QString entry = QString::fromLatin1(name);
        for (int number : numbers)
            entry += QLatin1Char(' ') + QString::number(number);
        entries << entry;
    }
};

// Where a part of the bar lies on its drawing surface, as a screen reader
// finds it: child `index` of the bar's accessible interface.
QPoint centreOfPart(Lanebar& bar, QWidget& surface, int index)
{
    QAccessibleInterface* part = QAccessible::queryAccessibleInterface(&bar)->child(index);
    return surface.mapFromGlobal(part->rect().center());
}

} // namespace

class TestLanebarWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QAccessible::setActive(true);
        LanebarWidget probe;
        QVERIFY2(probe.isAvailable(), qPrintable(probe.errorString()));
    }

    void createsTheControlFromTheRegistryBesideItsLibrary()
    {
        LanebarWidget widget;
        QVERIFY(widget.isAvailable());
        QCOMPARE(QFileInfo(platform::com::ComponentRegistry::location()).absolutePath(),
                 QFileInfo(QString::fromLocal8Bit(qgetenv("REELHAUS_APP_DIR"))).absoluteFilePath());
        // A new instance has the defaults a container gives a newly placed control.
        QCOMPARE(widget.MenuGroupFontName(), QStringLiteral("Arial"));
        QCOMPARE(widget.MenuItemFontSize(), 8.0);
        QCOMPARE(widget.MenuItemFontColor(), QColor(Qt::white));
        QCOMPARE(widget.groupCount(), 0);
    }

    void propertiesReachTheControl_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("dispId");
        QTest::addColumn<DispatchValue>("inControl");

        namespace Id = LanebarLib::DispId;
        const QColor blueish(0x40, 0x80, 0xC0);
        const DispatchValue blueishOle(int32_t(0x00C08040));
        QTest::newRow("MenuGroupIndex") << QByteArray("MenuGroupIndex") << QVariant(2)
                                        << Id::MenuGroupIndex << DispatchValue(int32_t(2));
        QTest::newRow("MenuGroupColor") << QByteArray("MenuGroupColor") << QVariant(blueish)
                                        << Id::MenuGroupColor << blueishOle;
        QTest::newRow("MenuGroupHoverColor")
            << QByteArray("MenuGroupHoverColor") << QVariant(blueish) << Id::MenuGroupHoverColor
            << blueishOle;
        QTest::newRow("MenuGroupFontName")
            << QByteArray("MenuGroupFontName") << QVariant(QStringLiteral("DejaVu Serif"))
            << Id::MenuGroupFontName << DispatchValue(QStringLiteral("DejaVu Serif"));
        QTest::newRow("MenuGroupFontSize") << QByteArray("MenuGroupFontSize") << QVariant(11.5)
                                           << Id::MenuGroupFontSize << DispatchValue(11.5f);
        QTest::newRow("MenuGroupFontBold") << QByteArray("MenuGroupFontBold") << QVariant(true)
                                           << Id::MenuGroupFontBold << DispatchValue(true);
        QTest::newRow("MenuGroupFontItalic") << QByteArray("MenuGroupFontItalic") << QVariant(true)
                                             << Id::MenuGroupFontItalic << DispatchValue(true);
        QTest::newRow("MenuGroupFontUnderline")
            << QByteArray("MenuGroupFontUnderline") << QVariant(true) << Id::MenuGroupFontUnderline
            << DispatchValue(true);
        QTest::newRow("MenuGroupFontColor") << QByteArray("MenuGroupFontColor") << QVariant(blueish)
                                            << Id::MenuGroupFontColor << blueishOle;
        QTest::newRow("MenuItemFontName")
            << QByteArray("MenuItemFontName") << QVariant(QStringLiteral("DejaVu Sans Mono"))
            << Id::MenuItemFontName << DispatchValue(QStringLiteral("DejaVu Sans Mono"));
        QTest::newRow("MenuItemFontSize") << QByteArray("MenuItemFontSize") << QVariant(1.0)
                                          << Id::MenuItemFontSize << DispatchValue(1.0f);
        QTest::newRow("MenuItemFontBold") << QByteArray("MenuItemFontBold") << QVariant(true)
                                          << Id::MenuItemFontBold << DispatchValue(true);
        QTest::newRow("MenuItemFontItalic") << QByteArray("MenuItemFontItalic") << QVariant(true)
                                            << Id::MenuItemFontItalic << DispatchValue(true);
        QTest::newRow("MenuItemFontUnderline")
            << QByteArray("MenuItemFontUnderline") << QVariant(true) << Id::MenuItemFontUnderline
            << DispatchValue(true);
        QTest::newRow("MenuItemFontColor") << QByteArray("MenuItemFontColor") << QVariant(blueish)
                                           << Id::MenuItemFontColor << blueishOle;
        QTest::newRow("ArrowBackColor") << QByteArray("ArrowBackColor") << QVariant(blueish)
                                        << Id::ArrowBackColor << blueishOle;
        QTest::newRow("BackColor")
            << QByteArray("BackColor") << QVariant(blueish) << Id::BackColor << blueishOle;
        QTest::newRow("ToolTipText")
            << QByteArray("ToolTipText") << QVariant(QStringLiteral("Filter")) << Id::ToolTipText
            << DispatchValue(QStringLiteral("Filter"));
        QTest::newRow("MenuItemIndex") << QByteArray("MenuItemIndex") << QVariant(1)
                                       << Id::MenuItemIndex << DispatchValue(int32_t(1));
        QTest::newRow("MenuGroupCaption")
            << QByteArray("MenuGroupCaption") << QVariant(QStringLiteral("Lending"))
            << Id::MenuGroupCaption << DispatchValue(QStringLiteral("Lending"));
    }

    void propertiesReachTheControl()
    {
        QFETCH(QByteArray, name);
        QFETCH(QVariant, value);
        QFETCH(int, dispId);
        QFETCH(DispatchValue, inControl);

        LanebarWidget widget;
        widget.addGroup(QStringLiteral("Media"));
        widget.addGroup(QStringLiteral("Other"));
        widget.addItem(1, QStringLiteral("DVD"));
        widget.setMenuGroupIndex(1);

        QVERIFY(widget.setProperty(name.constData(), value));
        QCOMPARE(widget.errorNumber(), 0);
        DispatchValue read;
        QVERIFY(controlOf(widget).get(dispId, read));
        QCOMPARE(read, inControl);
        QCOMPARE(widget.property(name.constData()), value);
    }

    void refusedValuesChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("error");

        QTest::newRow("group font size above 12")
            << QByteArray("MenuGroupFontSize") << QVariant(12.5) << 1001;
        QTest::newRow("item font size below 1")
            << QByteArray("MenuItemFontSize") << QVariant(0.5) << 1001;
        QTest::newRow("a group that does not exist")
            << QByteArray("MenuGroupIndex") << QVariant(3) << 1001;
        QTest::newRow("a font name no font can have")
            << QByteArray("MenuItemFontName") << QVariant(QString(40, QLatin1Char('x'))) << 1003;
        QTest::newRow("no colour") << QByteArray("BackColor") << QVariant(QColor()) << 1001;
    }

    void refusedValuesChangeNothing()
    {
        QFETCH(QByteArray, name);
        QFETCH(QVariant, value);
        QFETCH(int, error);

        LanebarWidget widget;
        widget.addGroup(QStringLiteral("Media"));
        widget.addGroup(QStringLiteral("Other"));
        const QVariant before = widget.property(name.constData());
        QSignalSpy errors(&widget, &LanebarWidget::errorOccurred);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^LanebarWidget: ")));

        widget.setProperty(name.constData(), value);

        QCOMPARE(widget.errorNumber(), error);
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().at(0).toInt(), error);
        QCOMPARE(widget.property(name.constData()), before);

        widget.setMenuGroupIndex(1);
        QCOMPARE(widget.errorNumber(), 0);
        QVERIFY(widget.errorString().isEmpty());
    }

    void groupsAndItemsThroughPlainMethods()
    {
        LanebarWidget widget;
        Lanebar& bar = controlOf(widget);

        QCOMPARE(widget.addGroup(QStringLiteral("Media")), 1);
        QCOMPARE(widget.addItem(1, QStringLiteral("DVD"), squareIcon(Qt::red)), 1);
        QCOMPARE(widget.addItem(1, QStringLiteral("Tape")), 2);
        QCOMPARE(widget.addGroup(QStringLiteral("Lending")), 2);
        QCOMPARE(widget.addItem(2, QStringLiteral("Lent out")), 1);
        widget.setMenuGroupIndex(2);
        QCOMPARE(shapeOf(bar.state()), QStringList({QStringLiteral("Media: DVD*, Tape"),
                                                    QStringLiteral("Lending: Lent out")}));

        // Adding to one group keeps the items of the others, unlike the
        // control's own MenuGroupCount, and keeps the open group open.
        QCOMPARE(widget.addGroup(QStringLiteral("Seen")), 3);
        QVERIFY(widget.setItemCaption(1, 2, QStringLiteral("VHS")));
        QVERIFY(widget.setGroupCaption(3, QStringLiteral("Seen it")));
        QVERIFY(widget.setItemIcon(1, 2, squareIcon(Qt::blue)));
        QCOMPARE(shapeOf(bar.state()),
                 QStringList({QStringLiteral("Media: DVD*, VHS*"),
                              QStringLiteral("Lending: Lent out"), QStringLiteral("Seen it: ")}));
        QCOMPARE(widget.MenuGroupIndex(), 2);
        QCOMPARE(widget.itemCount(1), 2);
        QCOMPARE(widget.itemCaption(1, 2), QStringLiteral("VHS"));
        QCOMPARE(widget.itemIcon(1, 2).pixmap(32).toImage().pixelColor(5, 5), QColor(Qt::blue));
        QCOMPARE(widget.groupCaption(3), QStringLiteral("Seen it"));

        QVERIFY(widget.removeItem(1, 1));
        QVERIFY(widget.removeGroup(2));
        QCOMPARE(shapeOf(bar.state()),
                 QStringList({QStringLiteral("Media: VHS*"), QStringLiteral("Seen it: ")}));
        // The open group was the last one, which is gone: the bar opens the new last.
        QVERIFY(widget.removeGroup(2));
        QCOMPARE(widget.MenuGroupIndex(), 1);
        widget.clearGroups();
        QCOMPARE(widget.groupCount(), 0);
        QCOMPARE(widget.MenuGroupIndex(), 0);
    }

    void plainMethodsRefuseWhatDoesNotExist_data()
    {
        QTest::addColumn<int>("call");
        QTest::newRow("addItem to group 3") << 0;
        QTest::newRow("removeGroup 0") << 1;
        QTest::newRow("removeItem 1 of group 2") << 2;
        QTest::newRow("setItemCaption of item 2") << 3;
        QTest::newRow("setGroupCaption of group -1") << 4;
    }

    void plainMethodsRefuseWhatDoesNotExist()
    {
        QFETCH(int, call);
        LanebarWidget widget;
        widget.addGroup(QStringLiteral("Media"));
        widget.addItem(1, QStringLiteral("DVD"));
        widget.addGroup(QStringLiteral("Empty"));
        const QStringList before = shapeOf(controlOf(widget).state());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^LanebarWidget: ")));

        const bool done = call == 0   ? widget.addItem(3, QStringLiteral("X")) != 0
                          : call == 1 ? widget.removeGroup(0)
                          : call == 2 ? widget.removeItem(2, 1)
                          : call == 3 ? widget.setItemCaption(1, 2, QStringLiteral("X"))
                                      : widget.setGroupCaption(-1, QStringLiteral("X"));
        QVERIFY(!done);
        QCOMPARE(widget.errorNumber(), 1001);
        QCOMPARE(shapeOf(controlOf(widget).state()), before);
    }

    void contentsRoundTrip()
    {
        LanebarWidget designed;
        designed.addGroup(QStringLiteral("Media"));
        designed.addItem(1, QStringLiteral("DVD"), squareIcon(QColor(200, 40, 40)));
        designed.addItem(1, QStringLiteral("Tape"));
        designed.addGroup(QString());
        designed.setBackgroundImage(squareIcon(Qt::green).pixmap(32));
        designed.setMenuGroupIndex(1);
        const QString text = designed.Contents();

        LanebarWidget loaded;
        loaded.setBackColor(Qt::yellow);
        loaded.setContents(text);
        QCOMPARE(loaded.errorNumber(), 0);
        const lanebar::LanebarState& state = controlOf(loaded).state();
        QCOMPARE(shapeOf(state),
                 QStringList({QStringLiteral("Media: DVD*, Tape"), QStringLiteral(": ")}));
        QCOMPARE(state.Groups[1].Items[1].Picture->image().pixelColor(3, 3), QColor(200, 40, 40));
        QVERIFY(state.BackgroundImage);
        // Only the groups, items and background come with the text.
        QCOMPARE(loaded.BackColor(), QColor(Qt::yellow));
        QCOMPARE(loaded.Contents(), text);
    }

    // Group and item numbers beyond 10 groups and 9 items share digits in
    // the control's entry names; the contents keep every item apart.
    void contentsOfALargeBarRoundTrip()
    {
        LanebarWidget designed;
        for (int group = 1; group <= 11; ++group)
            designed.addGroup(QStringLiteral("G%1").arg(group));
        for (int item = 1; item <= 12; ++item)
            designed.addItem(1, QStringLiteral("1.%1").arg(item));
        designed.addItem(11, QStringLiteral("11.1"));
        designed.addItem(11, QStringLiteral("11.2"));

        LanebarWidget loaded;
        loaded.setContents(designed.Contents());
        QCOMPARE(shapeOf(controlOf(loaded).state()), shapeOf(controlOf(designed).state()));
        QCOMPARE(loaded.itemCaption(1, 12), QStringLiteral("1.12"));
        QCOMPARE(loaded.itemCaption(11, 2), QStringLiteral("11.2"));
    }

    void contentsNamePictureFiles()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("dvd.png"));
        QVERIFY(squareIcon(QColor(10, 200, 30)).pixmap(32).save(file));
        const QString text =
            QStringLiteral(R"({"groups": [{"caption": "Media", "items": [{"caption": "DVD",)"
                           R"( "file": "%1"}, {"caption": "Gone", "file": "%2"}]}]})")
                .arg(file, folder.filePath(QStringLiteral("missing.png")));

        LanebarWidget widget;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("missing\\.png")));
        widget.setContents(text);

        // A picture that cannot be read is named; the rest of the bar is there.
        QCOMPARE(widget.errorNumber(), 1002);
        QVERIFY(widget.errorString().contains(QStringLiteral("group 1, item 2")));
        const lanebar::LanebarState& state = controlOf(widget).state();
        QCOMPARE(shapeOf(state), QStringList({QStringLiteral("Media: DVD*, Gone")}));
        QCOMPARE(state.Groups[1].Items[1].Picture->image().pixelColor(3, 3), QColor(10, 200, 30));
        // The text reads back as written, with its file names.
        QCOMPARE(widget.Contents(), text);
    }

    void contentsThatAreNotOfTheFormChangeNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("not JSON") << QStringLiteral(R"({"groups": [)");
        QTest::newRow("a list") << QStringLiteral(R"([{"caption": "Media"}])");
        QTest::newRow("groups not a list") << QStringLiteral(R"({"groups": {"caption": "M"}})");
        QTest::newRow("a group not an object") << QStringLiteral(R"({"groups": ["Media"]})");
        QTest::newRow("a caption not a text") << QStringLiteral(R"({"groups": [{"caption": 7}]})");
        QTest::newRow("items not a list")
            << QStringLiteral(R"({"groups": [{"caption": "M", "items": "DVD"}]})");
        QTest::newRow("a picture not a text")
            << QStringLiteral(R"({"groups": [{"items": [{"caption": "DVD", "picture": 12}]}]})");
        QTest::newRow("background not an object") << QStringLiteral(R"({"background": "x.png"})");
    }

    void contentsThatAreNotOfTheFormChangeNothing()
    {
        QFETCH(QString, text);
        LanebarWidget widget;
        widget.addGroup(QStringLiteral("Kept"));
        const QString before = widget.Contents();
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("contents cannot be read")));

        widget.setContents(text);

        QCOMPARE(widget.errorNumber(), 1001);
        QVERIFY(widget.errorString().startsWith(
            QStringLiteral("The Lanebar contents cannot be read: ")));
        QCOMPARE(widget.Contents(), before);
        QCOMPARE(shapeOf(controlOf(widget).state()), QStringList({QStringLiteral("Kept: ")}));
    }

    void contentsFollowTheControlsOwnChanges()
    {
        LanebarWidget widget;
        widget.setContents(QStringLiteral(R"({"groups": [{"caption": "Media"}]})"));
        QSignalSpy changes(&widget, &LanebarWidget::propertyChanged);
        widget.setMenuGroupIndex(1);
        widget.setMenuGroupCaption(QStringLiteral("Films"));
        QVERIFY(changes.contains(QVariantList({QStringLiteral("MenuGroupCaption")})));
        QVERIFY(widget.Contents().contains(QStringLiteral("Films")));
    }

    void signalsArriveInTheOrderOfTheControlsEvents()
    {
        LanebarWidget widget;
        widget.resize(111, 298);
        widget.addGroup(QStringLiteral("Media"));
        widget.addItem(1, QStringLiteral("DVD"), squareIcon(Qt::red));
        widget.addItem(1, QStringLiteral("Tape"), squareIcon(Qt::blue));
        widget.addGroup(QStringLiteral("Lending"));
        widget.setMenuGroupIndex(1);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));

        Lanebar& bar = controlOf(widget);
        auto* surface = bar.findChild<QWidget*>(QStringLiteral("picMenu"));
        QPoint cursor;
        bar.interaction().setCursorSource([&] { return surface->mapToGlobal(cursor); });
        auto events = std::make_shared<lanebar::test::EventRecorder>(bar);
        bar.advise(events);
        SignalRecorder recorder(widget);

        // Parts of the bar: headers "Media", "Lending", then items "DVD", "Tape".
        const QPoint secondItem = centreOfPart(bar, *surface, 3);
        const QPoint lending = centreOfPart(bar, *surface, 1);
        auto click = [&](QPoint at) {
            cursor = at;
            QTest::mouseClick(surface, Qt::LeftButton, {}, at);
        };
        auto moveTo = [&](QPoint at) {
            cursor = at;
            QTest::mouseMove(surface, at);
        };
        moveTo(secondItem);
        click(secondItem);
        moveTo(lending);
        click(lending);
        cursor = lending;
        QTest::mouseDClick(surface, Qt::LeftButton, {}, lending);
        QTest::keyClick(surface, Qt::Key_A);

        QCOMPARE(recorder.entries, events->events);
        const QStringList expectedInOrder = {QStringLiteral("MenuItemHighlighted 1 2"),
                                             QStringLiteral("MouseDown"),
                                             QStringLiteral("MouseUp"),
                                             QStringLiteral("Click"),
                                             QStringLiteral("MenuItemSelected 1 2"),
                                             QStringLiteral("MenuGroupHighlighted 2"),
                                             QStringLiteral("MenuGroupSelected 2 open 2"),
                                             QStringLiteral("DblClick"),
                                             QStringLiteral("KeyDown 65 0"),
                                             QStringLiteral("KeyPress 97"),
                                             QStringLiteral("KeyUp 65 0")};
        qsizetype from = 0;
        for (const QString& expected : expectedInOrder) {
            from = recorder.entries.indexOf(expected, from);
            QVERIFY2(from >= 0,
                     qPrintable(expected + QStringLiteral(" missing or out of order in ") +
                                recorder.entries.join(QStringLiteral(", "))));
        }
    }

    void aSlotWritesThroughTheReferences()
    {
        LanebarWidget widget;
        widget.resize(111, 298);
        widget.addGroup(QStringLiteral("Media"));
        widget.addItem(1, QStringLiteral("DVD"));
        widget.addGroup(QStringLiteral("Lending"));
        widget.setMenuGroupIndex(1);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        Lanebar& bar = controlOf(widget);
        auto* surface = bar.findChild<QWidget*>(QStringLiteral("picMenu"));
        const QPoint item = centreOfPart(bar, *surface, 2);
        bar.interaction().setCursorSource([&] { return surface->mapToGlobal(item); });

        // The group handed with an item event stands for the open group.
        connect(&widget, &LanebarWidget::MenuItemSelected, this,
                [](int& group, int&) { group = 2; });
        QTest::mouseClick(surface, Qt::LeftButton, {}, item);
        QCOMPARE(widget.MenuGroupIndex(), 2);
    }

    void layoutsKeepTheControlsMinimumSize()
    {
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        auto* widget = new LanebarWidget;
        layout->addWidget(widget);
        layout->addWidget(new QLabel(QStringLiteral("Details")), 1);
        Lanebar& bar = controlOf(*widget);
        QCOMPARE(widget->minimumSizeHint(), bar.minimumSizeHint());
        QCOMPARE(widget->sizeHint(), bar.sizeHint());

        window.resize(10, 10);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The control never grows past the widget it fills, so nothing is cut off.
        QVERIFY(widget->width() >= bar.minimumSizeHint().width());
        QVERIFY(widget->height() >= bar.minimumSizeHint().height());
        QCOMPARE(bar.size(), widget->size());
    }

    void withoutTheControlTheWidgetSaysWhy()
    {
        QTemporaryDir folder;
        const QString inEffect = platform::com::ComponentRegistry::location();
        platform::com::ComponentRegistry::setLocation(folder.filePath(QStringLiteral("none.json")));
        qputenv("LANEBAR_COMPONENTS", folder.filePath(QStringLiteral("empty.json")).toLocal8Bit());
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("LANEBAR_COMPONENTS")));
        LanebarWidget widget;
        qunsetenv("LANEBAR_COMPONENTS");
        platform::com::ComponentRegistry::setLocation(inEffect);

        QVERIFY(!widget.isAvailable());
        QCOMPARE(widget.errorNumber(), 429);
        auto* reason = widget.findChild<QLabel*>();
        QVERIFY(reason && reason->text().contains(QStringLiteral("empty.json")));
        QCOMPARE(widget.groupCount(), 0);
        QCOMPARE(widget.Contents(), QString());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^LanebarWidget: ")));
        QCOMPARE(widget.addGroup(QStringLiteral("Media")), 0);
        QCOMPARE(widget.errorNumber(), 429);
    }
};

QTEST_MAIN(TestLanebarWidget)
#include "tst_lanebarwidget.moc"
