// The appearance page "Settings", shown in the property-page frame over a
// Lanebar made through the registry, driven by its real buttons.

#include "menubar/pages/PrinterFonts.h"
#include "menubar/pages/SettingsPage.h"
#include "PageHost.h"
#include "platform/OleColor.h"
#include "platform/widgets/CommonDialog.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using platform::CommonDialog;
using platform::OleColor;
using platform::com::DispatchValue;
using platform::com::Picture;
using platform::com::PictureRef;
namespace Id = LanebarLib::DispId;

namespace {

// The sixteen properties the page writes, read from the bar.
QList<DispatchValue> appearance(const PageHost& host)
{
    QList<DispatchValue> values;
    // The order is the one in which the page writes. QCOMPARE reports the first index where two
    // such lists differ, so a difference at index 5 is MenuGroupFontSize.
    for (const int32_t id :
         {Id::BackColor, Id::BackgroundImage, Id::MenuGroupColor, Id::MenuGroupHoverColor,
          Id::MenuGroupFontName, Id::MenuGroupFontSize, Id::MenuGroupFontColor,
          Id::MenuGroupFontBold, Id::MenuGroupFontItalic, Id::MenuGroupFontUnderline,
          Id::MenuItemFontName, Id::MenuItemFontSize, Id::MenuItemFontColor, Id::MenuItemFontBold,
          Id::MenuItemFontItalic, Id::MenuItemFontUnderline})
        values << host.bar.get(id);
    return values;
}

// A bar whose fonts are in the page's lists, at whole sizes.
void setListedFonts(const PageHost& host)
{
    const QStringList fonts = lanebar::PrinterFonts::names();
    // Two fonts are needed because the page falls back to the first listed one. A bar set to the
    // second shows whether its name was really found.
    QVERIFY(fonts.size() >= 2);
    QVERIFY(host.bar.put(Id::MenuGroupFontName, fonts[1]));
    QVERIFY(host.bar.put(Id::MenuItemFontName, fonts.last()));
    QVERIFY(host.bar.put(Id::MenuGroupFontSize, 10.0f));
    QVERIFY(host.bar.put(Id::MenuItemFontSize, 7.0f));
}

QString pictureFile(const PageHost& host, bool isPicture)
{
    const QString file = host.folder.filePath(isPicture ? "back.png" : "back.txt");
    // The file is closed when this object goes out of scope on return, so the bytes are on disk
    // before the caller passes the path on.
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    if (isPicture) {
        QImage image(12, 12, QImage::Format_RGB32);
        image.fill(Qt::blue);
        image.save(&out, "PNG");
    } else {
        out.write("no picture here\n");
    }
    return file;
}

PictureRef pictureOf(const DispatchValue& value)
{
    // A value that holds no picture becomes a null reference, so tests can compare the result with
    // nullptr directly.
    return value.toPicture().value_or(nullptr);
}

} // namespace

class SettingsPageTest : public QObject
{
    Q_OBJECT

private slots:
    // Must run before the first click that opens a dialog; after it each dialog is answered from
    // the queue.
    void initTestCase() { CommonDialog::answerInTests(); }
    // Fails the test or data row whose click did not open a dialog it had queued an answer for.
    void cleanup() { QCOMPARE(CommonDialog::queuedAnswers(), 0); }

