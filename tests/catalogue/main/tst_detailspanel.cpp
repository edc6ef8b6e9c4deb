// The details panel against a real catalogue file: what reaches the file when
// the user checks, slides, types, steps and moves, and what the panel shows.
#include "catalogue/data/DataSource.h"
#include "catalogue/data/RecordSet.h"
#include "catalogue/main/CoverPicture.h"
#include "catalogue/main/MessageBox.h"
#include "catalogue/main/MovieBrowsing.h"
#include "catalogue/main/MovieGrid.h"
#include "catalogue/main/StatusPanels.h"
#include "catalogue/main/UpDownButtons.h"
#include "catalogue/widgets/BoundCheckBox.h"
#include "catalogue/widgets/BoundComboBox.h"
#include "catalogue/widgets/BoundDatePicker.h"
#include "catalogue/widgets/BoundLineEdit.h"
#include "catalogue/widgets/BoundPlainTextEdit.h"
#include "catalogue/widgets/BoundText.h"
#include "CatalogueFixture.h"
#include "platform/Twips.h"
#include "WindowDriver.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QToolButton>

using catalogue::main::MessageBox;

namespace {

// The movie shown first: seen and rated 3, lent out to Anna.
const QVariantMap kRatedThree{{"Title", "Alien"},  {"Rated", 1},
                              {"MyRating", 3},     {"LentOut", 1},
                              {"Lent To", "Anna"}, {"Staring", "Sigourney Weaver"},
                              {"Length", 117}};

} // namespace

