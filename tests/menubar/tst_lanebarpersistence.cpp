// The Lanebar kept with its host form: what a save stores, what a load makes
// of a stored instance, and what it makes of damaged ones.

#include "LanebarHost.h"
#include "menubar/control/Lanebar.h"
#include "menubar/control/LanebarEntryNames.h"
#include "menubar/control/LanebarPersistence.h"
#include "menubar/control/LanebarSurface.h"
#include "platform/FormFile.h"
#include "platform/FormFileError.h"
#include "platform/IPersistPropertyBag.h"
#include "platform/PictureData.h"

#include <functional>
#include <QApplication>
#include <QTest>

using lanebar::Lanebar;
using lanebar::LanebarState;
using platform::FormFile;
using platform::PropertyBag;
using platform::PropertyEntry;
using platform::com::DispatchValue;
using platform::com::Picture;
using platform::com::PictureRef;
namespace Id = LanebarLib::DispId;

namespace {

// The top bit set marks these as system colours, which name an entry of the desktop's palette
// instead of holding red, green and blue. They are written out here so that the defaults are
// compared with fixed numbers and not with the control's own constants.
constexpr uint32_t kButtonFace = 0x8000000F;
constexpr uint32_t kButtonShadow = 0x80000010;

// Red grows with x, green with y and alpha falls with x, so a picture that comes back mirrored,
// turned or without its transparency compares unequal. The blue value tells one picture from
// another. With a side of 24 the last column has red 23 * 255 / 24 = 244 and alpha 232. A side
// above 256 would drive alpha below zero.
QImage gradient(int side, int blue)
{
    QImage image(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, qRgba(x * 255 / side, y * 255 / side, blue, 255 - x));
    }
    return image;
}

PictureRef bitmap(int blue)
{
    return Picture::fromImage(gradient(24, blue));
}

// Holds 16 and 32 pixel versions, so that a store keeping just one of them shows up in
// comparePictures. QPixmap needs the application object, so this may be called from running tests
// but not from a static initializer.
PictureRef twoSizeIcon(int blue)
{
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(gradient(16, blue)));
    icon.addPixmap(QPixmap::fromImage(gradient(32, blue)));
    return Picture::fromIcon(icon);
}

// A control placed in a test host, with its site's change reports and its
// redraws logged.
struct PlacedBar
{
    // The tool tip is put into the log before the site is handed over, so the bar never sees a
    // site without its text. A tool tip that isn't empty makes a save write a ToolTipText entry;
    // tests that list the stored names without it pass an empty QString.
    PlacedBar(QString containerToolTip = QStringLiteral("Filter by medium"))
    {
        log->containerToolTip = std::move(containerToolTip);
        bar.setControlSite(log);
        QObject::connect(&bar, &Lanebar::redrawn, log.get(), &HostLog::recordRedraw);
    }

    Lanebar bar;
    std::shared_ptr<HostLog> log = std::make_shared<HostLog>();
};

// A designer's bar: three groups, items with pictures of both kinds, every
// look changed from its default.
void design(Lanebar& bar)
{
    QVERIFY(bar.setMenuGroupCount(3));
    // The dash outside ASCII and the trailing space must both survive the JSON text; a load that
    // trimmed captions would fail on the second one.
    const QStringList captions{"Media", QString::fromUtf8("Genres – all "), "Lent"};
    // The group in the middle has no items, so a stored count of 0 lies between two groups with
    // items. The lists count from 0 and the groups from 1, hence the index group - 1.
    const QList<int32_t> itemCounts{3, 0, 2};
    for (int32_t group = 1; group <= 3; ++group) {
        // The caption and item count setters take no group number and act on the current group, so
        // the index has to be set first. The item index below plays the same part for the item's
        // caption and picture.
        QVERIFY(bar.setMenuGroupIndex(group));
        QVERIFY(bar.setMenuGroupCaption(captions[group - 1]));
        QVERIFY(bar.setMenuItemCount(itemCounts[group - 1]));
        for (int32_t item = 1; item <= itemCounts[group - 1]; ++item) {
            QVERIFY(bar.setMenuItemIndex(item));
            QVERIFY(bar.setMenuItemCaption(QStringLiteral("Item %1.%2").arg(group).arg(item)));
            // Odd items get an icon and even ones a bitmap, so both kinds of picture are stored.
            // Item 3.1, for example, has an icon with blue 3 * 40 = 120, and item 1.2 a bitmap
            // with blue 2 * 50 = 100.
            QVERIFY(bar.setMenuItemImage(item % 2 ? twoSizeIcon(group * 40) : bitmap(item * 50)));
        }
    }
    // Moves the current group back from 3, where the loop left it, to 2, so the stored index is
    // neither the first nor the last group.
    QVERIFY(bar.setMenuGroupIndex(2));
    QVERIFY(bar.setMenuGroupColor(0x336699));
    // A system colour among plain ones: its top bit is set, so it would be negative as a signed
    // 32-bit number and has to come back from the form file as the same unsigned value.
    QVERIFY(bar.setMenuGroupHoverColor(0x80000005));
    QVERIFY(bar.setMenuGroupFontBold(true));
    QVERIFY(bar.setMenuGroupFontItalic(true));
    QVERIFY(bar.setMenuGroupFontName("DejaVu Sans"));
    QVERIFY(bar.setMenuGroupFontSize(10.5f));
    QVERIFY(bar.setMenuGroupFontUnderline(true));
    QVERIFY(bar.setMenuGroupFontColor(0x0000FF));
    QVERIFY(bar.setMenuItemFontBold(true));
    QVERIFY(bar.setMenuItemFontItalic(true));
    QVERIFY(bar.setMenuItemFontName("DejaVu Serif"));
    QVERIFY(bar.setMenuItemFontSize(12.0f));
    QVERIFY(bar.setMenuItemFontUnderline(true));
    QVERIFY(bar.setMenuItemFontColor(0x00FF00));
    QVERIFY(bar.setArrowBackColor(0x123456));
    QVERIFY(bar.setBackColor(0xFFFFFF));
    QVERIFY(bar.setBackgroundImage(bitmap(200)));
}