    void showFillsThePageFromTheControl()
    {
        PageHost host;
        QVERIFY(host.isValid());
        setListedFonts(host);
        QVERIFY(host.bar.put(Id::MenuGroupColor, int32_t(0x00336699)));
        QVERIFY(host.bar.put(Id::MenuGroupFontItalic, true));
        QVERIFY(host.bar.put(Id::MenuItemFontUnderline, true));
        host.openPages("Settings");
        const QStringList fonts = lanebar::PrinterFonts::names();
        QCOMPARE(host.child<QComboBox>("cboMenuGroupFontName")->currentText(), fonts[1]);
        QCOMPARE(host.child<QComboBox>("cboMenuItemFontName")->currentText(), fonts.last());
        QCOMPARE(host.child<QComboBox>("cboMenuGroupFontSize")->currentText(), QString("10"));
        QCOMPARE(host.child<QComboBox>("cboMenuItemFontSize")->count(), 12);
        // Colours appear as decimal numbers: 0x336699 is shown as 3368601.
        QCOMPARE(host.child<QLineEdit>("txtMenuGroupColor")->text(), QString::number(0x336699));
        // No BackColor was put, so this is the control's own value. It is 0x80000010 read as a
        // signed number, the system colour for button shadows.
        QCOMPARE(host.child<QLineEdit>("txtBackgroundcolor")->text(), QString("-2147483632"));
        // Option1(0) stands for a background colour and Option1(1) for a picture. This bar has no
        // picture.
        QVERIFY(host.child<QRadioButton>("Option1(0)")->isChecked());
        QVERIFY(host.child<QCheckBox>("chkMenuGroupFontItalic")->isChecked());
        QVERIFY(!host.child<QCheckBox>("chkMenuGroupFontBold")->isChecked());
        QVERIFY(host.child<QCheckBox>("chkMenuItemFontUnderline")->isChecked());
        QVERIFY(!host.frame().applyButton()->isEnabled());

        // Every show fills the page again from the control.
        host.child<QCheckBox>("chkMenuGroupFontBold")->click();
        QVERIFY(host.frame().applyButton()->isEnabled());
        // Changed on the bar behind the open page, so the box can only show it after a new read.
        QVERIFY(host.bar.put(Id::MenuGroupHoverColor, int32_t(0x00112233)));
        // Filling again drops the unsaved tick, picks up the new hover colour (0x112233, shown as
        // 1122867) and disables Apply, since page and bar agree once more.
        qobject_cast<lanebar::SettingsPage*>(host.page("Settings"))->showSelection();
        QVERIFY(!host.child<QCheckBox>("chkMenuGroupFontBold")->isChecked());
        QCOMPARE(host.child<QLineEdit>("txtMenuGroupHoverColor")->text(),
                 QString::number(0x112233));
        QVERIFY(!host.frame().applyButton()->isEnabled());
    }

    void okAtOnceWritesBackWhatWasRead()
    {
        PageHost host;
        QVERIFY(host.isValid());
        // Without listed fonts and whole sizes OK would write the fallback values, and the
        // comparison with the earlier values would fail.
        setListedFonts(host);
        QVERIFY(host.bar.put(Id::MenuItemFontBold, true));
        QVERIFY(host.bar.put(Id::MenuGroupFontColor, int32_t(0x00C0FFEE)));
        // Taken before the page opens, so a change made by opening it would show up as well as one
        // made by OK.
        const QList<DispatchValue> before = appearance(host);
        host.openPages("Settings");
        host.bar.log->entries.clear();
        host.clickOk();
        QCOMPARE(appearance(host), before);
        // This property is the last one written, so its report shows that OK went through to the
        // end although nothing was edited.
        QVERIFY(host.bar.log->entries.contains("report MenuItemFontUnderline"));
    }

    void unlistedFontAndSize_data()
    {
        QTest::addColumn<QString>("fontName");
        QTest::addColumn<float>("fontSize");
        // An index into the font list: 0 is the fallback, 1 the font that setListedFonts() gave
        // the group headers.
        QTest::addColumn<int>("shownFont");
        QTest::addColumn<QString>("shownSize");
        QTest::addColumn<float>("appliedSize");
        // The unknown name falls back to the first listed font, while the size 9 is found and
        // kept.
        QTest::newRow("a font not in the list") << "No Such Font Here" << 9.0f << 0 << "9" << 9.0f;
        // An empty name leaves the listed font in place. The size 8.5 matches no entry, so the
        // list shows its fallback "1", and OK then writes 1.0 to the bar.
        QTest::newRow("a size that is no whole number") << QString() << 8.5f << 1 << "1" << 1.0f;
        // 12 is the upper end of the list and must be found, not replaced by the fallback.
        QTest::newRow("the largest size") << QString() << 12.0f << 1 << "12" << 12.0f;
    }

