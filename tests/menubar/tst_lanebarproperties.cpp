// Drives the control as a host does: created by program identifier through a
// registry of the test's own, every property by dispatch identifier.

#include "LanebarHost.h"
#include "platform/com/ComponentRegistry.h"
#include "platform/com/DispatchByName.h"
#include "platform/com/ServerEntryPoints.h"
#include "platform/Twips.h"

#include <cmath>
#include <limits>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QTest>
#include <QTimer>

using platform::com::ComError;
using platform::com::ComObject;
using platform::com::ComStatus;
using platform::com::DispatchValue;
using platform::com::ObjectRef;
using platform::com::Picture;
using platform::com::PictureRef;
namespace Id = LanebarLib::DispId;
namespace Error = LanebarLib::Error;

namespace {

// One step of a host's script: a put, a put that must fail with an error of
// the control, or a read that must give a value.
struct Step
{
    // Put and PutRef must succeed. Fails must be refused, and goes by reference or by value
    // depending on the type of its value. Reads compares what the control returns with the stored
    // value.
    enum Kind { Put, PutRef, Fails, Reads } kind;
    int32_t id;
    DispatchValue value;
    // Looked at only for a Fails step. It is the control's own error number, which the runner
    // turns into a full error with lanebarError before comparing.
    int32_t error = 0;
};
using Script = QList<Step>;

// These small builders let a row read as a list of calls. Each one fills in only the fields its
// kind uses.
Step put(int32_t id, DispatchValue value)
{
    return {Step::Put, id, std::move(value)};
}
// Pictures and objects are set by reference, so rows use this for images. Numbers and text go
// through put.
Step putRef(int32_t id, DispatchValue value)
{
    return {Step::PutRef, id, std::move(value)};
}
// The caller gives no choice between put and put by reference; the runner picks one from the type
// of the value. A picture therefore goes by reference, while any other object, a number or text
// goes by value.
Step fails(int32_t id, DispatchValue value, int32_t error)
{
    return {Step::Fails, id, std::move(value), error};
}
Step reads(int32_t id, DispatchValue value)
{
    return {Step::Reads, id, std::move(value)};
}

// Answers every interface query with null, so it is a valid object that cannot pass for a picture.
// It serves as a wrong value for an image property and as an opaque object for the image list.
class PlainObject : public ComObject
{
public:
    void* queryInterface(const QUuid&) override { return nullptr; }
};

// The static makes every call return the same picture, so one step can put it and a later step can
// compare against it. The pixels are never filled in, because the tests need only an image that is
// not null.
PictureRef icon()
{
    static const PictureRef picture = Picture::fromImage(QImage(32, 32, QImage::Format_ARGB32));
    return picture;
}

// Opens group g and its item i.
Script select(int32_t group, int32_t item)
{
    // The group has to be opened first, since the range of the item index is that of the open
    // group. In the other order the item index would be checked against the group open before.
    return {put(Id::MenuGroupIndex, group), put(Id::MenuItemIndex, item)};
}

} // namespace

// Test data columns carry values through Qt's meta type system, which these declarations open to
// both types. They stand outside any namespace because the macro specialises a template that lives
// in the global one.
Q_DECLARE_METATYPE(DispatchValue)
Q_DECLARE_METATYPE(Script)

class LanebarPropertiesTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before any control exists. The resolution is pinned so that sizes converted from
    // twips do not depend on the screen, and the registry is placed in a temporary directory so
    // that components registered on the machine play no part.
    void initTestCase()
    {
        platform::Twips::overrideDpi(96, 96);
        QVERIFY2(LanebarHost::useFreshRegistry(m_registry), "liblanebar.so registers");
    }
    // Qt Test calls this before every test function and again before every data row. Each row
    // therefore starts from a newly made control with an empty log, and no row can depend on the
    // state another one left.
    void init() { QVERIFY(m_host.create()); }
    // The registry location is static state, so it is reset here, before the temporary directory
    // it points into is removed along with the test object.
    void cleanupTestCase() { platform::com::ComponentRegistry::setLocation({}); }

    // Each row is a script run from top to bottom on a fresh control, so a step relies on the
    // state left by the steps before it. Group 0 and item 0 act as spares: they can be opened and
    // written to but are not counted.
    void scriptsGiveTheStateExpected_data()
    {
        QTest::addColumn<Script>("script");
        // With no groups yet, index 0 is open and can be read without error. The last step shows
        // the upper bound: with a count of 0, index 1 is already out of range.
        QTest::newRow("fresh control")
            << Script{reads(Id::MenuGroupCount, int32_t(0)),
                      reads(Id::MenuGroupIndex, int32_t(0)),
                      reads(Id::MenuItemCount, int32_t(0)),
                      reads(Id::MenuItemIndex, int32_t(0)),
                      reads(Id::MenuGroupCaption, QString()),
                      reads(Id::ArrowBackColor, int32_t(0x8000000F)),
                      reads(Id::BackColor, int32_t(0x80000010)),
                      reads(Id::MenuGroupFontColor, int32_t(0)),
                      reads(Id::MenuGroupFontName, QString()),
                      reads(Id::MenuGroupFontSize, 0.0f),
                      reads(Id::MenuItemFontBold, false),
                      reads(Id::BackgroundImage, PictureRef()),
                      reads(Id::ImageList, ObjectRef()),
                      fails(Id::MenuGroupIndex, 1, Error::InvalidPropertyValue)};
        // Setting the count leaves the open group at 0 and gives each new group exactly one blank
        // item. That is why item 1 can be opened at once in both the first and the last group.
        QTest::newRow("three groups on a fresh control")
            << Script{put(Id::MenuGroupCount, 3), reads(Id::MenuGroupIndex, int32_t(0))} +
                   select(1, 1) +
                   Script{reads(Id::MenuItemCount, int32_t(1)),
                          reads(Id::MenuGroupCaption, QString()),
                          reads(Id::MenuItemCaption, QString()),
                          reads(Id::MenuItemImage, PictureRef())} +
                   select(3, 1) +
                   Script{reads(Id::MenuItemCount, int32_t(1)),
                          reads(Id::MenuItemCaption, QString())};
        // With group 3 open, a count of 2 would leave the index pointing past the end. The control
        // moves it to 2, the new last group, instead of refusing the count.
        QTest::newRow("fewer groups lower the open group first") << Script{
            put(Id::MenuGroupCount, 3), put(Id::MenuGroupIndex, 3), put(Id::MenuGroupCount, 2),
            reads(Id::MenuGroupIndex, int32_t(2)), reads(Id::MenuGroupCount, int32_t(2))};
        // Changing the group count resets every group to one item, even when the count grows.
        // Group 1 goes from five items to one here; its first item keeps caption and image, and
        // the group keeps its caption and stays open. Item 1 is selected again before reading
        // because the item index was left at 2.
        QTest::newRow("more groups trim every group to its first item")
            << Script{put(Id::MenuGroupCount, 2)} + select(1, 0) +
                   Script{put(Id::MenuItemCount, 5),
                          put(Id::MenuItemIndex, 1),
                          put(Id::MenuItemCaption, "first"),
                          putRef(Id::MenuItemImage, icon()),
                          put(Id::MenuItemIndex, 2),
                          put(Id::MenuItemCaption, "second"),
                          put(Id::MenuGroupCaption, "Movies"),
                          put(Id::MenuGroupCount, 3),
                          reads(Id::MenuGroupIndex, int32_t(1)),
                          reads(Id::MenuItemCount, int32_t(1)),
                          reads(Id::MenuGroupCaption, "Movies")} +
                   select(1, 1) +
                   Script{reads(Id::MenuItemCaption, "first"), reads(Id::MenuItemImage, icon())} +
                   select(3, 1) +
                   Script{reads(Id::MenuItemCount, int32_t(1)),
                          reads(Id::MenuItemCaption, QString()),
                          reads(Id::MenuItemImage, PictureRef())};
        // Shared by several rows. It ends with group 1 open and item index 5, and the rows for the
        // index range and for an index beyond the items rely on that position.
        Script fiveItems = Script{put(Id::MenuGroupCount, 1), put(Id::MenuGroupIndex, 1),
                                  put(Id::MenuItemCount, 5)};
        for (int32_t item = 1; item <= 5; ++item)
            fiveItems += Script{put(Id::MenuItemIndex, item),
                                put(Id::MenuItemCaption, QStringLiteral("item %1").arg(item))};
        // Lowering the count really discards the items beyond it. After going from 5 to 3 and back
        // to 5, items 4 and 5 are blank rather than carrying their old captions, while items 1 to
        // 3 are untouched.
        QTest::newRow("items down to three and up to five")
            << fiveItems + Script{put(Id::MenuItemCount, 3),
                                  put(Id::MenuItemIndex, 3),
                                  reads(Id::MenuItemCaption, "item 3"),
                                  put(Id::MenuItemCount, 5),
                                  put(Id::MenuItemIndex, 4),
                                  reads(Id::MenuItemCaption, QString()),
                                  put(Id::MenuItemIndex, 5),
                                  reads(Id::MenuItemCaption, QString()),
                                  put(Id::MenuItemIndex, 1),
                                  reads(Id::MenuItemCaption, "item 1")};
        // Valid values run from 0 to the item count, so 6 and -1 are refused with five items, and
        // the index stays at 5. Index 0 opens a spare item that keeps its own caption without
        // adding to the count.
        QTest::newRow("item index range")
            << fiveItems + Script{fails(Id::MenuItemIndex, 6, Error::InvalidPropertyValue),
                                  fails(Id::MenuItemIndex, -1, Error::InvalidPropertyValue),
                                  reads(Id::MenuItemIndex, int32_t(5)),
                                  put(Id::MenuItemIndex, 0),
                                  put(Id::MenuItemCaption, "spare"),
                                  reads(Id::MenuItemCaption, "spare"),
                                  reads(Id::MenuItemCount, int32_t(5))};
        // Unlike the open group, the item index is not lowered along with its count: it stays at 5
        // while only 3 items remain. In that position reads give blank values and writes fail with
        // SubscriptOutOfRange. Raising the count to 5 makes the index valid again, onto a new
        // blank item.
        QTest::newRow("item index left beyond the items")
            << fiveItems + Script{put(Id::MenuItemCount, 3),
                                  reads(Id::MenuItemIndex, int32_t(5)),
                                  reads(Id::MenuItemCaption, QString()),
                                  reads(Id::MenuItemImage, PictureRef()),
                                  fails(Id::MenuItemCaption, "lost", Error::SubscriptOutOfRange),
                                  fails(Id::MenuItemImage, icon(), Error::SubscriptOutOfRange),
                                  put(Id::MenuItemCount, 5),
                                  reads(Id::MenuItemCaption, QString())};
        // With two groups, 0, 1 and 2 are valid. Returning to 0 closes the open group and is no
        // error.
        QTest::newRow("group index range")
            << Script{put(Id::MenuGroupCount, 2),
                      fails(Id::MenuGroupIndex, 3, Error::InvalidPropertyValue),
                      fails(Id::MenuGroupIndex, -1, Error::InvalidPropertyValue),
                      put(Id::MenuGroupIndex, 2),
                      put(Id::MenuGroupIndex, 0),
                      reads(Id::MenuGroupIndex, int32_t(0))};
        QTest::newRow("negative group count changes nothing")
            << Script{put(Id::MenuGroupCount, 2), put(Id::MenuGroupIndex, 1),
                      fails(Id::MenuGroupCount, -1, Error::InvalidPropertyValue),
                      reads(Id::MenuGroupCount, int32_t(2)), reads(Id::MenuGroupIndex, int32_t(1))};
        QTest::newRow("negative item count changes nothing")
            << fiveItems + Script{fails(Id::MenuItemCount, -1, Error::InvalidPropertyValue),
                                  reads(Id::MenuItemCount, int32_t(5))};
        // The spare group lies outside the count, so its caption survives a change from 0 to 1
        // group, and the new group 1 starts with a blank caption instead of taking it over.
        QTest::newRow("spare group keeps a caption")
            << Script{put(Id::MenuGroupCaption, "hidden"),
                      reads(Id::MenuGroupCaption, "hidden"),
                      put(Id::MenuGroupCount, 1),
                      put(Id::MenuGroupIndex, 1),
                      reads(Id::MenuGroupCaption, QString()),
                      put(Id::MenuGroupIndex, 0),
                      reads(Id::MenuGroupCaption, "hidden")};
        // A host may pass a flag as the integer -1 or as the text "True". Both must read back as a
        // real boolean.
        QTest::newRow("flags cross as -1") << Script{
            put(Id::MenuGroupFontBold, int32_t(-1)), reads(Id::MenuGroupFontBold, true),
            put(Id::MenuItemFontUnderline, "True"), reads(Id::MenuItemFontUnderline, true)};
        // The negative identifier works for both put and get. Reading the item font name back
        // empty shows that only the group font was written.
        QTest::newRow("-520 reaches MenuGroupFontName") << Script{
            put(-520, "Verdana"), reads(-520, "Verdana"), reads(Id::MenuItemFontName, QString())};
        // A line break inside the name and a name of 40 characters are both refused with
        // InvalidFontname. The item font keeps "Arial", and the group font, never set before,
        // stays empty.
        QTest::newRow("font name failing to apply keeps the old one") << Script{
            put(Id::MenuItemFontName, "Arial"),
            fails(Id::MenuItemFontName, "Arial\nBlack", Error::InvalidFontname),
            fails(Id::MenuGroupFontName, QString(40, QLatin1Char('x')), Error::InvalidFontname),
            reads(Id::MenuItemFontName, "Arial"), reads(Id::MenuGroupFontName, QString())};
        // The contrast to the row above: a name is not refused merely because no such font is
        // installed, and it reads back exactly as given.
        QTest::newRow("font not installed is taken")
            << Script{put(Id::MenuGroupFontName, "No Such Font Anywhere"),
                      reads(Id::MenuGroupFontName, "No Such Font Anywhere")};
        // An object that is no picture and a plain number give the same image error rather than a
        // type mismatch. An empty value put by reference is not an error: it clears the image,
        // which then reads as a null picture.
        QTest::newRow("anything but a picture is an invalid image")
            << Script{fails(Id::BackgroundImage, ObjectRef(std::make_shared<PlainObject>()),
                            Error::InvalidImage),
                      fails(Id::BackgroundImage, 7, Error::InvalidImage),
                      putRef(Id::BackgroundImage, icon()),
                      reads(Id::BackgroundImage, icon()),
                      putRef(Id::BackgroundImage, DispatchValue()),
                      reads(Id::BackgroundImage, PictureRef())};
    }
    // Runs the script against the control. The check macros return from the function when they
    // fail, so the first bad step ends the row and later steps never run on a state already wrong.
    void scriptsGiveTheStateExpected()
    {
        QFETCH(Script, script);
        for (qsizetype i = 0; i < script.size(); ++i) {
            const Step& step = script[i];
            // Numbered from 1, so a message of "step 3" means the third entry of the script as
            // written, counting the steps that select adds.
            const QByteArray where = QByteArray("step ") + QByteArray::number(i + 1);
            switch (step.kind) {
            case Step::Put:
                QVERIFY2(m_host.put(step.id, step.value), where);
                break;
            case Step::PutRef:
                QVERIFY2(m_host.putRef(step.id, step.value), where);
                break;
            case Step::Fails: {
                // Pictures are put by reference, as a working put of a picture would be, so that
                // the refusal comes from the property and not from the wrong kind of call.
                const ComStatus status = step.value.type() == DispatchValue::Type::Picture
                                             ? m_host.putRef(step.id, step.value)
                                             : m_host.put(step.id, step.value);
                QVERIFY2(!status, where);
                QCOMPARE(status.error(), lanebarError(step.error));
                break;
            }
            case Step::Reads: {
                const DispatchValue value = m_host.get(step.id);
                // Objects and pictures may have no text form; the fallback keeps the failure
                // message readable in that case.
                QVERIFY2(value == step.value,
                         where + ": read " + value.toString().value_or("<object>").toUtf8());
                break;
            }
            }
        }
    }

    // Both ends of the range are included: 1 and 12 are accepted, 0.5 and 12.5 are refused. The
    // same sizes are tried on the group font and on the item font.
    void fontSizesFromOneToTwelve_data()
    {
        QTest::addColumn<int32_t>("id");
        QTest::addColumn<float>("points");
        QTest::addColumn<bool>("accepted");
        for (const auto& [id, name] :
             {std::pair(Id::MenuGroupFontSize, "group"), std::pair(Id::MenuItemFontSize, "item")}) {
            for (float points : {0.5f, 1.0f, 12.0f, 12.5f, 9.0f}) {
                QTest::addRow("%s %g", name, double(points))
                    << id << points << (points >= 1 && points <= 12);
            }
            // NaN needs a row of its own, since every ordered comparison with it is false. A check
            // that refuses only sizes below 1 or above 12 would let it through.
            QTest::addRow("%s NaN", name) << id << std::nanf("") << false;
        }
    }
    void fontSizesFromOneToTwelve()
    {
        QFETCH(int32_t, id);
        QFETCH(float, points);
        QFETCH(bool, accepted);
        const ComStatus status = m_host.put(id, points);
        QCOMPARE(bool(status), accepted);
        if (accepted) {
            QCOMPARE(m_host.get(id), DispatchValue(points));
            // The order matters: the bar is redrawn first and the change reported after, once
            // each.
            QCOMPARE(m_host.log->entries, (QStringList{"redraw", "report " + propertyName(id)}));
        } else {
            QCOMPARE(status.error(), lanebarError(Error::InvalidPropertyValue));
            // The fresh size of 0 remains, although 0 itself lies outside the range a host may
            // set. Nothing is drawn or reported for a refused size.
            QCOMPARE(m_host.get(id), DispatchValue(0.0f));
            QVERIFY(m_host.log->entries.isEmpty());
        }
    }

    void settersStoreRedrawAndReport_data()
    {
        QTest::addColumn<int32_t>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<DispatchValue>("value");
        // The property name serves twice: as the name of the row and as the name expected in the
        // change report.
        auto row = [](int32_t id, const char* name, DispatchValue value) {
            QTest::newRow(name) << id << QString::fromLatin1(name) << value;
        };
        row(Id::BackgroundImage, "BackgroundImage", icon());
        row(Id::ArrowBackColor, "ArrowBackColor", int32_t(0x00FF00));
        row(Id::BackColor, "BackColor", int32_t(0xFFFFFF));
        row(Id::MenuItemFontColor, "MenuItemFontColor", int32_t(0x808080));
        row(Id::MenuItemFontBold, "MenuItemFontBold", true);
        row(Id::MenuItemFontItalic, "MenuItemFontItalic", true);
        row(Id::MenuItemFontName, "MenuItemFontName", "Arial");
        row(Id::MenuItemFontSize, "MenuItemFontSize", 8.0f);
        row(Id::MenuItemFontUnderline, "MenuItemFontUnderline", true);
        row(Id::MenuGroupFontColor, "MenuGroupFontColor", int32_t(0x0000FF));
        row(Id::MenuGroupFontBold, "MenuGroupFontBold", true);
        row(Id::MenuGroupFontItalic, "MenuGroupFontItalic", true);
        row(Id::MenuGroupFontName, "MenuGroupFontName", "Arial");
        row(Id::MenuGroupFontSize, "MenuGroupFontSize", 9.0f);
        row(Id::MenuGroupFontUnderline, "MenuGroupFontUnderline", true);
        row(Id::ToolTipText, "ToolTipText", "Filter by medium");
        // The trailing space is part of the value and has to come back unchanged.
        row(Id::MenuGroupCaption, "MenuGroupCaption", "Media Filter ");
        row(Id::MenuGroupColor, "MenuGroupColor", int32_t(0x8000000F));
        row(Id::MenuGroupHoverColor, "MenuGroupHoverColor", int32_t(0x80000010));
        // Index 0 is already the current value on a fresh control. The put must still redraw and
        // report, so the setters do not skip a value that is unchanged.
        row(Id::MenuGroupIndex, "MenuGroupIndex", int32_t(0));
        row(Id::MenuItemIndex, "MenuItemIndex", int32_t(0));
        row(Id::MenuItemCount, "MenuItemCount", int32_t(2));
        // No group is open here, so the caption and the image below land in the spare item, which
        // accepts them without any count being set.
        row(Id::MenuItemCaption, "MenuItemCaption", "spare item");
        row(Id::MenuItemImage, "MenuItemImage", icon());
    }
    // Exact comparison of the whole log catches a second redraw or an extra report as well as a
    // missing one.
    void settersStoreRedrawAndReport()
    {
        QFETCH(int32_t, id);
        QFETCH(QString, name);
        QFETCH(DispatchValue, value);
        QVERIFY(value.type() == DispatchValue::Type::Picture ? m_host.putRef(id, value)
                                                             : m_host.put(id, value));
        QCOMPARE(m_host.get(id), value);
        QCOMPARE(m_host.log->entries, (QStringList{"redraw", "report " + name}));
    }

    // The surface cannot show a picture without an image: refused with 1002
    // whichever way it comes, and the picture shown before stays.
    void pictureWithoutAnImageIsAnInvalidImage_data()
    {
        QTest::addColumn<bool>("direct");
        QTest::newRow("dual interface") << true;
        QTest::newRow("dispatch") << false;
    }
    void pictureWithoutAnImageIsAnInvalidImage()
    {
        QFETCH(bool, direct);
        QVERIFY(m_host.putRef(Id::BackgroundImage, icon()));
        // The valid picture put above has already logged a redraw and a report. Without clearing
        // them the check for an empty log at the end would fail.
        m_host.log->entries.clear();
        // This is a picture whose image is null, which is refused, unlike the empty value that
        // clears the property.
        const PictureRef empty = Picture::fromImage(QImage());
        const auto bar = platform::com::queryInterface<LanebarLib::ILanebar>(m_host.object);
        const ComStatus status =
            direct ? bar->setBackgroundImage(empty) : m_host.putRef(Id::BackgroundImage, empty);
        QVERIFY(!status);
        QCOMPARE(status.error(), lanebarError(Error::InvalidImage));
        QCOMPARE(m_host.get(Id::BackgroundImage), DispatchValue(icon()));
        QVERIFY(m_host.log->entries.isEmpty());
    }

    // The control accepts an object that answers no interface at all and hands back the same
    // instance, whether it was set by value or by reference.
    void imageListIsKeptAsTheVerySameObject()
    {
        const auto imageList = std::make_shared<PlainObject>();
        QVERIFY(m_host.putRef(Id::ImageList, ObjectRef(imageList)));
        QCOMPARE(m_host.get(Id::ImageList).toObject().value(), ObjectRef(imageList));
        QVERIFY(m_host.put(Id::ImageList, ObjectRef(imageList)));
        QCOMPARE(m_host.get(Id::ImageList).toObject().value().get(), imageList.get());
        // Nothing shows it, so nothing is redrawn.
        QCOMPARE(m_host.log->entries, (QStringList{"report ImageList", "report ImageList"}));
    }

    // The rows cover growth from nothing, a count of zero, a lower count that leaves the open
    // group valid, and one that forces the open group down first.
    void menuGroupCountRunsItsStepsInOrder_data()
    {
        QTest::addColumn<int32_t>("groupsBefore");
        QTest::addColumn<int32_t>("openBefore");
        QTest::addColumn<int32_t>("count");
        QTest::newRow("fresh control, 3 groups") << 0 << 0 << 3;
        QTest::newRow("fresh control, 0 groups") << 0 << 0 << 0;
        QTest::newRow("2 of 5 groups, group 1 open") << 5 << 1 << 2;
        QTest::newRow("2 of 3 groups, group 3 open") << 3 << 3 << 2;
    }
    void menuGroupCountRunsItsStepsInOrder()
    {
        QFETCH(int32_t, groupsBefore);
        QFETCH(int32_t, openBefore);
        QFETCH(int32_t, count);
        QVERIFY(m_host.put(Id::MenuGroupCount, groupsBefore));
        QVERIFY(m_host.put(Id::MenuGroupIndex, openBefore));
        m_host.log->entries.clear();

        QVERIFY(m_host.put(Id::MenuGroupCount, count));

        QStringList expected;
        // The extra step comes only if the open group would fall outside the new count. Going to 2
        // groups with group 3 open needs it; with group 1 open it is skipped.
        const bool lowered = count < openBefore;
        if (lowered)
            expected << "redraw"
                     << "report MenuGroupIndex";
        // Each group is opened in turn and its item count set, and each of the two puts redraws
        // and reports. This pass is what trims every group to one item.
        for (int32_t group = 1; group <= count; ++group)
            expected << "redraw"
                     << "report MenuGroupIndex"
                     << "redraw"
                     << "report MenuItemCount";
        // After the pass the group that was open is opened again, and only then is the count
        // itself reported, so a host hears of the new count last.
        expected << "redraw"
                 << "report MenuGroupIndex"
                 << "redraw"
                 << "report MenuGroupCount";
        QCOMPARE(m_host.log->entries, expected);
        // Two redraws for each group, two at the end, and one more if the index was lowered. For 2
        // of 3 groups with group 3 open that is 2 * 2 + 2 + 1 = 7; for 0 groups on a fresh control
        // it is 2.
        QCOMPARE(m_host.log->entries.count("redraw"), 2 * count + 2 + (lowered ? 1 : 0));
        QCOMPARE(m_host.get(Id::MenuGroupIndex), DispatchValue(std::min(openBefore, count)));
    }

    // The last column is the number of redraws allowed in spite of the failure. A report is never
    // allowed, since the value did not change.
    void failedSettersChangeNothingAndReportNothing_data()
    {
        QTest::addColumn<int32_t>("id");
        QTest::addColumn<DispatchValue>("value");
        QTest::addColumn<int32_t>("error");
        QTest::addColumn<int>("redraws");
        QTest::newRow("group index")
            << Id::MenuGroupIndex << DispatchValue(1) << Error::InvalidPropertyValue << 0;
        QTest::newRow("negative group count")
            << Id::MenuGroupCount << DispatchValue(-2) << Error::InvalidPropertyValue << 0;
        // The bar is drawn again in the old name.
        QTest::newRow("font name")
            << Id::MenuGroupFontName << DispatchValue("a\tb") << Error::InvalidFontname << 1;
        // Text given for an image yields the control's image error, not a type mismatch from the
        // dispatch layer.
        QTest::newRow("background image")
            << Id::BackgroundImage << DispatchValue("c:\\x.bmp") << Error::InvalidImage << 0;
    }
    void failedSettersChangeNothingAndReportNothing()
    {
        QFETCH(int32_t, id);
        QFETCH(DispatchValue, value);
        QFETCH(int32_t, error);
        QFETCH(int, redraws);
        const DispatchValue before = m_host.get(id);
        const ComStatus status = m_host.put(id, value);
        QVERIFY(!status);
        QCOMPARE(status.error(), lanebarError(error));
        QCOMPARE(m_host.get(id), before);
        // Builds a list of that many "redraw" entries, so a count of 0 demands an empty log and
        // any report makes the comparison fail.
        QCOMPARE(m_host.log->entries, QStringList(redraws, QStringLiteral("redraw")));
    }

    // A count the bar cannot hold is refused before anything changes, so that
    // no host can make the control allocate without bound.
    void countsBeyondWhatTheBarHoldsAreRefused_data()
    {
        QTest::addColumn<int32_t>("id");
        QTest::addColumn<int32_t>("count");
        QTest::addColumn<bool>("accepted");
        const int32_t largest = std::numeric_limits<int32_t>::max();
        // The bar below holds 3 groups and 1 + 5 + 1 items; it holds at most
        // 65536 groups and items together.
        QTest::newRow("item count 2147483647") << Id::MenuItemCount << largest << false;
        QTest::newRow("group count 2147483647") << Id::MenuGroupCount << largest << false;
        // Only the open group 2 changes: 3 groups + 1 + 65531 + 1 items = 65536, exactly the
        // limit. One item more gives 65537 and is refused.
        QTest::newRow("items filling the bar") << Id::MenuItemCount << 65531 << true;
        QTest::newRow("one item more") << Id::MenuItemCount << 65532 << false;
        // Each group brings one item with it, so 32769 groups need 65538 places. 32768 groups
        // would fill the 65536 exactly.
        QTest::newRow("groups of one item, one more than fit")
            << Id::MenuGroupCount << 32769 << false;
    }
    void countsBeyondWhatTheBarHoldsAreRefused()
    {
        QFETCH(int32_t, id);
        QFETCH(int32_t, count);
        QFETCH(bool, accepted);
        // This order builds the shape the rows count on. Setting the group count gives each group
        // one item, then group 2 alone is raised to five. Item 4 gets a caption so that a refused
        // count which had already trimmed the items would show up in the comparison below.
        QVERIFY(m_host.put(Id::MenuGroupCount, 3));
        QVERIFY(m_host.put(Id::MenuGroupIndex, 2));
        QVERIFY(m_host.put(Id::MenuItemCount, 5));
        QVERIFY(m_host.put(Id::MenuItemIndex, 4));
        QVERIFY(m_host.put(Id::MenuItemCaption, "fourth"));
        const QList<int32_t> shape{Id::MenuGroupCount, Id::MenuGroupIndex, Id::MenuItemCount,
                                   Id::MenuItemIndex, Id::MenuItemCaption};
        QList<DispatchValue> before;
        for (int32_t property : shape)
            before << m_host.get(property);
        m_host.log->entries.clear();

        const ComStatus status = m_host.put(id, count);

        QCOMPARE(bool(status), accepted);
        if (accepted) {
            QCOMPARE(m_host.get(id), DispatchValue(count));
            // An accepted count does change the bar and the log, so the checks for an unchanged
            // state apply only to refused ones.
            return;
        }
        QCOMPARE(status.error(), lanebarError(Error::InvalidPropertyValue));
        QList<DispatchValue> after;
        for (int32_t property : shape)
            after << m_host.get(property);
        QCOMPARE(after, before);
        QVERIFY(m_host.log->entries.isEmpty());
    }

    // These errors come from the call itself, before any rule of a property applies, and so carry
    // the general dispatch numbers instead of the control's own.
    void dispatchRefusesWhatTheInterfaceLacks_data()
    {
        QTest::addColumn<int32_t>("id");
        QTest::addColumn<int>("kind");
        QTest::addColumn<DispatchValue>("value");
        QTest::addColumn<int32_t>("error");
        using Invoke = platform::com::IDispatch::Invoke;
        QTest::newRow("unknown identifier") << 0x68030019 << int(Invoke::PropertyGet)
                                            << DispatchValue() << ComError::kMemberNotFound;
        QTest::newRow("text for a count") << Id::MenuGroupCount << int(Invoke::PropertyPut)
                                          << DispatchValue("three") << ComError::kTypeMismatch;
        QTest::newRow("object for a colour") << Id::BackColor << int(Invoke::PropertyPut)
                                             << DispatchValue(icon()) << ComError::kTypeMismatch;
        // A put by reference is meant for objects and pictures. A number sent that way is refused
        // as a wrong argument even though MenuItemIndex takes numbers by an ordinary put.
        QTest::newRow("reference for a number") << Id::MenuItemIndex << int(Invoke::PropertyPutRef)
                                                << DispatchValue(1) << ComError::kWrongArguments;
        QTest::newRow("About takes no value") << Id::About << int(Invoke::PropertyPut)
                                              << DispatchValue(1) << ComError::kWrongArguments;
    }
    void dispatchRefusesWhatTheInterfaceLacks()
    {
        QFETCH(int32_t, id);
        QFETCH(int, kind);
        QFETCH(DispatchValue, value);
        QFETCH(int32_t, error);
        DispatchValue result;
        const auto invoke = platform::com::IDispatch::Invoke(kind);
        // A get carries no arguments, so it passes an empty list; the other kinds pass the one
        // value.
        const ComStatus status =
            invoke == platform::com::IDispatch::Invoke::PropertyGet
                ? m_host.dispatch->invoke(id, invoke, {}, result)
                : m_host.dispatch->invoke(id, invoke, std::span(&value, 1), result);
        QVERIFY(!status);
        QCOMPARE(status.error().number(), error);
        // Even a general dispatch error names the control as its source, so a host can tell where
        // it came from.
        QCOMPARE(status.error().source(), QString::fromLatin1(LanebarLib::kErrorSource));
        QVERIFY(m_host.log->entries.isEmpty());
    }

    // State written through one route is read through the other, in both directions. A refusal
    // through the direct interface also carries the same error that dispatch gives.
    void dualInterfaceAndDispatchShareTheState()
    {
        const auto bar = platform::com::queryInterface<LanebarLib::ILanebar>(m_host.object);
        QVERIFY(bar);
        QVERIFY(bar->setMenuGroupCount(2));
        QCOMPARE(m_host.get(Id::MenuGroupCount), DispatchValue(2));
        QVERIFY(m_host.put(Id::MenuGroupIndex, 2));
        QCOMPARE(bar->MenuGroupIndex(), 2);
        const ComStatus refused = bar->setMenuGroupIndex(3);
        QVERIFY(!refused);
        QCOMPARE(refused.error(), lanebarError(Error::InvalidPropertyValue));
    }

    // The text must reach the child widget that covers the control, since that is the one under
    // the mouse pointer.
    void toolTipTextIsTheSurfaceTooltip()
    {
        QVERIFY(m_host.put(Id::ToolTipText, "Pick a medium"));
        const auto* surface = m_host.control->widget()->findChild<QWidget*>("picMenu");
        QVERIFY(surface);
        QCOMPARE(surface->toolTip(), QStringLiteral("Pick a medium"));
    }

    void controlIsMadeInItsDesignShape()
    {
        QWidget* widget = m_host.control->widget();
        // There are 1440 twips to an inch, so at the 96 dpi set in initTestCase one pixel is 15
        // twips and the control measures 111 by 298 pixels.
        QCOMPARE(widget->size(), platform::Twips::toPixels(QSize(1665, 4470)));
        QCOMPARE(widget->findChild<QWidget*>("picMenu")->geometry(), widget->rect());
        const auto* checkState = widget->findChild<QTimer*>("timCheckState");
        const auto* arrows = widget->findChild<QTimer*>("timArrows");
        QVERIFY(checkState && arrows);
        QCOMPARE(checkState->interval(), 100);
        QCOMPARE(arrows->interval(), 300);
        // Both timers exist from the start with their intervals set, but a control just made runs
        // neither of them.
        QVERIFY(!checkState->isActive() && !arrows->isActive());
        for (const char* holder : {"picUpRaised", "picDownRaised", "picUpSunken", "picDownSunken"})
            QVERIFY2(widget->findChild<QWidget*>(holder), holder);
    }

    void propertiesByName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("id");
        QTest::newRow("as published") << "MenuGroupCaption" << Id::MenuGroupCaption;
        QTest::newRow("in lower case") << "menugroupfontname" << Id::MenuGroupFontName;
        QTest::newRow("a method") << "ABOUT" << Id::About;
        // An identifier of 0 marks a name that must not be found; the test branches on it.
        QTest::newRow("unknown") << "MenuGroupColour" << 0;
    }
    void propertiesByName()
    {
        QFETCH(QString, name);
        QFETCH(int, id);
        platform::com::DispatchByName byName(m_host.dispatch);
        // Starts at a value no row expects, so the comparison also proves that the lookup wrote
        // its result, including the 0 for an unknown name.
        platform::com::DispId found = -1;
        const ComStatus status = m_host.dispatch->idOfName(name, found);
        QCOMPARE(found, id);
        if (id == 0) {
            QCOMPARE(status.error().number(), ComError::kMemberNotFound);
            QVERIFY(status.error().description().contains(name));
            QCOMPARE(byName.put(name, 1).error().number(), ComError::kMemberNotFound);
            return;
        }
        QVERIFY(status);
        // About is a method: its name resolves, but it holds no value to put and read back.
        if (id == Id::About)
            return;
        // This text suits both remaining rows, as a caption and as a font name.
        QVERIFY(byName.put(name, "Arial Narrow"));
        QCOMPARE(m_host.get(id), DispatchValue("Arial Narrow"));
        QCOMPARE(byName.value(name), DispatchValue("Arial Narrow"));
    }

    // The class identifier is passed in upper case to show that its lookup ignores case. The
    // second control is a separate instance and has its own default colours.
    void createdByClassIdentifierToo()
    {
        LanebarHost other;
        QVERIFY(other.create(QString::fromLatin1(LanebarLib::kClassId).toUpper()));
        QVERIFY(other.object != m_host.object);
        QCOMPARE(other.get(Id::BackColor), DispatchValue(int32_t(0x80000010)));
    }

    // Checks first when the library agrees to be unloaded, then that registering and unregistering
    // act on whichever registry location is set at that moment.
    void entryPointsServeTheRegistryInEffect()
    {
        const QString library =
            QDir(qEnvironmentVariable("REELHAUS_APP_DIR")).filePath("liblanebar.so");
        QLibrary server(library);
        QVERIFY(server.load());
        using Entry = platform::com::server::CanUnloadNowFn;
        const auto canUnloadNow =
            reinterpret_cast<Entry>(server.resolve(platform::com::server::kCanUnloadNow));
        QVERIFY(canUnloadNow);
        // The control made by init is still alive, so the library must refuse to be unloaded.
        QCOMPARE(canUnloadNow(), platform::com::server::kFalse);
        // Replacing the host releases the last control, after which the library must agree. A
        // reference kept anywhere else would keep the answer at kFalse.
        m_host = LanebarHost();
        QCOMPARE(canUnloadNow(), platform::com::server::kOk);

        QTemporaryDir other;
        const QString otherRegistry = other.filePath("components.json");
        // From here on registration goes to a second, empty registry, so what is found below can
        // only have been put there by this call.
        platform::com::ComponentRegistry::setLocation(otherRegistry);
        QVERIFY(platform::com::ComponentRegistry::registerServer(library));
        platform::com::ComponentClass entry;
        QVERIFY(platform::com::ComponentRegistry::findClass(LanebarLib::kProgId, entry));
        QCOMPARE(entry.libraryPath, QFileInfo(library).absoluteFilePath());
        // Registering the one library also registers these further classes, and each of them must
        // lead back to the same absolute path.
        for (const char* page : {LanebarLib::kMenugroupsClassId, LanebarLib::kSettingsClassId}) {
            QVERIFY(platform::com::ComponentRegistry::findClass(page, entry));
            QCOMPARE(entry.libraryPath, QFileInfo(library).absoluteFilePath());
        }
        QVERIFY(platform::com::ComponentRegistry::unregisterServer(library));
        // Unregistering has to remove the control and the other classes alike, whether looked up
        // by class identifier or by program identifier.
        QVERIFY(!platform::com::ComponentRegistry::findClass(LanebarLib::kClassId, entry));
        QVERIFY(!platform::com::ComponentRegistry::findClass(LanebarLib::kSettingsProgId, entry));
        // Points back to the registry filled in initTestCase. Otherwise init would look for the
        // control in the second one, whose directory is removed when this function returns.
        platform::com::ComponentRegistry::setLocation(
            m_registry.filePath(QStringLiteral("components.json")));
    }

private:
    // Serves only the font size test, so it tells just two identifiers apart: anything other than
    // the group size is named as the item size.
    static QString propertyName(int32_t id)
    {
        return id == Id::MenuGroupFontSize ? QStringLiteral("MenuGroupFontSize")
                                           : QStringLiteral("MenuItemFontSize");
    }

    // Declared before the host, so it is destroyed after it, and the registry directory outlives
    // the last control.
    QTemporaryDir m_registry;
    LanebarHost m_host;
};

// The control is a widget, so the test needs the full QApplication that this macro creates. The
// include below it brings in the meta object code for a class declared in a source file.
QTEST_MAIN(LanebarPropertiesTest)
#include "tst_lanebarproperties.moc"