// QVERIFY and QCOMPARE leave just the function they stand in, so a failure in a helper such as
// this marks the test as failed but lets the caller run on. They expand to a plain return, which
// is why the helpers using them return void.
void comparePictures(const PictureRef& actual, const PictureRef& expected)
{
    // Presence is settled first: past this line both pictures are there or both are missing, so
    // testing expected alone is enough before either one is dereferenced.
    QCOMPARE(bool(actual), bool(expected));
    if (!expected)
        return;
    QCOMPARE(actual->kind(), expected->kind());
    // QImage takes two images of different pixel formats as unequal. Converting both to one format
    // leaves the pixels as the thing compared, whatever format the decoding chose.
    QCOMPARE(actual->image().convertToFormat(QImage::Format_ARGB32),
             expected->image().convertToFormat(QImage::Format_ARGB32));
    // An icon of 16 and 32 pixels that came back with a single size could still give an equal
    // image, so the sizes are compared as well.
    QCOMPARE(actual->icon().availableSizes(), expected->icon().availableSizes());
}

// Every stored field; the index of the current item, the scroll state and the
// image list are not stored.
void compareStoredFields(const LanebarState& actual, const LanebarState& expected)
{
    // Has to come before the loop over the groups. That loop runs to the expected count and
    // indexes the actual table with it; a mismatch returns here instead of reading past the end.
    QCOMPARE(actual.MenuGroupCount(), expected.MenuGroupCount());
    QCOMPARE(actual.MenuGroupIndex, expected.MenuGroupIndex);
    QCOMPARE(actual.MenuGroupColor, expected.MenuGroupColor);
    QCOMPARE(actual.MenuGroupHoverColor, expected.MenuGroupHoverColor);
    QCOMPARE(actual.MenuGroupFontBold, expected.MenuGroupFontBold);
    QCOMPARE(actual.MenuGroupFontItalic, expected.MenuGroupFontItalic);
    QCOMPARE(actual.MenuGroupFontName, expected.MenuGroupFontName);
    QCOMPARE(actual.MenuGroupFontSize, expected.MenuGroupFontSize);
    QCOMPARE(actual.MenuGroupFontUnderline, expected.MenuGroupFontUnderline);
    QCOMPARE(actual.MenuGroupFontColor, expected.MenuGroupFontColor);
    QCOMPARE(actual.MenuItemFontBold, expected.MenuItemFontBold);
    QCOMPARE(actual.MenuItemFontItalic, expected.MenuItemFontItalic);
    QCOMPARE(actual.MenuItemFontName, expected.MenuItemFontName);
    QCOMPARE(actual.MenuItemFontSize, expected.MenuItemFontSize);
    QCOMPARE(actual.MenuItemFontUnderline, expected.MenuItemFontUnderline);
    QCOMPARE(actual.MenuItemFontColor, expected.MenuItemFontColor);
    QCOMPARE(actual.ArrowBackColor, expected.ArrowBackColor);
    QCOMPARE(actual.BackColor, expected.BackColor);
    comparePictures(actual.BackgroundImage, expected.BackgroundImage);
    // Groups and items are numbered from 1, and slot 0 of each table is not a real entry. The item
    // counts are compared before the inner loop for the same reason as the group counts above.
    for (int32_t group = 1; group <= expected.MenuGroupCount(); ++group) {
        const lanebar::MenuGroup& got = actual.Groups[std::size_t(group)];
        const lanebar::MenuGroup& want = expected.Groups[std::size_t(group)];
        QCOMPARE(got.Caption, want.Caption);
        QCOMPARE(got.ItemCount(), want.ItemCount());
        for (int32_t item = 1; item <= want.ItemCount(); ++item) {
            QCOMPARE(got.Items[std::size_t(item)].Caption, want.Items[std::size_t(item)].Caption);
            comparePictures(got.Items[std::size_t(item)].Picture,
                            want.Items[std::size_t(item)].Picture);
        }
    }
    // Slot 0 must stay blank after a load; a caption or an item in it would mean that an entry was
    // read with an index one too low.
    QVERIFY(actual.Groups[0].Caption.isEmpty());
    QCOMPARE(actual.Groups[0].ItemCount(), 0);
}

// A newly placed instance, the reference for "every other field at its default".
const LanebarState& newInstance()
{
    // Built on the first call and then shared. The lambda returns the state by value, so the copy
    // outlives the local bar. The first call must come after the application exists, since the bar
    // is a widget.
    static const LanebarState state = [] {
        Lanebar bar;
        bar.InitProperties();
        return bar.state();
    }();
    return state;
}