    void unlistedFontAndSize()
    {
        QFETCH(QString, fontName);
        QFETCH(float, fontSize);
        QFETCH(int, shownFont);
        QFETCH(float, appliedSize);
        PageHost host;
        QVERIFY(host.isValid());
        setListedFonts(host);
        const QStringList fonts = lanebar::PrinterFonts::names();
        if (!fontName.isEmpty())
            QVERIFY(host.bar.put(Id::MenuGroupFontName, fontName));
        QVERIFY(host.bar.put(Id::MenuGroupFontSize, fontSize));
        host.openPages("Settings");
        QCOMPARE(host.child<QComboBox>("cboMenuGroupFontName")->currentText(), fonts[shownFont]);
        QTEST(host.child<QComboBox>("cboMenuGroupFontSize")->currentText(), "shownSize");
        // Nothing was edited, yet OK writes what the lists show, so a fallback value replaces the
        // one the bar had.
        host.clickOk();
        QCOMPARE(host.bar.get(Id::MenuGroupFontName), DispatchValue(fonts[shownFont]));
        QCOMPARE(host.bar.get(Id::MenuGroupFontSize), DispatchValue(appliedSize));
    }

    void barWithABackgroundPicture()
    {
        PageHost host;
        QVERIFY(host.isValid());
        const PictureRef picture = Picture::fromImage(QImage(20, 20, QImage::Format_RGB32));
        QVERIFY(host.bar.putRef(Id::BackgroundImage, picture));
        // White is set to show that the page does not read it: with a picture present the colour
        // box gets the button shadow colour.
        QVERIFY(host.bar.put(Id::BackColor, int32_t(0x00FFFFFF)));
        host.openPages("Settings");
        QVERIFY(host.child<QRadioButton>("Option1(1)")->isChecked());
        QCOMPARE(host.child<QLineEdit>("txtBackgroundcolor")->text(), QString("-2147483632"));
        host.clickOk();
        // OK writes the shown colour, so the bar's white is replaced by button shadow while the
        // picture stays the same.
        QCOMPARE(host.bar.get(Id::BackColor), DispatchValue(int32_t(OleColor::kButtonShadow)));
        QCOMPARE(pictureOf(host.bar.get(Id::BackgroundImage)), picture);
    }

    void pictureChosenThenColour()
    {
        PageHost host;
        QVERIFY(host.isValid());
        QVERIFY(host.bar.put(Id::BackColor, int32_t(0x00445566)));
        host.openPages("Settings");
        // The option has to be set first, because cmdChoose asks for a file under Option1(1) and
        // for a colour under Option1(0).
        host.click("Option1(1)");
        CommonDialog::queueFileName(pictureFile(host, true));
        host.click("cmdChoose");
        // Choosing a picture empties the colour text, which decides what Apply does with BackColor
        // below.
        QCOMPARE(host.child<QLineEdit>("txtBackgroundcolor")->text(), QString());
        host.clickApply();
        const PictureRef applied = pictureOf(host.bar.get(Id::BackgroundImage));
        QVERIFY(applied);
        // The 12 by 12 size identifies the image written by pictureFile().
        QCOMPARE(applied->size(), QSize(12, 12));
        // The empty colour text is skipped on its own; the bar keeps its colour.
        QCOMPARE(host.bar.get(Id::BackColor), DispatchValue(int32_t(0x00445566)));

        host.click("Option1(0)");
        CommonDialog::queueColor(0x00102030);
        host.click("cmdChoose");
        host.clickApply();
        QCOMPARE(host.bar.get(Id::BackColor), DispatchValue(int32_t(0x00102030)));
        // Choosing a colour drops the page's picture, so Apply clears the one set on the bar a
        // moment ago.
        QCOMPARE(pictureOf(host.bar.get(Id::BackgroundImage)), nullptr);
    }

    void fileThatIsNoPicture()
    {
        PageHost host;
        QVERIFY(host.isValid());
        const PictureRef picture = Picture::fromImage(QImage(20, 20, QImage::Format_RGB32));
        // With a picture on the bar the page opens under Option1(1), so cmdChoose asks for a file
        // without a click on the option.
        QVERIFY(host.bar.putRef(Id::BackgroundImage, picture));
        host.openPages("Settings");
        // The answers are used in turn: first the file name, then OK for the message about the
        // invalid image.
        CommonDialog::queueFileName(pictureFile(host, false));
        CommonDialog::queueOk();
        host.click("cmdChoose");
        QCOMPARE(CommonDialog::lastText(), QString("Invalid image !"));
        const auto* page = qobject_cast<lanebar::SettingsPage*>(host.page("Settings"));
        // The failed load must leave the earlier picture, the colour text and the Apply button as
        // they were.
        QCOMPARE(page->localBackgroundImage(), picture);
        QCOMPARE(host.child<QLineEdit>("txtBackgroundcolor")->text(), QString("-2147483632"));
        QVERIFY(!host.frame().applyButton()->isEnabled());
    }

