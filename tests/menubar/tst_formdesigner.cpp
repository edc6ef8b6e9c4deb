// The form designer on a program folder of the test's own: the main window's
// form opened, its filter bar edited through the real pages, and saved.

#include "LanebarHost.h"
#include "menubar/designer/DesignedInstance.h"
#include "menubar/designer/FormDesigner.h"
#include "platform/FormFile.h"
#include "platform/Twips.h"
#include "platform/widgets/CommonDialog.h"
#include "platform/widgets/PropertyPageFrame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using designer::FormDesigner;
using platform::CommonDialog;
using platform::com::DispatchValue;
namespace Id = LanebarLib::DispId;

namespace {

// A missing dispatch interface or a failed get gives an empty value, which a comparison with an
// expected number or text then reports.
DispatchValue read(const designer::DesignedInstance& instance, int32_t id)
{
    DispatchValue value;
    const auto dispatch =
        platform::com::queryInterface<platform::com::IDispatch>(instance.object());
    if (!dispatch || !dispatch->get(id, value))
        return {};
    return value;
}

// Runs `steps` on the property-page frame once it is up, as a person would.
void whenPagesOpen(std::function<void(platform::PropertyPageFrame&)> steps)
{
    // The timer fires from the event loop, so this must be called before the pages are opened:
    // their modal loop is what runs the steps. The steps must also close the frame, or the call
    // that opened it does not return. `steps` is captured by copy because this function has
    // returned by then.
    QTimer::singleShot(0, [steps] {
        auto* frame = qobject_cast<platform::PropertyPageFrame*>(QApplication::activeModalWidget());
        // Ends the whole program at once, since no frame was found on which the steps could run.
        if (!frame)
            qFatal("The property pages did not open");
        steps(*frame);
    });
}

// Looks the button up by object name anywhere below `in`. A disabled button would ignore the click
// without a word, so it stops the test here instead.
void click(QWidget& in, const char* name)
{
    auto* button = in.findChild<QAbstractButton*>(name);
    if (!button || !button->isEnabled())
        qFatal("%s cannot be pressed", name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Unlike PageHost::type(), this does not clear the box. The text ends up exact only if the box is
// empty or its content is selected when typing starts.
void type(QWidget& in, const char* name, const QString& text)
{
    auto* box = in.findChild<QLineEdit*>(name);
    if (!box || !box->isVisible())
        qFatal("%s cannot be typed into", name);
    QTest::keyClicks(box, text);
}

} // namespace

// Each test works in a temporary program folder of its own, so a form saved by one is not found by
// another. The registry folder is shared by them all.
class FormDesignerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_registry.isValid());
        // The registry is set up before the first designer window opens a form. From the next line
        // on, message boxes take their answers from a queue, which a test fills before the call
        // that asks.
        QVERIFY(LanebarHost::useFreshRegistry(m_registry));
        CommonDialog::answerInTests();
    }
    // Runs after every test and data row. An answer still queued means that an expected message
    // never appeared.
    void cleanup() { QCOMPARE(CommonDialog::queuedAnswers(), 0); }

    // Follows one edit all the way: pages to control, control to window state, window to file, and
    // file back into a second designer.
    void mainWindowFormEditedThroughTheMenuPageAndSaved()
    {
        QTemporaryDir programFolder;
        FormDesigner window(programFolder.path());
        QVERIFY(window.openMainForm());
        window.show();
        QCOMPARE(window.instances().size(), 1);
        const designer::DesignedInstance& bar = *window.instances().first();
        QCOMPARE(bar.name(), QString("Lanebar1"));
        QVERIFY(bar.object());
        QVERIFY(bar.widget()->isVisible());
        // The expected size goes through the same conversion, because this test program does not
        // fix the screen resolution.
        QCOMPARE(bar.widget()->size(), platform::Twips::toPixels(QSize(1095, 3015)));
        QCOMPARE(read(bar, Id::MenuGroupCaption), DispatchValue("Media Filter "));
        QCOMPARE(window.selectedInstance(), &bar);
        QVERIFY(!window.isWindowModified());

        // Queued before openPropertyPages(), whose modal loop runs these steps. Each caption is
        // typed right after its button has made the new entry.
        whenPagesOpen([](platform::PropertyPageFrame& frame) {
            click(frame, "cmdNewGroup");
            type(frame, "txtMenuGroupCaption", "Genres");
            click(frame, "cmdNewItem");
            type(frame, "txtMenuItemCaption", "Drama");
            QTest::mouseClick(frame.applyButton(), Qt::LeftButton);
            QTest::mouseClick(frame.okButton(), Qt::LeftButton);
        });
        window.openPropertyPages();
        // openPropertyPages() has returned, so the steps have run and the frame is closed. The
        // form's one group plus the new one makes 2.
        QCOMPARE(read(bar, Id::MenuGroupCount), DispatchValue(int32_t(2)));
        QVERIFY(window.isWindowModified());

        QVERIFY(window.save());
        QVERIFY(!window.isWindowModified());
        const QString saved = programFolder.filePath("forms/Main.form.json");
        QCOMPARE(window.savePath(), saved);
        // Reads the file afresh, so that the checks below see what was written and not what the
        // window still holds.
        platform::FormFile form = platform::FormFile::load(saved);
        const platform::PropertyBag& bag = form.instance("Lanebar1")->bag;
        // The second argument is the value returned for a missing entry. Here it is 0, so a lost
        // entry cannot pass for the expected 2.
        QCOMPARE(bag.readProperty("MenuGroupCount", 0), DispatchValue(int32_t(2)));
        QCOMPARE(bag.readProperty("MenuGroupCaption1", ""), DispatchValue("Media Filter "));
        QCOMPARE(bag.readProperty("MenuGroupCaption2", ""), DispatchValue("Genres"));
        // The fallback equals the expected value here, so an entry left out of the file reads as 1
        // too.
        QCOMPARE(bag.readProperty("MenuItemCount2", 1), DispatchValue(int32_t(1)));
        // Entry names end in the group number followed by the item number: 21 is item 1 of group
        // 2.
        QCOMPARE(bag.readProperty("MenuItemCaption21", ""), DispatchValue("Drama"));
        // The container keeps the extent in hundredths of a millimetre: 1095 twips * 2540 / 1440 =
        // 1931.46, stored as 1931.
        QCOMPARE(bag.containerProperty("_extentx").value_or(DispatchValue()),
                 DispatchValue(int32_t(1931)));

        // The program folder's form is the one opened from now on.
        FormDesigner again(programFolder.path());
        QVERIFY(again.openMainForm());
        QCOMPARE(read(*again.instances().first(), Id::MenuGroupCount), DispatchValue(int32_t(2)));
    }

    void damagedFormIsReportedAndTheOpenFormStays()
    {
        QTemporaryDir folder;
        const QString damaged = folder.filePath("Damaged.form.json");
        QFile file(damaged);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The text breaks off inside the list of instances, so it is not complete JSON.
        file.write("{ \"format\": \"Reelhaus form\", \"version\": 1, \"instances\": [");
        file.close();
        FormDesigner window(folder.path());
        QVERIFY(window.openMainForm());
        // Queued before open(), which shows its message and waits for the answer before it
        // returns.
        CommonDialog::queueOk();
        QVERIFY(!window.open(damaged));
        QVERIFY(CommonDialog::lastText().contains("cannot be read"));
        QVERIFY(CommonDialog::lastText().contains(damaged));
        // The window still has the main form's instance and save path, so a later save cannot land
        // on the damaged file.
        QCOMPARE(window.instances().size(), 1);
        QCOMPARE(window.savePath(), folder.filePath("forms/Main.form.json"));
    }

    void failedSaveKeepsTheFormModified()
    {
        QTemporaryDir folder;
        FormDesigner window(folder.path());
        QVERIFY(window.openMainForm());
        const auto dispatch = platform::com::queryInterface<platform::com::IDispatch>(
            window.instances().first()->object());
        // The property is put straight into the control, without the pages, and the window must
        // still notice the change.
        QVERIFY(dispatch->put(Id::BackColor, int32_t(0x00102030)));
        QVERIFY(window.isWindowModified());
        // A file stands where the folder would be made.
        QFile blocker(folder.filePath("forms"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        CommonDialog::queueOk();
        QVERIFY(!window.save());
        QVERIFY(CommonDialog::lastText().contains("cannot be saved"));
        // The flag must survive the failed save, or closing the window would drop the change
        // without asking.
        QVERIFY(window.isWindowModified());
    }

    void closingAModifiedFormAsks_data()
    {
        // The choice travels as an int, which needs no meta-type registration, and is cast back
        // where it is queued.
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("saved");
        QTest::newRow("Yes") << int(CommonDialog::Choice::Yes) << true << true;
        QTest::newRow("No") << int(CommonDialog::Choice::No) << true << false;
        QTest::newRow("Cancel") << int(CommonDialog::Choice::Cancel) << false << false;
    }

    void closingAModifiedFormAsks()
    {
        QFETCH(int, choice);
        // A new folder for each row: it starts without a saved form, so the file can exist at the
        // end only if closing wrote it.
        QTemporaryDir folder;
        FormDesigner window(folder.path());
        QVERIFY(window.openMainForm());
        window.show();
        const auto dispatch = platform::com::queryInterface<platform::com::IDispatch>(
            window.instances().first()->object());
        QVERIFY(dispatch->put(Id::MenuGroupFontBold, true));
        // close() asks before it returns, so the answer has to be waiting.
        CommonDialog::queueChoice(CommonDialog::Choice(choice));
        QTEST(window.close(), "closes");
        QTEST(QFile::exists(folder.filePath("forms/Main.form.json")), "saved");
    }

    // An instance whose class cannot be created still gets a widget at its place and a problem
    // text, and its entries must pass through load and save unchanged.
    void instanceOfAnUnknownClassKeepsItsSettings()
    {
        QTemporaryDir folder;
        platform::FormFile form;
        platform::FormInstance stranger{"Widget7", "NoSuch.Control", {}};
        // One container property and one entry of the control's own: the first is checked through
        // the widget's position, the second in the saved copy.
        stranger.bag.writeContainerProperty("Left", 600);
        stranger.bag.restoreControlEntry("Colour", int32_t(42));
        form.instances().append(stranger);
        const QString path = folder.filePath("Other.form.json");
        form.save(path);

        FormDesigner window(folder.path());
        QVERIFY(window.open(path));
        const designer::DesignedInstance& shown = *window.instances().first();
        QVERIFY(!shown.object());
        QVERIFY(shown.problem().contains("NoSuch.Control"));
        QCOMPARE(shown.widget()->x(), platform::Twips::toPixelsX(600));
        // With no control there are no pages to show. The call reports that in a message instead,
        // which takes this answer.
        CommonDialog::queueOk();
        window.openPropertyPages();
        QVERIFY(CommonDialog::lastText().contains("Widget7 has no property pages"));
        QVERIFY(window.saveAs(folder.filePath("Copy.form.json")));
        platform::FormFile copy = platform::FormFile::load(folder.filePath("Copy.form.json"));
        // The fallback is 0, so 42 shows that the entry came through both the load and the save.
        QCOMPARE(copy.instance("Widget7")->bag.readProperty("Colour", 0),
                 DispatchValue(int32_t(42)));
    }

private:
    // A member, so that the folder lasts for all the tests and is removed with the test object.
    QTemporaryDir m_registry;
};

QTEST_MAIN(FormDesignerTest)
#include "tst_formdesigner.moc"