// Keeps the order of the bag, so comparing the result with a list checks the order of the entries
// as well as which ones are there.
QStringList names(const QList<PropertyEntry>& entries)
{
    QStringList result;
    for (const PropertyEntry& entry : entries)
        result << entry.name;
    return result;
}

// Puts entries into a bag directly, without a bar's WriteProperties, so a test can load values
// such as a group index of -2 or leave out whatever it likes.
PropertyBag bagOf(const QList<PropertyEntry>& entries)
{
    PropertyBag bag;
    for (const PropertyEntry& entry : entries)
        bag.restoreControlEntry(entry.name, entry.value);
    return bag;
}

PropertyBag saved(const Lanebar& bar)
{
    PropertyBag bag;
    bar.WriteProperties(bag);
    return bag;
}

// Saves through a real form file, as the host does, and loads into a new bar.
void saveAndLoad(const Lanebar& from, Lanebar& into)
{
    // Going through toJson and fromJson matters: numbers, colours and pictures are turned into
    // text and back, which handing the bag straight to the second bar would not exercise.
    FormFile form;
    form.instances().append({"Lanebar1", LanebarLib::kProgId, saved(from)});
    FormFile stored = FormFile::fromJson(form.toJson());
    // What a bar has saved itself must be read without complaint. On a failure the helper returns
    // before loading, and the caller's comparison then runs against a bar that was never filled.
    QVERIFY(stored.warnings().isEmpty());
    into.ReadProperties(stored.instances().first().bag);
}

// Takes the entries as raw JSON, separated by commas, so that they can hold values a real save
// would not produce. The instance name must stay Lanebar1, the name badFormFiles looks up.
QByteArray formWithEntries(const QByteArray& entries)
{
    return "{\"format\": \"Reelhaus form\", \"version\": 1, \"instances\": [{\"name\": "
           "\"Lanebar1\", \"control\": [" +
           entries + "]}]}";
}

// Nothing is escaped, so the text must hold no quotation mark or backslash. Names, kinds and
// base64 data meet that.
QByteArray quoted(const QByteArray& text)
{
    return '"' + text + '"';
}

// One stored entry of a form file, its value written as JSON.
QByteArray entry(const char* name, const char* kind, const QByteArray& value)
{
    // The value goes in as it is: 1 gives a JSON number, while text has to bring its own quotation
    // marks. This lets a row pair a kind with a value of another type, such as int32 with "two".
    return "{\"name\": " + quoted(name) + ", \"kind\": " + quoted(kind) + ", \"value\": " + value +
           "}";
}

using Probe = std::function<QVariant(const LanebarState&)>;

} // namespace

// Lets QTest carry a Probe in a data column and fetch it again. The macro specializes a Qt
// template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Probe)

class LanebarPersistenceTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests, so that the host works against a registry in this run's
    // temporary directory.
    void initTestCase() { QVERIFY(LanebarHost::useFreshRegistry(m_registry)); }

    void newInstanceSavedUnchangedStoresNoneOfItsEntries()
    {
        // Braces are needed here: with round brackets the line would declare a function. The empty
        // tool tip keeps ToolTipText out of the saved entries.
        PlacedBar placed{QString()};
        placed.bar.InitProperties();
        QVERIFY(placed.log->entries.isEmpty()); // no redraw, no change report
        PropertyBag bag;
        // Stand for what the host itself stores with an instance. They share the bag with the
        // control's entries but are listed apart, and the control's save must leave them alone.
        bag.writeContainerProperty("_extentx", 1931);
        bag.writeContainerProperty("_extenty", 5318);
        placed.bar.WriteProperties(bag);
        QCOMPARE(names(bag.controlEntries()), QStringList());
        QCOMPARE(names(bag.containerEntries()), QStringList({"_extentx", "_extenty"}));

        // The defaults are spelled out because a save leaves out a field that has its default. A
        // form without the entry gets whatever the default is at loading, so changing one of these
        // numbers changes the look of forms already stored.
        const LanebarState& state = placed.bar.state();
        QCOMPARE(state.MenuGroupColor, kButtonFace);
        QCOMPARE(state.MenuGroupHoverColor, kButtonFace);
        QCOMPARE(state.MenuGroupFontName, QString("Arial"));
        QCOMPARE(state.MenuGroupFontSize, 9.0f);
        QCOMPARE(state.MenuItemFontName, QString("Arial"));
        QCOMPARE(state.MenuItemFontSize, 8.0f);
        QCOMPARE(state.MenuItemFontColor, 0xFFFFFFu);
        QCOMPARE(state.ArrowBackColor, kButtonFace);
        QCOMPARE(state.BackColor, kButtonShadow);
    }

    void newInstanceTakesTheAmbientFontOnItsSurface()
    {
        class ArialSite : public HostLog
        {
        public:
            // Differs from the caption defaults, Arial at 9 and 8 points, so the font found on the
            // surface can't be mistaken for one of them.
            QFont ambientFont() const override { return QFont("DejaVu Serif", 11); }
        };
        Lanebar bar;
        // The site goes in before InitProperties, so that there is an ambient font to ask for when
        // the bar sets itself up.
        bar.setControlSite(std::make_shared<ArialSite>());
        bar.InitProperties();
        // The surface is found by its object name. If the child were renamed, findChild would
        // return null and this line would crash instead of failing a comparison.
        const QFont surfaceFont = bar.findChild<lanebar::LanebarSurface*>("picMenu")->font();
        QCOMPARE(surfaceFont.family(), QString("DejaVu Serif"));
        QCOMPARE(surfaceFont.pointSize(), 11);
    }

    // The drawing sets a caption's bold, name, italic, underline and size; the
    // rest of the ambient font stays in force, so a struck-out ambient font
    // strikes out the captions.
    void captionsAreDrawnInTheAmbientFont()
    {
        class StrikeOutSite : public HostLog
        {
        public:
            explicit StrikeOutSite(bool strikeOut) : m_strikeOut(strikeOut) {}
            QFont ambientFont() const override
            {
                QFont font("DejaVu Serif", 11);
                font.setStrikeOut(m_strikeOut);
                return font;
            }

        private:
            bool m_strikeOut;
        };
        // Draws the same bar with the ambient font's strike-out on or off and returns the top of
        // the picture. Nothing else differs between the two calls, so a difference in the pixels
        // comes from the strike-out.
        auto drawnHeader = [](bool strikeOut) {
            Lanebar bar;
            bar.setControlSite(std::make_shared<StrikeOutSite>(strikeOut));
            bar.InitProperties();
            // QVERIFY can't be used here, because its plain return does not fit a lambda that
            // returns an image. A refused setter ends the program instead, since two empty headers
            // would make the comparison meaningless.
            if (!bar.setMenuGroupCount(1) || !bar.setMenuGroupIndex(1) ||
                !bar.setMenuGroupCaption(QStringLiteral("Media Filter ")))
                qFatal("setting up the bar failed");
            const QImage& canvas = bar.findChild<lanebar::LanebarSurface*>("picMenu")->canvas();
            // Makes a separate image of the top 16 rows, which stays valid after the bar, and the
            // canvas with it, is gone at the end of the lambda.
            return canvas.copy(0, 0, canvas.width(), 16);
        };
        QVERIFY(drawnHeader(true) != drawnHeader(false));
    }

    // The catalogue's main window creates its Lanebar1 by program identifier
    // and loads it from the form compiled into the program.
    void mainWindowFormLoadsAsStored()
    {
        LanebarHost host;
        QVERIFY(host.create());
        // Set before the load, because the tool tip shown afterwards has to come from the
        // container and not from the stored form.
        host.log->containerToolTip = "Show the movies of one medium";
        auto persist = platform::com::queryInterface<platform::IPersistPropertyBag>(host.object);
        QVERIFY(persist);
        FormFile form = FormFile::load(":/forms/Main.form.json");
        platform::FormInstance* stored = form.instance("Lanebar1");
        QVERIFY(stored);
        QCOMPARE(stored->className, QString(LanebarLib::kProgId));
        persist->ReadProperties(stored->bag);

        // The whole load causes a single redraw, not one for each property it sets.
        QCOMPARE(host.log->entries, QStringList{"redraw"}); // and no change report
        QCOMPARE(host.get(Id::MenuGroupCount), DispatchValue(1));
        QCOMPARE(host.get(Id::MenuGroupIndex), DispatchValue(1));
        QCOMPARE(host.get(Id::MenuGroupCaption), DispatchValue("Media Filter "));
        QCOMPARE(host.get(Id::MenuItemCount), DispatchValue(0));
        // Colours pass through the dispatch interface as signed 32-bit numbers although the state
        // holds them unsigned, hence the casts.
        QCOMPARE(host.get(Id::MenuItemFontColor), DispatchValue(int32_t(0x808080)));
        QCOMPARE(host.get(Id::BackColor), DispatchValue(int32_t(0xFFFFFF)));
        QCOMPARE(host.get(Id::ToolTipText), DispatchValue("Show the movies of one medium"));
        auto* bar = qobject_cast<Lanebar*>(host.control->widget());
        const auto* surface = bar->findChild<lanebar::LanebarSurface*>("picMenu");
        QCOMPARE(surface->backColor(), 0xFFFFFFu);
        QCOMPARE(surface->toolTip(), QString("Show the movies of one medium"));

        // Starts from the defaults and changes just what the form is meant to store, so an extra
        // or a lost entry in the form shows up as a difference in some other field.
        LanebarState expected = newInstance();
        expected.MenuGroupIndex = 1;
        // The count comes before the lines that touch Groups[1], since it creates that slot.
        expected.setMenuGroupCount(1);
        expected.Groups[1].Caption = "Media Filter ";
        // A new group starts with one item, so the form's count of 0 has to be set explicitly.
        expected.Groups[1].setItemCount(0);
        expected.MenuItemFontColor = 0x808080;
        expected.BackColor = 0xFFFFFF;
        compareStoredFields(bar->state(), expected);
        QCOMPARE(bar->state().MenuItemIndex, 0);

        // What the window then does with it at loading.
        QVERIFY(host.put(Id::MenuGroupIndex, 1));
        // The count applies to the group selected just before. The group was loaded with no items
        // and must still accept 5.
        QVERIFY(host.put(Id::MenuItemCount, 5));
    }

    void mainWindowFormSavesBackItsEntries()
    {
        FormFile form = FormFile::load(":/forms/Main.form.json");
        PlacedBar placed{QString()};
        placed.bar.ReadProperties(form.instance("Lanebar1")->bag);
        PropertyBag& bag = form.instance("Lanebar1")->bag;
        // Removes the entries the form came with, so the names checked below can only have been
        // written by the save. The container's entries stay and are checked to be untouched.
        bag.clearControlEntries();
        placed.bar.WriteProperties(bag);
        QCOMPARE(names(bag.containerEntries()), QStringList({"_extentx", "_extenty"}));
        QCOMPARE(names(bag.controlEntries()),
                 QStringList({"MenuGroupCount", "MenuGroupIndex", "MenuGroupCaption1",
                              "MenuItemCount1", "MenuItemFontColor", "BackColor"}));
        // The lower-case name finds MenuItemCount1, so the lookup ignores case. The fallback given
        // is 1, so an answer of 0 proves that the entry is there.
        QCOMPARE(bag.readProperty("menuitemcount1", 1), DispatchValue(0));
        // 8421504 is 0x808080 in decimal, and again differs from the fallback.
        QCOMPARE(bag.readProperty("MenuItemFontColor", 0), DispatchValue(8421504));
    }

    void richBarRoundTripsThroughAFormFile()
    {
        PlacedBar designed;
        design(designed.bar);
        PlacedBar loaded;
        saveAndLoad(designed.bar, loaded.bar);
        compareStoredFields(loaded.bar.state(), designed.bar.state());
        QCOMPARE(loaded.bar.state().MenuItemIndex, 0);
        QCOMPARE(loaded.log->entries, QStringList{"redraw"});
    }

    void savedEntriesFollowTheirOrder()
    {
        PlacedBar designed(QStringLiteral("tip"));
        design(designed.bar);
        // The group looks come before the groups, and the item looks after them. Within a group
        // the caption and the count precede the items, whose names end in group and item number:
        // MenuItemCaption31 is item 1 of group 3. Group 2 has its count stored but no item
        // entries.
        QCOMPARE(names(saved(designed.bar).controlEntries()),
                 QStringList({"ToolTipText",         "MenuGroupCount",
                              "MenuGroupIndex",      "MenuGroupColor",
                              "MenuGroupHoverColor", "MenuGroupFontBold",
                              "MenuGroupFontItalic", "MenuGroupFontName",
                              "MenuGroupFontSize",   "MenuGroupFontUnderline",
                              "MenuGroupFontColor",  "MenuGroupCaption1",
                              "MenuItemCount1",      "MenuItemCaption11",
                              "MenuItemImage11",     "MenuItemCaption12",
                              "MenuItemImage12",     "MenuItemCaption13",
                              "MenuItemImage13",     "MenuGroupCaption2",
                              "MenuItemCount2",      "MenuGroupCaption3",
                              "MenuItemCount3",      "MenuItemCaption31",
                              "MenuItemImage31",     "MenuItemCaption32",
                              "MenuItemImage32",     "MenuItemFontBold",
                              "MenuItemFontItalic",  "MenuItemFontName",
                              "MenuItemFontSize",    "MenuItemFontUnderline",
                              "MenuItemFontColor",   "ArrowBackColor",
                              "BackColor",           "BackgroundImage"}));
    }

    void itemCountsAndCaptionsAgainstTheirDefaults()
    {
        PlacedBar designed{QString()};
        designed.bar.InitProperties();
        // Each new group comes with one blank item, which is the default a save compares the item
        // counts with.
        QVERIFY(designed.bar.setMenuGroupCount(3));
        QVERIFY(designed.bar.setMenuGroupIndex(1));
        QVERIFY(designed.bar.setMenuItemCount(0));
        QVERIFY(designed.bar.setMenuGroupIndex(3));
        QVERIFY(designed.bar.setMenuGroupCaption("Third"));
        const PropertyBag bag = saved(designed.bar);
        // An item count of 0 is stored, one of 1 is not; empty captions are not stored.
        QCOMPARE(names(bag.controlEntries()), QStringList({"MenuGroupCount", "MenuGroupIndex",
                                                           "MenuItemCount1", "MenuGroupCaption3"}));
        QCOMPARE(bag.readProperty("MenuItemCount1", 1), DispatchValue(0));

        PlacedBar loaded;
        loaded.bar.ReadProperties(bag);
        const LanebarState& state = loaded.bar.state();
        QCOMPARE(state.Groups[1].ItemCount(), 0);
        // No count was stored for these two groups, so the load gives each of them one blank item,
        // whether or not a caption was stored.
        for (int group : {2, 3}) {
            QCOMPARE(state.Groups[std::size_t(group)].ItemCount(), 1);
            QVERIFY(state.Groups[std::size_t(group)].Items[1].Caption.isEmpty());
            QVERIFY(!state.Groups[std::size_t(group)].Items[1].Picture);
        }
        QVERIFY(state.Groups[2].Caption.isEmpty());
        QCOMPARE(state.Groups[3].Caption, QString("Third"));
    }

    void loadingReplacesTheWholeGroupTable()
    {
        PlacedBar placed;
        // Everything is moved off its default first, so that any value left over from before the
        // load can be seen.
        design(placed.bar);
        placed.bar.ReadProperties(bagOf({{"MenuGroupCount", 1}, {"MenuItemCount1", 0}}));
        const LanebarState& state = placed.bar.state();
        QCOMPARE(state.MenuGroupCount(), 1);
        QVERIFY(state.Groups[1].Caption.isEmpty());
        QCOMPARE(state.Groups[1].ItemCount(), 0);
        // Looks not stored go back to their defaults, and so does the index.
        QCOMPARE(state.MenuGroupIndex, 0);
        QCOMPARE(state.MenuGroupFontName, QString("Arial"));
    }

    void storedToolTipIsNeverReadBack()
    {
        PlacedBar placed(QStringLiteral("the container's text"));
        placed.bar.ReadProperties(bagOf({{"ToolTipText", "a stored text"}}));
        QCOMPARE(placed.bar.ToolTipText(), QString("the container's text"));
        QCOMPARE(placed.bar.findChild<lanebar::LanebarSurface*>("picMenu")->toolTip(),
                 QString("the container's text"));

        // Saving writes the container's text, not the control's own field.
        QVERIFY(placed.bar.setToolTipText("the control's own text"));
        // The container's text wins at saving even though the control's own field was set just
        // above.
        QCOMPARE(saved(placed.bar).readProperty("ToolTipText", ""),
                 DispatchValue("the container's text"));
    }

    void storedValuesAreTakenWithoutTheSettersChecks_data()
    {
        QTest::addColumn<QList<PropertyEntry>>("entries");
        QTest::addColumn<Probe>("probe");
        QTest::addColumn<QVariant>("expected");
        // Each probe picks one field and wraps it in a QVariant, so that a single test body can
        // compare whole numbers, fractions, text and lists.
        const Probe groupIndex = [](const LanebarState& s) {
            return QVariant(s.MenuGroupIndex);
        };
        const Probe groupCount = [](const LanebarState& s) {
            return QVariant(s.MenuGroupCount());
        };
        // The index is kept as stored although there is just one group, so code that uses the
        // index after a load can't rely on it pointing into the table.
        QTest::newRow("group index beyond the groups")
            << QList<PropertyEntry>{{"MenuGroupCount", 1}, {"MenuGroupIndex", 5}} << groupIndex
            << QVariant(5);
        QTest::newRow("negative group index")
            << QList<PropertyEntry>{{"MenuGroupIndex", -2}} << groupIndex << QVariant(-2);
        QTest::newRow("group font size 0.5")
            << QList<PropertyEntry>{{"MenuGroupFontSize", 0.5f}}
            << Probe([](const LanebarState& s) { return QVariant(s.MenuGroupFontSize); })
            << QVariant(0.5f);
        // The entry holds a whole number, and the load turns it into the floating-point size 40.
        QTest::newRow("item font size 40")
            << QList<PropertyEntry>{{"MenuItemFontSize", 40}}
            << Probe([](const LanebarState& s) { return QVariant(s.MenuItemFontSize); })
            << QVariant(40.0f);
        QTest::newRow("empty font name")
            << QList<PropertyEntry>{{"MenuItemFontName", ""}}
            << Probe([](const LanebarState& s) { return QVariant(s.MenuItemFontName); })
            << QVariant(QString());
        // The tables cannot hold a negative count, nor unbounded ones.
        QTest::newRow("negative group count")
            << QList<PropertyEntry>{{"MenuGroupCount", -4}} << groupCount << QVariant(0);
        QTest::newRow("negative item count")
            << QList<PropertyEntry>{{"MenuGroupCount", 1}, {"MenuItemCount1", -1}}
            << Probe([](const LanebarState& s) { return QVariant(s.Groups[1].ItemCount()); })
            << QVariant(0);
        // 65536 is the most groups a load will create, however large the stored count is.
        QTest::newRow("group count beyond every bar")
            << QList<PropertyEntry>{{"MenuGroupCount", std::numeric_limits<int32_t>::max()}}
            << groupCount << QVariant(65536);
        // Groups and items draw on one shared limit of 65536. The 3 groups and the 1000 items of
        // the first take 1003, so the second gets 65536 - 1003 = 64533 of the number it asks for.
        // Nothing is left for the third, which ends with 0 items instead of the usual one.
        QTest::newRow("item counts beyond every bar")
            << QList<PropertyEntry>{{"MenuGroupCount", 3},
                                    {"MenuItemCount1", 1000},
                                    {"MenuItemCount2", std::numeric_limits<int32_t>::max()}}
            << Probe([](const LanebarState& s) {
                   return QVariantList{s.Groups[1].ItemCount(), s.Groups[2].ItemCount(),
                                       s.Groups[3].ItemCount()};
               })
            << QVariant(QVariantList{1000, 65536 - 1003, 0});
    }
    void storedValuesAreTakenWithoutTheSettersChecks()
    {
        QFETCH(QList<PropertyEntry>, entries);
        QFETCH(Probe, probe);
        QFETCH(QVariant, expected);
        PlacedBar placed;
        placed.bar.ReadProperties(bagOf(entries));
        QCOMPARE(probe(placed.bar.state()), expected);
        // Odd values are taken quietly: one redraw as for a good form, and no change report.
        QCOMPARE(placed.log->entries, QStringList{"redraw"});
        // The bar stays usable: its getters answer and it redraws.
        placed.bar.MenuGroupCaption();
        // The results don't matter here. With an index of 5 or -2 the getters have no current
        // group to read, and the test is that they still return.
        placed.bar.MenuItemCaption();
        placed.bar.MenuItemImage();
        placed.bar.redraw();
    }

    void badFormFiles_data()
    {
        QTest::addColumn<QByteArray>("entries");
        QTest::addColumn<Probe>("probe");
        QTest::addColumn<QVariant>("expected");
        const Probe groupCount = [](const LanebarState& s) {
            return QVariant(s.MenuGroupCount());
        };
        const Probe fontSize = [](const LanebarState& s) {
            return QVariant(s.MenuGroupFontSize);
        };
        // Gives the caption and whether there is a picture, or an invalid QVariant if the first
        // item doesn't exist. A missing item can therefore be told from a blank one.
        const Probe firstItem = [](const LanebarState& s) {
            const lanebar::MenuItem* item = s.group(1) ? s.group(1)->item(1) : nullptr;
            return item ? QVariant(QVariantList{item->Caption, bool(item->Picture)}) : QVariant();
        };
        const QByteArray png = platform::PictureData::encode(*bitmap(10)).toBase64();
        // Ends in a comma, so another entry has to follow it. It stores no item count, so the
        // group gets its one default item, the one firstItem looks at.
        const QByteArray oneGroup = entry("menugroupcount", "int32", "1") + ",";
        // The name is all lower case and still sets MenuGroupCount. Numeric text is converted,
        // while the word in the next row leaves the count at its default of 0.
        QTest::newRow("count as numeric text")
            << entry("menugroupcount", "int32", "\"2\"") << groupCount << QVariant(2);
        QTest::newRow("count as a word")
            << entry("menugroupcount", "int32", "\"two\"") << groupCount << QVariant(0);
        // 2.5 becomes 2, which fits both cutting off the fraction and rounding halves to the even
        // number; the row does not tell the two apart.
        QTest::newRow("count as a fraction")
            << entry("menugroupcount", "int32", "2.5") << groupCount << QVariant(2);
        // A number outside the 32-bit range counts as unusable and gives the default 0. The
        // largest 32-bit number, in contrast, is accepted and then cut to 65536.
        QTest::newRow("count beyond every kind")
            << entry("menugroupcount", "int32", "1e40") << groupCount << QVariant(0);
        QTest::newRow("count as a flag")
            << entry("menugroupcount", "bool", "true") << groupCount << QVariant(0);
        QTest::newRow("font size as text")
            << entry("MenuGroupFontSize", "float32", "\"11.5\"") << fontSize << QVariant(11.5f);
        // Text that could be parsed as a floating-point infinity must not become a font size; the
        // default of 9 stays.
        QTest::newRow("font size as infinity")
            << entry("MenuGroupFontSize", "string", "\"inf\"") << fontSize << QVariant(9.0f);
        QTest::newRow("font size as a picture")
            << entry("MenuGroupFontSize", "picture", quoted(png)) << fontSize << QVariant(9.0f);
        QTest::newRow("colour as text")
            << entry("BackColor", "string", "\"255\"")
            << Probe([](const LanebarState& s) { return QVariant(s.BackColor); }) << QVariant(255u);
        QTest::newRow("flag as a word")
            << entry("MenuGroupFontBold", "bool", "\"True\"")
            << Probe([](const LanebarState& s) { return QVariant(s.MenuGroupFontBold); })
            << QVariant(true);
        // The conversion works the other way too: a number where text is expected becomes its
        // digits.
        QTest::newRow("caption as a number")
            << oneGroup + entry("menuitemcaption11", "string", "42") << firstItem
            << QVariant(QVariantList{QString("42"), false});
        QTest::newRow("missing item count") << entry("menugroupcount", "int32", "1") << firstItem
                                            << QVariant(QVariantList{QString(), false});
        // An entry without a value costs just that entry. The group count before it is still
        // loaded, and the item keeps an empty caption.
        QTest::newRow("entry missing its value")
            << oneGroup + "{\"name\": \"menuitemcaption11\", \"kind\": \"string\"}" << firstItem
            << QVariant(QVariantList{QString(), false});
        // Half of the encoded picture can't be decoded, so the item is loaded without one instead
        // of the load failing.
        QTest::newRow("picture cut short")
            << oneGroup + entry("menuitemimage11", "picture", quoted(png.left(png.size() / 2)))
            << firstItem << QVariant(QVariantList{QString(), false});
        QTest::newRow("picture as text")
            << oneGroup + entry("menuitemimage11", "string", "\"icon.ico\"") << firstItem
            << QVariant(QVariantList{QString(), false});
        // The counterpart to the damaged pictures: the same data in full does load, so the rows
        // above fail to give a picture because of what was done to it.
        QTest::newRow("whole picture")
            << oneGroup + entry("menuitemimage11", "picture", quoted(png)) << firstItem
            << QVariant(QVariantList{QString(), true});
    }
    void badFormFiles()
    {
        QFETCH(QByteArray, entries);
        QFETCH(Probe, probe);
        QFETCH(QVariant, expected);
        FormFile form = FormFile::fromJson(formWithEntries(entries));
        PlacedBar placed;
        placed.bar.ReadProperties(form.instance("Lanebar1")->bag);
        QCOMPARE(probe(placed.bar.state()), expected);
    }

    void unreadableFormFileIsReportedNotLoaded()
    {
        QVERIFY_THROWS_EXCEPTION(platform::FormFileError, FormFile::fromJson("\x00\x01garbage{{"));
    }

    void barsBeyondTheNamingLimitRoundTrip_data()
    {
        QTest::addColumn<QList<int32_t>>("itemCounts");
        QTest::addColumn<QStringList>("presentNames");
        QTest::addColumn<QStringList>("absentNames");
        QList<int32_t> elevenGroups(11, 2);
        // A plain name joins group and item number, so item 12 of group 1 and item 2 of group 11
        // would both end in 112. Both then take an underscore, 1_12 and 11_2, and likewise 1_11
        // and 11_1. Item 10 of group 1 keeps the plain 110, since no group has an item 0 to clash
        // with it.
        elevenGroups[0] = 12;
        QTest::newRow("11 groups, the first with 12 items")
            << elevenGroups
            << QStringList{"MenuItemCaption1_12", "MenuItemCaption11_2", "MenuItemImage11_2",
                           "MenuItemCaption1_11", "MenuItemCaption11_1", "MenuItemCaption110",
                           "MenuItemCaption101",  "MenuItemCaption11",   "MenuItemCaption19"}
            << QStringList{"MenuItemCaption112", "MenuItemCaption111", "MenuItemCaption1_10"};
        // Here 112 can only be item 12 of group 1, as there is no group 11, and 103 is item 3 of
        // group 10. Large numbers alone don't bring in the underscore; a real clash does.
        QList<int32_t> tenGroups(10, 1);
        tenGroups[0] = 12;
        tenGroups[9] = 3;
        QTest::newRow("10 groups, one of 12 items: plain names")
            << tenGroups << QStringList{"MenuItemCaption112", "MenuItemCaption103"}
            << QStringList{"MenuItemCaption1_12"};
        // 129 could be read as item 29 of group 1, but that group ends at 9. With single-digit
        // items the last digit is the item, so no two names can meet.
        QTest::newRow("12 groups of 9 items: plain names")
            << QList<int32_t>(12, 9) << QStringList{"MenuItemCaption129", "MenuItemCaption19"}
            << QStringList{"MenuItemCaption12_9"};
    }
    void barsBeyondTheNamingLimitRoundTrip()
    {
        QFETCH(QList<int32_t>, itemCounts);
        QFETCH(QStringList, presentNames);
        QFETCH(QStringList, absentNames);
        PlacedBar designed;
        designed.bar.InitProperties();
        QVERIFY(designed.bar.setMenuGroupCount(int32_t(itemCounts.size())));
        for (int32_t group = 1; group <= itemCounts.size(); ++group) {
            QVERIFY(designed.bar.setMenuGroupIndex(group));
            QVERIFY(designed.bar.setMenuItemCount(itemCounts[group - 1]));
            for (int32_t item = 1; item <= itemCounts[group - 1]; ++item) {
                QVERIFY(designed.bar.setMenuItemIndex(item));
                // The caption spells out its own position, such as 11/2, so two items that swapped
                // entries would be noticed after loading.
                QVERIFY(
                    designed.bar.setMenuItemCaption(QStringLiteral("%1/%2").arg(group).arg(item)));
                // One picture for each group that has a second item, with the group number as its
                // blue value. This covers the image names, such as MenuItemImage11_2, without a
                // picture on all items.
                if (item == 2)
                    QVERIFY(designed.bar.setMenuItemImage(bitmap(group)));
            }
        }
        const PropertyBag bag = saved(designed.bar);
        // The names are checked before the round trip, because a load using the same wrong names
        // as the save would still give back an equal bar.
        for (const QString& name : presentNames)
            QVERIFY2(bag.contains(name), qPrintable(name));
        for (const QString& name : absentNames)
            QVERIFY2(!bag.contains(name), qPrintable(name));
        PlacedBar loaded;
        saveAndLoad(designed.bar, loaded.bar);
        compareStoredFields(loaded.bar.state(), designed.bar.state());
    }

    void entryNamesAreDistinctForEveryShape()
    {
        // The first two shapes are full of clashes: in the second, item 11 of group 2 and item 1
        // of group 21 would both end in 211. The third mixes empty groups with one of 120 items.
        const QList<QList<int32_t>> shapes{QList<int32_t>(11, 12),
                                           QList<int32_t>(30, 25),
                                           {0, 120, 3, 11, 1, 0, 7, 9, 10, 2, 21, 14, 1}};
        for (const QList<int32_t>& shape : shapes) {
            // Takes the counts of all groups at once, because whether a name needs the underscore
            // depends on which other items exist. Adding a group can therefore change the entry
            // name of an item in another group.
            const lanebar::LanebarEntryNames entryNames(shape);
            QSet<QString> seen;
            for (int32_t group = 1; group <= shape.size(); ++group) {
                for (int32_t item = 1; item <= shape[group - 1]; ++item) {
                    const QString name = entryNames.itemCaption(group, item);
                    // Two items with one name would share a single entry in the bag, and one
                    // caption would be lost at saving.
                    QVERIFY2(!seen.contains(name), qPrintable(name));
                    seen.insert(name);
                }
            }
        }
    }

private:
    // Lives as long as the test object, so the directory stays there for all tests and is removed
    // when the object goes.
    QTemporaryDir m_registry;
};

// Creates the application object before the tests run, which the widgets and pixmaps used above
// depend on.
QTEST_MAIN(LanebarPersistenceTest)
#include "tst_lanebarpersistence.moc"