// Most tests follow one path: write movies into a fixture, open a window on them, act on the
// widgets and read the file back through the fixture. Comparing the file with the widgets shows
// when a change is stored: at once, on leaving the field, on moving to another movie or on
// closing.
class DetailsPanelTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Fixes the resolution before a window is laid out, so that sizes do not depend on the
        // screen the tests run on.
        platform::Twips::overrideDpi(96, 96);
        MessageBox::answerBoxesInTests();
    }

    void init() { MessageBox::clearLastText(); }
    // A leftover answer means that an expected message box did not appear, and it would otherwise
    // answer a box in the next test.
    void cleanup() { QCOMPARE(MessageBox::queuedAnswers(), 0); }

    void checkingSeenItRatesOneStarAndStoresAtOnce()
    {
        CatalogueFixture fixture({{{"Title", "Brazil"}, {"Rated", 0}, {"MyRating", 0}}});
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        const auto& c = driver.controls();
        QVERIFY(!c.myRating->isEnabled());
        QTest::mouseClick(c.seenIt, Qt::LeftButton, {}, c.seenIt->rect().center());
        QCOMPARE(c.seenIt->checkState(), Qt::Checked);
        // Read from the file directly after the click, without leaving the field or the movie:
        // Seen It is stored at once, together with the rating that goes with it.
        QCOMPARE(fixture.stored(0, "Rated").toInt(), 1);
        // Compared as text, so it holds whether the column gives back a number or a string.
        QCOMPARE(fixture.stored(0, "MyRating").toString(), QStringLiteral("1"));
        QVERIFY(c.lastViewed->isEnabled());
        QVERIFY(c.myRating->isEnabled());
        QCOMPARE(c.myRating->value(), 1);
        QCOMPARE(driver.window().details().starsShown(), 1);
    }

    void uncheckingSeenItClearsTheRating()
    {
        CatalogueFixture fixture({{{"Title", "Brazil"}, {"Rated", 1}, {"MyRating", 4}}});
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        const auto& c = driver.controls();
        QCOMPARE(driver.window().details().starsShown(), 4);
        QTest::mouseClick(c.seenIt, Qt::LeftButton, {}, c.seenIt->rect().center());
        QCOMPARE(fixture.stored(0, "Rated").toInt(), 0);
        QCOMPARE(fixture.stored(0, "MyRating").toString(), QStringLiteral("0"));
        QCOMPARE(driver.window().details().starsShown(), 0);
        QVERIFY(!c.lastViewed->isEnabled());
        QVERIFY(!c.myRating->isEnabled());
        // The slider has no place for 0, as its lowest value is 1. A movie without a rating
        // therefore shows a disabled slider at 1 and no stars.
        QCOMPARE(c.myRating->value(), 1);
    }

    // Each case is shown after the movie rated 3, so "left as it was" means
    // three stars and an enabled slider at 3.
    void seenItStateFollowsTheMovie_data()
    {
        QTest::addColumn<QVariant>("rated");
        QTest::addColumn<QVariant>("myRating");
        QTest::addColumn<bool>("pickerEnabled");
        QTest::addColumn<bool>("sliderEnabled");
        QTest::addColumn<int>("slider");
        QTest::addColumn<int>("stars");
        QTest::addColumn<QVariant>("stored");
        // A null value stands for a column left out of the movie, and in the last column for a
        // rating that is still null in the file.
        const QVariant empty;
        // Showing a movie can change it: one not seen loses its rating of 4, and the file then
        // holds 0. The next case turns a missing rating into 0 in the same way.
        QTest::newRow("not seen, rated 4")
            << QVariant(0) << QVariant(4) << false << false << 1 << 0 << QVariant(0);
        QTest::newRow("not seen, no rating")
            << QVariant(0) << empty << false << false << 1 << 0 << QVariant(0);
        // A movie that has been seen has at least one star, so 0 becomes 1 on the panel and in the
        // file.
        QTest::newRow("seen, rated 0 becomes 1")
            << QVariant(1) << QVariant(0) << true << true << 1 << 1 << QVariant(1);
        QTest::newRow("seen, rated 1")
            << QVariant(1) << QVariant(1) << true << true << 1 << 1 << QVariant(1);
        QTest::newRow("seen, rated 5")
            << QVariant(1) << QVariant(5) << true << true << 5 << 5 << QVariant(5);
        // The three stars come from the movie shown before. The file keeps its null, so the rating
        // on display is not written into this movie.
        QTest::newRow("seen, no rating: left as it was")
            << QVariant(1) << empty << true << true << 3 << 3 << empty;
        // With Seen It unknown the rating of 2 is neither shown nor changed: the panel stays at 3
        // and the file at 2.
        QTest::newRow("seen-it unknown: left as it was")
            << empty << QVariant(2) << true << true << 3 << 3 << QVariant(2);
    }
    void seenItStateFollowsTheMovie()
    {
        QFETCH(QVariant, rated);
        QFETCH(QVariant, myRating);
        QFETCH(bool, pickerEnabled);
        QFETCH(bool, sliderEnabled);
        QFETCH(int, slider);
        QFETCH(int, stars);
        QFETCH(QVariant, stored);
        QVariantMap movie{{"Title", "Case"}};
        // Null columns are left out of the map, so the file gets no value for them at all.
        if (!rated.isNull())
            movie["Rated"] = rated;
        if (!myRating.isNull())
            movie["MyRating"] = myRating;
        CatalogueFixture fixture({kRatedThree, movie});
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        // Confirms the starting point of three stars, without which "left as it was" could not be
        // told from a fresh state.
        QCOMPARE(driver.window().details().starsShown(), 3);
        driver.clickCell(1);

        const auto& c = driver.controls();
        QCOMPARE(c.lastViewed->isEnabled(), pickerEnabled);
        QCOMPARE(c.myRating->isEnabled(), sliderEnabled);
        QCOMPARE(c.myRating->value(), slider);
        QCOMPARE(driver.window().details().starsShown(), stars);
        const QVariant actual = fixture.stored(1, "MyRating");
        // Checked before the numbers, because toInt() turns null into 0 and would hide the
        // difference between no rating and a rating of 0.
        QCOMPARE(actual.isNull(), stored.isNull());
        if (!stored.isNull())
            QCOMPARE(actual.toInt(), stored.toInt());
    }

    void movingTheSliderRatesAndStoresAtOnce()
    {
        CatalogueFixture fixture({kRatedThree});
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        const auto& c = driver.controls();
        c.myRating->setFocus();
        // Two steps to the right take the rating from 3 to 5, and Home goes to the slider's lowest
        // value, 1.
        QTest::keyClick(c.myRating, Qt::Key_Right);
        QTest::keyClick(c.myRating, Qt::Key_Right);
        QCOMPARE(c.myRating->value(), 5);
        QCOMPARE(driver.window().details().starsShown(), 5);
        QCOMPARE(c.ratingText->text(), QStringLiteral("5"));
        QCOMPARE(fixture.stored(0, "MyRating").toInt(), 5);
        QTest::keyClick(c.myRating, Qt::Key_Home);
        QCOMPARE(driver.window().details().starsShown(), 1);
        QCOMPARE(fixture.stored(0, "MyRating").toInt(), 1);
    }

    void typedCastIsStoredWhenMovingToAnotherRow()
    {
        CatalogueFixture fixture({kRatedThree, {{"Title", "Brazil"}}});
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        const auto& c = driver.controls();
        driver.clickInto(c.cast);
        // The click puts the cursor somewhere in the text. It is moved to the end, without
        // selecting, so that the typed words are appended.
        c.cast->end(false);
        QTest::keyClicks(c.cast, ", John Hurt");
        // Typing alone leaves the file as it was. The move to another row stores the text, and in
        // the movie it was typed for, row 0, not in the one moved to.
        QCOMPARE(fixture.stored(0, "Staring").toString(), QStringLiteral("Sigourney Weaver"));
        driver.clickCell(1);
        QCOMPARE(fixture.stored(0, "Staring").toString(),
                 QStringLiteral("Sigourney Weaver, John Hurt"));
        QCOMPARE(c.title->text(), QStringLiteral("Brazil"));
    }

    // These fields save when the focus leaves them, without a change of movie. Director/Producer
    // does not, as the test after this one shows.
    void namedFieldsAreStoredOnLeaving_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::newRow("title") << "Text1"
                               << "Title"
                               << "Aliens";
        QTest::newRow("minutes") << "Text3"
                                 << "Length"
                                 << "137";
        QTest::newRow("location") << "Text4"
                                  << "Location"
                                  << "Shelf 2";
        QTest::newRow("movie number") << "Text11"
                                      << "MovieNumber"
                                      << "A-17";
        QTest::newRow("genre") << "DBCombo1"
                               << "Genre"
                               << "Horror";
        QTest::newRow("rating") << "DBCombo4"
                                << "Rating"
                                << "R";
        QTest::newRow("media") << "DBCombo5"
                               << "Media"
                               << "VHS";
    }
    void namedFieldsAreStoredOnLeaving()
    {
        QFETCH(QString, field);
        QFETCH(QString, column);
        QFETCH(QString, typed);
        CatalogueFixture fixture({kRatedThree});
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        auto* widget = driver.window().findChild<QWidget*>(field);
        QVERIFY(widget);
        driver.clickInto(widget);
        // The keys go to whatever has the focus after the click, which for a drop-down can be the
        // line edit inside it and not the box itself.
        QWidget* typingTarget = QApplication::focusWidget();
        // Selects the old text, so that the typed value replaces it.
        QTest::keyClick(typingTarget, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(typingTarget, typed);
        // Moves the focus to another field of the same movie, so what is stored was stored by
        // leaving and not by a change of row.
        driver.clickInto(driver.controls().directorProducer);
        QCOMPARE(fixture.stored(0, column).toString(), typed);
    }

    void unnamedFieldIsNotStoredOnLeaving()
    {
        CatalogueFixture fixture({kRatedThree});
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        driver.clickInto(driver.controls().directorProducer);
        QTest::keyClicks(driver.controls().directorProducer, "Ridley Scott");
        driver.clickInto(driver.controls().cast);
        // The column is still null after the focus has moved on. The text is written when the
        // movie is left, which fieldsKeepTheirLimits() covers for this column.
        QVERIFY(fixture.stored(0, "Director_Producer").isNull());
    }

    void lendingFollowsLentOut()
    {
        CatalogueFixture fixture({kRatedThree, {{"Title", "Brazil"}}});
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        const auto& c = driver.controls();
        QVERIFY(c.lentTo->isEnabled());
        QVERIFY(c.dateLent->isEnabled());
        QCOMPARE(c.lentTo->text(), QStringLiteral("Anna"));

        // Unchecking changes the panel straight away but not the file, which still says Anna
        // below. This differs from Seen It, where a click is stored at once.
        QTest::mouseClick(c.lentOut, Qt::LeftButton, {}, c.lentOut->rect().center());
        QCOMPARE(c.lentTo->text(), QStringLiteral("Nobody"));
        QVERIFY(!c.lentTo->isEnabled());
        QVERIFY(!c.dateLent->isEnabled());
        QCOMPARE(fixture.stored(0, "Lent To").toString(), QStringLiteral("Anna"));

        // Checking again enables the two fields but does not bring Anna back, even though the file
        // still has her.
        QTest::mouseClick(c.lentOut, Qt::LeftButton, {}, c.lentOut->rect().center());
        QCOMPARE(c.lentTo->text(), QStringLiteral("Nobody"));
        QVERIFY(c.lentTo->isEnabled());
        QVERIFY(c.dateLent->isEnabled());

        // Unchecked once more and then left: the move to the other movie is what writes "Nobody"
        // and the 0.
        QTest::mouseClick(c.lentOut, Qt::LeftButton, {}, c.lentOut->rect().center());
        driver.clickCell(1);
        QCOMPARE(fixture.stored(0, "Lent To").toString(), QStringLiteral("Nobody"));
        QCOMPARE(fixture.stored(0, "LentOut").toInt(), 0);
        // These last two checks are about Brazil, which has no lending data of its own and shows
        // the same as a movie not lent out.
        QCOMPARE(c.lentTo->text(), QStringLiteral("Nobody"));
        QVERIFY(!c.lentTo->isEnabled());
    }

    // The range runs from -32768 to 32767. A refused step leaves the text untouched and shows a
    // problem in the status bar.
    void spinnersStepWithinSixteenBits_data()
    {
        QTest::addColumn<QString>("spinner");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("refused");
        QTest::newRow("minutes up") << "UpDown1"
                                    << "Text3"
                                    << "117" << +1 << "118" << false;
        // An empty field counts as 0, so one step down gives -1 and, for the discs below, one step
        // up gives 1.
        QTest::newRow("empty minutes down") << "UpDown1"
                                            << "Text3"
                                            << "" << -1 << "-1" << false;
        QTest::newRow("zero minutes down") << "UpDown1"
                                           << "Text3"
                                           << "0" << -1 << "-1" << false;
        QTest::newRow("negative minutes up") << "UpDown1"
                                             << "Text3"
                                             << "-5" << +1 << "-4" << false;
        // 32767 + 1 would leave the range, and so would -32768 - 1 in the case below. The value
        // stays put instead of wrapping round.
        QTest::newRow("top of the range up") << "UpDown1"
                                             << "Text3"
                                             << "32767" << +1 << "32767" << true;
        QTest::newRow("bottom of the range down") << "UpDown1"
                                                  << "Text3"
                                                  << "-32768" << -1 << "-32768" << true;
        QTest::newRow("letters") << "UpDown1"
                                 << "Text3"
                                 << "abc" << +1 << "abc" << true;
        // The text has to be a number as a whole: "12x" is not read as 12.
        QTest::newRow("number with letters") << "UpDown1"
                                             << "Text3"
                                             << "12x" << -1 << "12x" << true;
        // 40000 is outside the range from the start, and 39999 would be too. It is refused, not
        // pulled back to 32767.
        QTest::newRow("beyond 16 bits") << "UpDown1"
                                        << "Text3"
                                        << "40000" << -1 << "40000" << true;
        QTest::newRow("empty discs up") << "UpDown2"
                                        << "Text10"
                                        << "" << +1 << "1" << false;
        QTest::newRow("discs down to zero") << "UpDown2"
                                            << "Text10"
                                            << "1" << -1 << "0" << false;
        QTest::newRow("discs at the top") << "UpDown2"
                                          << "Text10"
                                          << "32767" << +1 << "32767" << true;
    }
    void spinnersStepWithinSixteenBits()
    {
        QFETCH(QString, spinner);
        QFETCH(QString, field);
        QFETCH(QString, before);
        QFETCH(int, step);
        QFETCH(QString, after);
        QFETCH(bool, refused);
        CatalogueFixture fixture({kRatedThree});
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        auto* arrows = driver.window().findChild<catalogue::main::UpDownButtons*>(spinner);
        auto* box = driver.window().findChild<QLineEdit*>(field);
        QVERIFY(arrows && box);
        // Set directly, without typing, so the starting text is exactly the one given, even where
        // it is not a number.
        box->setText(before);
        // One pair of arrows serves both directions; the sign of the step picks the button.
        QToolButton* arrow = step > 0 ? arrows->upButton() : arrows->downButton();
        QTest::mouseClick(arrow, Qt::LeftButton, {}, arrow->rect().center());
        QCOMPARE(box->text(), after);
        // The problem is checked in the accepted cases as well, where none may show.
        QCOMPARE(driver.window().statusPanels().showsProblem(), refused);
    }

    void spinnersDoNotSave()
    {
        CatalogueFixture fixture({kRatedThree});
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        QToolButton* up = driver.controls().minutesSpinner->upButton();
        QTest::mouseClick(up, Qt::LeftButton, {}, up->rect().center());
        QCOMPARE(driver.controls().minutes->text(), QStringLiteral("118"));
        // The spinner changes the text to 118, but the file keeps 117: a click on an arrow does
        // not count as leaving the field.
        QCOMPARE(fixture.stored(0, "Length").toInt(), 117);
    }

    void coverFollowsTheMovie()
    {
        QTemporaryDir pictures;
        QImage cover(40, 60, QImage::Format_RGB32);
        cover.fill(Qt::darkGreen);
        const QString coverFile = QDir(pictures.path()).filePath("cover.jpg");
        // A picture of a known size is written first, since the tests recognise the cover by its
        // 40 by 60 pixels.
        QVERIFY(cover.save(coverFile, "JPG"));
        CatalogueFixture fixture({{{"Title", "With cover"}, {"CoverLocation", coverFile}},
                                  {{"Title", "Missing cover"}, {"CoverLocation", "/nowhere/x.jpg"}},
                                  {{"Title", "No cover"}}});
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        catalogue::main::CoverPicture* shown = driver.controls().cover;
        QCOMPARE(shown->pixmap().size(), QSize(40, 60));
        driver.clickCell(1);
        // A path that leads to no file leaves a picture of the first movie's size in place and
        // raises no message box. The third movie has no path at all, and there the picture is
        // cleared.
        QCOMPARE(shown->pixmap().size(), QSize(40, 60));
        QVERIFY(MessageBox::lastText().isEmpty());
        driver.clickCell(2);
        QVERIFY(shown->pixmap().isNull());
    }

    // Each of the three steps of a change of movie runs, whatever the others do:
    // a refused save of the seen-it state leaves lending and cover to follow.
    void cellChangeAppliesEachStateOnItsOwn()
    {
        QTemporaryDir pictures;
        const QString coverFile = QDir(pictures.path()).filePath("cover.jpg");
        QImage cover(40, 60, QImage::Format_RGB32);
        cover.fill(Qt::darkGreen);
        QVERIFY(cover.save(coverFile, "JPG"));
        // Brazil needs work in all three steps: a rating of 0 to store, lending to switch off and
        // a cover to load.
        CatalogueFixture fixture(
            {kRatedThree,
             {{"Title", "Brazil"}, {"Rated", 0}, {"LentOut", 0}, {"CoverLocation", coverFile}}});
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        // Refused from here on, after the window has opened, so that the change of movie is the
        // first save to fail.
        fixture.refuseChanges("disk full");
        const auto& c = driver.controls();
        QVERIFY(c.lentTo->isEnabled());

        driver.clickCell(1);
        QCOMPARE(c.title->text(), QStringLiteral("Brazil"));
        // Brazil has not been seen and has no rating, so showing it tries to store 0. This is the
        // save that is refused.
        QVERIFY(driver.window().statusPanels().showsProblem());
        // Anna belonged to the movie before. "Nobody" and the disabled fields show that the
        // lending step ran in spite of the refused save, and the picture below shows the same for
        // the cover.
        QCOMPARE(c.lentTo->text(), QStringLiteral("Nobody"));
        QVERIFY(!c.lentTo->isEnabled());
        QVERIFY(!c.dateLent->isEnabled());
        QCOMPARE(c.cover->pixmap().size(), QSize(40, 60));
    }

    // What a screen reader or the keyboard does to a check box is the user's click.
    void accessibilityActionIsTheUsersClick_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("byKeyboard");
        // The two boxes start in opposite states, Seen It off and Lent Out on, so a single toggle
        // switches the one on and the other off.
        QTest::newRow("Seen It toggled by a screen reader") << "Check2" << false;
        QTest::newRow("Seen It by the space bar") << "Check2" << true;
        QTest::newRow("Lent Out toggled by a screen reader") << "Check1" << false;
        QTest::newRow("Lent Out by the space bar") << "Check1" << true;
    }
    void accessibilityActionIsTheUsersClick()
    {
        QFETCH(QString, box);
        QFETCH(bool, byKeyboard);
        // This one movie serves all four cases: not seen, rated 0, and lent to Anna.
        CatalogueFixture fixture({{{"Title", "Brazil"},
                                   {"Rated", 0},
                                   {"MyRating", 0},
                                   {"LentOut", 1},
                                   {"Lent To", "Anna"}}});
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        const auto& c = driver.controls();
        auto* checkBox = driver.window().findChild<QCheckBox*>(box);
        if (byKeyboard) {
            // The space bar reaches the box that has the focus, so the focus is given first.
            checkBox->setFocus(Qt::TabFocusReason);
            QTest::keyClick(checkBox, Qt::Key_Space);
        } else {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(checkBox);
            QVERIFY(accessible && accessible->actionInterface());
            const QString toggle = QAccessibleActionInterface::toggleAction();
            // The action has to be offered by name before it is run, as a screen reader would look
            // for it.
            QVERIFY(accessible->actionInterface()->actionNames().contains(toggle));
            accessible->actionInterface()->doAction(toggle);
        }

        // The results are those that the mouse click gives in the tests above. A toggle that
        // changed the mark alone would leave the rating or the name as it was.
        if (box == "Check2") {
            QCOMPARE(fixture.stored(0, "Rated").toInt(), 1);
            QCOMPARE(fixture.stored(0, "MyRating").toString(), QStringLiteral("1"));
            QCOMPARE(driver.window().details().starsShown(), 1);
            QVERIFY(c.lastViewed->isEnabled());
            QVERIFY(c.myRating->isEnabled());
        } else {
            QCOMPARE(c.lentTo->text(), QStringLiteral("Nobody"));
            QVERIFY(!c.lentTo->isEnabled());
            QVERIFY(!c.dateLent->isEnabled());
        }
    }

    // With no movie at all there is nothing to rate.
    void emptyCatalogueOffersNoRating()
    {
        CatalogueFixture fixture({});
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        const auto& c = driver.controls();
        // Filtering and coming back to the window are two occasions on which the panel may be
        // brought up to date. Neither may enable the controls without a movie.
        driver.window().browsing().filterByMedia(2);
        QVERIFY(driver.reactivate());
        QVERIFY(!c.myRating->isEnabled());
        QVERIFY(!c.lastViewed->isEnabled());
        // triggerAction() moves a slider even while it is disabled, so this shows that the change
        // itself is ignored as well.
        c.myRating->triggerAction(QAbstractSlider::SliderToMaximum);
        QCOMPARE(driver.window().details().starsShown(), 0);
        // With no row in the table the query gives back an invalid value, so the attempt has not
        // added a movie.
        QCOMPARE(fixture.stored(0, "Title"), QVariant());
    }

    // A refused value is named by the label the user sees, and its whole
    // text can be read: what the panel shows fits it, the rest is in its tip.
    void refusedValueIsNamedByItsLabelAndReadableInFull_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("column");
        // The visible label and the column differ in both cases, so a message that used the
        // column's name would be noticed.
        QTest::newRow("minutes") << "Text3"
                                 << "Minutes"
                                 << "Length";
        QTest::newRow("purchase price") << "Text8"
                                        << "Purchase Price"
                                        << "Purchase Cost";
    }
    void refusedValueIsNamedByItsLabelAndReadableInFull()
    {
        QFETCH(QString, field);
        QFETCH(QString, label);
        QFETCH(QString, column);
        CatalogueFixture fixture({kRatedThree, {{"Title", "Brazil"}}});
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        auto* box = driver.window().findChild<QLineEdit*>(field);
        driver.clickInto(box);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, "abc");
        // Leaving the movie starts the save that refuses "abc" for a number.
        driver.clickCell(1);

        const QLabel* panel = driver.window().statusPanels().panel(1);
        const QString full = panel->toolTip();
        // The full text names the label, quotes the refused value and leaves out the column's
        // name.
        QVERIFY2(full.contains(label) && !full.contains(column) && full.contains("abc"),
                 qPrintable(full));
        // Measured with the panel's own font: the text shown must not be wider than the space
        // inside the panel.
        QVERIFY2(panel->fontMetrics().horizontalAdvance(panel->text()) <=
                     panel->contentsRect().width(),
                 qPrintable(panel->text()));
        // A text that was cut ends in one extra character for the omission. Without it the rest
        // must be the beginning of the full text; a text that fits is the full text itself.
        QVERIFY(full.startsWith(panel->text().chopped(1)) || full == panel->text());
    }

    // A screen reader hears each field by its visible label, trimmed, and
    // meets no hidden or unnamed field.
    void fieldsAreNamedByTheirLabels_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("name");
        // The names carry no leading spaces, although some labels do: the label " Media:" is heard
        // as "Media:". labelsNameTheirFields_data() lists the labels as they are drawn.
        const QList<std::pair<const char*, const char*>> pairs{{"Text1", "Title:"},
                                                               {"DBCombo4", "Rating:"},
                                                               {"DBCombo1", "Genre:"},
                                                               {"Text3", "Minutes:"},
                                                               {"DBCombo5", "Media:"},
                                                               {"Text5", "Staring:"},
                                                               {"DTPicker1", "Purchase Date:"},
                                                               {"Text2", "Director/Producer:"},
                                                               {"Text8", "Purchase Price:"},
                                                               {"Check2", "Seen It:"},
                                                               {"Text6", "Plot:"},
                                                               {"DTPicker2", "Last Viewed:"},
                                                               {"Text7", "Special Features:"},
                                                               {"Slider1", "My Rating:"},
                                                               {"Check1", "Lent Out:"},
                                                               {"DBCombo2", "Picture Format:"},
                                                               {"DBCombo3", "Audio Format:"},
                                                               {"Text9", "Lent To:"},
                                                               {"Text4", "Location:"},
                                                               {"Text11", "Movie #:"},
                                                               {"Text10", "Number of Discs/Tapes:"},
                                                               {"DTPicker3", "Date Lent:"}};
        // The field's name also serves as the name of the row, so a failure says which field it
        // was.
        for (const auto& [field, name] : pairs)
            QTest::newRow(field) << field << name;
    }
    void fieldsAreNamedByTheirLabels()
    {
        QFETCH(QString, field);
        QFETCH(QString, name);
        CatalogueFixture fixture({kRatedThree});
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        auto* widget = driver.window().findChild<QWidget*>(field);
        QVERIFY(widget);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        // The accessible interface is asked, not the label, because this is the text a screen
        // reader gets.
        QCOMPARE(accessible->text(QAccessible::Name), name);
    }

    void noHiddenOrUnnamedFieldIsExposed()
    {
        CatalogueFixture fixture({kRatedThree});
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        QAccessibleInterface* frame =
            QAccessible::queryAccessibleInterface(&driver.window().details());
        QVERIFY(frame);
        // Children with other roles, such as labels and pictures, are passed over; they need not
        // have a name.
        const QList<QAccessible::Role> fieldRoles{QAccessible::EditableText, QAccessible::ComboBox,
                                                  QAccessible::CheckBox, QAccessible::Slider,
                                                  QAccessible::SpinBox};
        int fields = 0;
        for (int i = 0; i < frame->childCount(); ++i) {
            QAccessibleInterface* child = frame->child(i);
            if (!fieldRoles.contains(child->role()))
                continue;
            ++fields;
            const QString described = child->object()->objectName();
            QVERIFY2(!child->state().invisible, qPrintable(described));
            QVERIFY2(!child->text(QAccessible::Name).isEmpty(), qPrintable(described));
        }
        // Without this count the test would pass if the panel exposed no fields at all. 22 is the
        // number of fields in fieldsAreNamedByTheirLabels_data().
        QVERIFY(fields >= 22);
    }

    // A long entry shows from its start in a drop-down, as in a text box.
    void dropDownsShowTheStartOfALongEntry()
    {
        CatalogueFixture fixture({{{"Title", "Brazil"},
                                   {"PictureFormat", "Letterbox: Widescreen 2.35:1"},
                                   {"AudioFormat", "Dolby Digital 5.1: Pan and Scan mix"}}});
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        // The casts give both boxes one common type, which the list in the loop needs.
        for (QComboBox* box : {static_cast<QComboBox*>(driver.controls().pictureFormat),
                               static_cast<QComboBox*>(driver.controls().audioFormat)}) {
            QLineEdit* shown = box->lineEdit();
            shown->grab(); // laid out and painted as on the screen
            // An entry that fitted the box would show its start in any case, so the text has to be
            // wider than the box for the test to mean something.
            QVERIFY2(shown->fontMetrics().horizontalAdvance(shown->text()) > shown->width(),
                     qPrintable(shown->text()));
            QCOMPARE(shown->cursorPosition(), 0);
            // Position 0 says where the cursor is in the text, not what is visible. Its rectangle
            // in the left quarter of the box shows that the text is scrolled to its start.
            QVERIFY(shown->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x() <
                    shown->width() / 4);
        }
    }

    void refusedSaveKeepsTheTextAndSaysWhy()
    {
        CatalogueFixture fixture({kRatedThree, {{"Title", "Brazil"}}});
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        // Refused after the window has opened, so the save on leaving the title is the one that
        // meets the trigger.
        fixture.refuseChanges("disk full");
        const auto& c = driver.controls();
        driver.clickInto(c.title);
        QTest::keyClicks(c.title, " 2");
        driver.clickInto(c.directorProducer);
        // The typed text stays in the field although the file still says "Alien", so the user can
        // try again or copy it.
        QCOMPARE(c.title->text(), QStringLiteral("Alien 2"));
        QCOMPARE(fixture.stored(0, "Title").toString(), QStringLiteral("Alien"));
        // The tip is read because the panel may show the message cut short.
        const QString said = driver.window().statusPanels().panel(1)->toolTip();
        QVERIFY2(said.contains("could not be saved") && said.contains("disk full"),
                 qPrintable(said));

        driver.clickCell(1);
        // The click on another movie starts a second save, which is refused too. The grid stays on
        // row 0, since moving on would lose the text.
        QCOMPARE(driver.window().grid().currentIndex().row(), 0);
        QCOMPARE(c.title->text(), QStringLiteral("Alien 2"));
    }

    // The catalogue deleted while the program runs: the next save says so,
    // once, and keeps the text. A backup put in its place is offered at the
    // save after that and opens as it was.
    void catalogueDeletedThenRestoredIsToldAndOpened()
    {
        CatalogueFixture fixture({kRatedThree, {{"Title", "Brazil"}}});
        // A second, separate copy with two movies of its own, so that the restored catalogue can
        // be told from the first by its titles.
        const CatalogueCopy backup({{{"Title", "Casablanca"}}, {{"Title", "Diva"}}});
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        const auto& c = driver.controls();
        // The fixture's Data/data.mdb is a link to the file itself.
        const QString file = QFileInfo(fixture.catalogueFile()).canonicalFilePath();
        QVERIFY(QFile::remove(file));

        // Queued ahead of the save that fails on leaving the title, since that save brings up the
        // box.
        MessageBox::queueAnswer(MessageBox::Answer::Ok);
        driver.clickInto(c.title);
        QTest::keyClicks(c.title, " 2");
        driver.clickInto(c.directorProducer);
        // The box comes by way of the event loop; the queue runs empty once it has been answered.
        QTRY_COMPARE(MessageBox::queuedAnswers(), 0);
        // The message names the path the program was given, that of the link, and not the file
        // behind it.
        QVERIFY2(MessageBox::lastText().contains(fixture.catalogueFile()) &&
                     MessageBox::lastText().contains("deleted or moved away"),
                 qPrintable(MessageBox::lastText()));
        QCOMPARE(c.title->text(), QStringLiteral("Alien 2"));
        // Said once: the next refused save only shows in the status bar.
        driver.clickInto(c.title);
        // Leaving the field tries the save again. No answer is queued for this one, because no
        // second box is expected.
        driver.clickInto(c.directorProducer);
        QVERIFY(driver.panelText(1).contains("deleted or moved away"));

        // Copied to the place behind the link, which makes the link lead to a catalogue again.
        // QFile::copy() does not overwrite, so it depends on the removal above.
        QVERIFY(QFile::copy(backup.path(), file));
        MessageBox::queueAnswer(MessageBox::Answer::Yes);
        // Entering and leaving the title is enough to start another save, as the earlier text is
        // still waiting to be stored.
        driver.clickInto(c.title);
        driver.clickInto(c.directorProducer);
        QTRY_COMPARE(MessageBox::queuedAnswers(), 0);
        QVERIFY2(MessageBox::lastText().contains("Open the catalogue that is there now?"),
                 qPrintable(MessageBox::lastText()));
        // After Yes the window holds the backup's two movies, and "Alien 2" has given way to the
        // first of them.
        QCOMPARE(driver.window().movies().recordset().rowCount(), 2);
        QCOMPARE(c.title->text(), QStringLiteral("Casablanca"));
        QCOMPARE(driver.panelText(2), QStringLiteral("# of Movies: 2"));
        // Diva was not written to by opening the backup, nor did the waiting text land in it.
        QCOMPARE(fixture.stored(1, "Title").toString(), QStringLiteral("Diva"));

        // Work goes on in the restored catalogue.
        driver.clickInto(c.title);
        // Typing and moving on must store in the new file, which shows that the window is not
        // still tied to the deleted one.
        QTest::keyClicks(c.title, " (1942)");
        driver.clickCell(1);
        QCOMPARE(fixture.stored(0, "Title").toString(), QStringLiteral("Casablanca (1942)"));
    }

    // Another catalogue renamed into the place of the open one: the save is
    // refused and the user may stay with the text typed.
    void catalogueReplacedKeepsTheTextWhenNotOpened()
    {
        CatalogueFixture fixture({kRatedThree});
        const CatalogueCopy other({{{"Title", "Metropolis"}}});
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        const auto& c = driver.controls();
        const QString file = QFileInfo(fixture.catalogueFile()).canonicalFilePath();
        // The other catalogue is copied under a second name beside the first and then renamed, so
        // a different file takes the place of the one that is open.
        const QString staged = file + ".new";
        QVERIFY(QFile::copy(other.path(), staged));
        // Removed first, because QFile::rename() does not replace an existing file.
        QVERIFY(QFile::remove(file) && QFile::rename(staged, file));

        // No declines the offer to open the other catalogue.
        MessageBox::queueAnswer(MessageBox::Answer::No);
        driver.clickInto(c.title);
        QTest::keyClicks(c.title, " 2");
        driver.clickInto(c.directorProducer);
        QTRY_COMPARE(MessageBox::queuedAnswers(), 0);
        QVERIFY2(MessageBox::lastText().contains("put in its place"),
                 qPrintable(MessageBox::lastText()));
        QCOMPARE(c.title->text(), QStringLiteral("Alien 2"));
        // The title in the file is still that of the other catalogue: the text typed for "Alien"
        // was not written into it.
        QCOMPARE(fixture.stored(0, "Title").toString(), QStringLiteral("Metropolis"));
    }

    void closingStoresWhatWasTyped()
    {
        CatalogueFixture fixture({kRatedThree});
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        driver.clickInto(driver.controls().specialFeatures);
        // The focus stays in this field and the movie does not change, so closing is the one
        // occasion left to store the text.
        QTest::keyClicks(driver.controls().specialFeatures, "Director's cut");
        // Runs the Exit entry's action directly instead of going through the menu.
        driver.window().findChild<QAction*>("Exit")->trigger();
        QVERIFY(!driver.window().isVisible());
        QCOMPARE(fixture.stored(0, "SpecialFeatures").toString(), QStringLiteral("Director's cut"));
    }

    void closingWithARefusedSaveLetsTheUserStay()
    {
        CatalogueFixture fixture({kRatedThree});
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        // The reason given here is the one that the box has to repeat when the window is closed.
        fixture.refuseChanges("database is locked");
        driver.clickInto(driver.controls().cast);
        QTest::keyClicks(driver.controls().cast, " and crew");

        // No keeps the window open with the typed text. The same question then comes again at the
        // next close, where Yes gives the text up and lets the window go.
        MessageBox::queueAnswer(MessageBox::Answer::No);
        driver.window().close();
        QVERIFY(driver.window().isVisible());
        QVERIFY(MessageBox::lastText().contains("database is locked"));
        // The refused save has not reset the field to the name in the file.
        QCOMPARE(driver.controls().cast->text(), QStringLiteral("Sigourney Weaver and crew"));

        MessageBox::queueAnswer(MessageBox::Answer::Yes);
        driver.window().close();
        QVERIFY(!driver.window().isVisible());
    }

    void labelsNameTheirFields_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("field");
        // The captions are compared exactly, leading spaces included, as they are part of the
        // drawn text.
        const QList<std::pair<const char*, const char*>> pairs{{"Title:", "Text1"},
                                                               {"Rating:", "DBCombo4"},
                                                               {"Genre:", "DBCombo1"},
                                                               {"Minutes:", "Text3"},
                                                               {" Media:", "DBCombo5"},
                                                               {"Staring:", "Text5"},
                                                               {" Purchase Date:", "DTPicker1"},
                                                               {"   Director/Producer:", "Text2"},
                                                               {" Purchase Price:", "Text8"},
                                                               {"Seen It:", "Check2"},
                                                               {"Plot:", "Text6"},
                                                               {"Last Viewed:", "DTPicker2"},
                                                               {"Special Features:", "Text7"},
                                                               {"  My Rating:", "Slider1"},
                                                               {"Lent Out:", "Check1"},
                                                               {"Picture Format:", "DBCombo2"},
                                                               {"Audio Format:", "DBCombo3"},
                                                               {"Lent To:", "Text9"},
                                                               {"Location:", "Text4"},
                                                               {"Movie #:", "Text11"},
                                                               {"Number of Discs/Tapes:", "Text10"},
                                                               {"Date Lent:", "DTPicker3"}};
        for (const auto& [caption, field] : pairs)
            QTest::newRow(caption) << caption << field;
    }
    void labelsNameTheirFields()
    {
        QFETCH(QString, caption);
        QFETCH(QString, field);
        // The window is built without opening a catalogue, since captions, buddies and places do
        // not depend on a movie.
        catalogue::main::MainWindow window(QDir::tempPath());
        QLabel* label = nullptr;
        // Searched by caption and within the details panel, so equal captions elsewhere in the
        // window do not count.
        for (QLabel* candidate : window.details().findChildren<QLabel*>())
            if (candidate->text() == caption)
                label = candidate;
        QVERIFY2(label, qPrintable(caption));
        // The buddy is the field that a label's access key leads to and that gives a screen reader
        // its name. It is checked before its name is read, as it may be null.
        QVERIFY(label->buddy());
        QCOMPARE(label->buddy()->objectName(), field);
        // The label has to end before the field begins, either to its left or above it, so the two
        // cannot overlap.
        QVERIFY(label->geometry().right() < label->buddy()->geometry().left() ||
                label->geometry().bottom() < label->buddy()->geometry().top());
    }

    // The limits count UTF-16 units. They are even numbers, which the test uses to make the cut
    // fall inside a character.
    void fieldsKeepTheirLimits_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("limit");
        QTest::newRow("title") << "Text1"
                               << "Title" << 200;
        QTest::newRow("director") << "Text2"
                                  << "Director_Producer" << 200;
        QTest::newRow("cast") << "Text5"
                              << "Staring" << 200;
        QTest::newRow("location") << "Text4"
                                  << "Location" << 100;
        QTest::newRow("movie number") << "Text11"
                                      << "MovieNumber" << 100;
        QTest::newRow("borrower") << "Text9"
                                  << "Lent To" << 10;
        QTest::newRow("genre") << "DBCombo1"
                               << "Genre" << 50;
        QTest::newRow("picture format") << "DBCombo2"
                                        << "PictureFormat" << 50;
        QTest::newRow("audio format") << "DBCombo3"
                                      << "AudioFormat" << 50;
        QTest::newRow("rating") << "DBCombo4"
                                << "Rating" << 50;
        QTest::newRow("media") << "DBCombo5"
                               << "Media" << 50;
    }
    // A paste longer than the field keeps the whole characters that fit, in
    // UTF-16 units: after one letter, 150 emoji leave 99 of them, never half
    // of one, and the movie's next save stores exactly that.
    void fieldsKeepTheirLimits()
    {
        QFETCH(QString, field);
        QFETCH(QString, column);
        QFETCH(int, limit);
        CatalogueFixture fixture({kRatedThree, {{"Title", "Brazil"}}});
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        auto* widget = driver.window().findChild<QWidget*>(field);
        auto* combo = qobject_cast<QComboBox*>(widget);
        // A drop-down takes its text in a line edit of its own, so both kinds of field are tested
        // through a QLineEdit.
        auto* edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(widget);
        QVERIFY(edit);
        // Makes the field ready for input, whatever state the movie has left it in.
        edit->setEnabled(true);
        QString emoji;
        // 150 emoji of two units each make 300 units, more than the largest limit of 200.
        for (int i = 0; i < 150; ++i)
            emoji += QStringLiteral("\U0001F600");
        // One letter in front shifts the pairs by one unit, so an even limit falls in the middle
        // of an emoji.
        edit->setText(QStringLiteral("a"));
        edit->end(false);
        // insert() puts the text in at the cursor in one piece, as a paste does.
        edit->insert(emoji);

        // The division rounds down to whole pairs. For a limit of 10, 9 / 2 * 2 gives 8 units, so
        // four emoji stay and the field holds 9 units. For 50 it is 48 units, or 24 emoji.
        const QString kept = QStringLiteral("a") + emoji.left((limit - 1) / 2 * 2);
        QCOMPARE(edit->text(), kept);
        // Moving to the other movie stores the field, and this also reaches the fields that do not
        // save on leaving.
        driver.clickCell(1);
        QCOMPARE(fixture.stored(0, column).toString(), kept);
    }

    void titleAndLocationAreDarkBlue()
    {
        catalogue::main::MainWindow window(QDir::tempPath());
        // The two blues differ: the title has 0x40 for its blue part and the location the brighter
        // 0x80.
        QCOMPARE(window.findChild<QLineEdit*>("Text1")->palette().color(QPalette::Text),
                 QColor(0, 0, 0x40));
        QCOMPARE(window.findChild<QLineEdit*>("Text4")->palette().color(QPalette::Text),
                 QColor(0, 0, 0x80));
    }

    void multiLineFieldsHoldAtMost255Characters()
    {
        catalogue::main::MainWindow window(QDir::tempPath());
        // QPlainTextEdit has no limit on its length, so the bound widget supplies one, and it is
        // checked for both multi-line fields.
        for (const char* name : {"Text6", "Text7"}) {
            auto* box = window.findChild<catalogue::widgets::BoundPlainTextEdit*>(name);
            QVERIFY(box);
            QCOMPARE(box->maxLength(), 255);
            // The scroll bar is there even when the text is short, so the width for the text does
            // not change while typing.
            QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        }
    }
};

QTEST_MAIN(DetailsPanelTest)
#include "tst_detailspanel.moc"