    void cancelledDialogsChangeNothing()
    {
        PageHost host;
        QVERIFY(host.isValid());
        host.openPages("Settings");
        const QString before = host.child<QLineEdit>("txtMenuGroupColor")->text();
        // An empty optional stands for a cancelled colour dialog; black would be the value 0.
        CommonDialog::queueColor(std::nullopt);
        host.click("cmdBrowseColor");
        CommonDialog::queueColor(std::nullopt);
        host.click("cmdChoose");
        QCOMPARE(host.child<QLineEdit>("txtMenuGroupColor")->text(), before);
        QVERIFY(!host.frame().applyButton()->isEnabled());
    }

    void blackOnEachColourButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("property");
        QTest::newRow("header colour") << "cmdBrowseColor" << Id::MenuGroupColor;
        QTest::newRow("hover colour") << "cmdBrowseHoverColor" << Id::MenuGroupHoverColor;
        QTest::newRow("header text colour") << "cmdBrowseFontColor" << Id::MenuGroupFontColor;
        QTest::newRow("item text colour") << "cmdBrowseMenuItemFontColor" << Id::MenuItemFontColor;
        QTest::newRow("background") << "cmdChoose" << Id::BackColor;
    }

    // Black is the number 0, so this checks that a chosen 0 is treated as a colour and not as a
    // cancelled dialog.
    void blackOnEachColourButton()
    {
        QFETCH(QString, button);
        QFETCH(int, property);
        PageHost host;
        QVERIFY(host.isValid());
        // The property starts as white, so choosing black is a real change and the final 0 cannot
        // be a leftover.
        QVERIFY(host.bar.put(property, int32_t(0x00FFFFFF)));
        host.openPages("Settings");
        CommonDialog::queueColor(0x000000);
        host.click(button);
        QVERIFY(host.frame().applyButton()->isEnabled());
        host.clickApply();
        QCOMPARE(host.bar.get(property), DispatchValue(int32_t(0)));
    }

    void listsAndBoxesApplyInTheirOrder()
    {
        PageHost host;
        QVERIFY(host.isValid());
        setListedFonts(host);
        host.openPages("Settings");
        auto* sizes = host.child<QComboBox>("cboMenuItemFontSize");
        sizes->setCurrentIndex(sizes->findText("11"));
        // QComboBox emits activated only when a user picks an entry, not from setCurrentIndex, so
        // the signal is sent by hand.
        emit sizes->activated(sizes->currentIndex());
        QVERIFY(host.frame().applyButton()->isEnabled());
        host.click("chkMenuGroupFontUnderline");
        host.click("chkMenuItemFontBold");
        // Only the reports caused by Apply should be left for the comparison of the order.
        host.bar.log->entries.clear();
        host.clickApply();
        QCOMPARE(host.bar.get(Id::MenuItemFontSize), DispatchValue(11.0f));
        QCOMPARE(host.bar.get(Id::MenuGroupFontUnderline), DispatchValue(true));
        QCOMPARE(host.bar.get(Id::MenuItemFontBold), DispatchValue(true));
        QStringList reports = host.bar.log->entries.filter("report ");
        // The whole list is compared, so a property written twice, left out or moved fails here.
        // Those that were not edited are written too.
        QCOMPARE(reports,
                 (QStringList{"report BackColor", "report BackgroundImage", "report MenuGroupColor",
                              "report MenuGroupHoverColor", "report MenuGroupFontName",
                              "report MenuGroupFontSize", "report MenuGroupFontColor",
                              "report MenuGroupFontBold", "report MenuGroupFontItalic",
                              "report MenuGroupFontUnderline", "report MenuItemFontName",
                              "report MenuItemFontSize", "report MenuItemFontColor",
                              "report MenuItemFontBold", "report MenuItemFontItalic",
                              "report MenuItemFontUnderline"}));
    }
};

QTEST_MAIN(SettingsPageTest)
#include "tst_settingspage.moc"
