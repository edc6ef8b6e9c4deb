// The details panel against a real catalogue file: what reaches the file when
// the user checks, slides, types, steps and moves, and what the panel shows.
#include "catalogue/main/MessageBox.h"
#include "catalogue/main/MovieGrid.h"
#include "catalogue/main/StatusPanels.h"
#include "catalogue/main/UpDownButtons.h"
#include "catalogue/widgets/BoundCheckBox.h"
#include "catalogue/widgets/BoundDatePicker.h"
#include "catalogue/widgets/BoundLineEdit.h"
#include "catalogue/widgets/BoundPlainTextEdit.h"
#include "CatalogueFixture.h"
#include "platform/Twips.h"
#include "WindowDriver.h"

#include <QAction>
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

class DetailsPanelTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        platform::Twips::overrideDpi(96, 96);
        MessageBox::answerBoxesInTests();
    }

    void init() { MessageBox::clearLastText(); }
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
        QCOMPARE(fixture.stored(0, "Rated").toInt(), 1);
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
        const QVariant empty;
        QTest::newRow("not seen, rated 4")
            << QVariant(0) << QVariant(4) << false << false << 1 << 0 << QVariant(0);
        QTest::newRow("not seen, no rating")
            << QVariant(0) << empty << false << false << 1 << 0 << QVariant(0);
        QTest::newRow("seen, rated 0 becomes 1")
            << QVariant(1) << QVariant(0) << true << true << 1 << 1 << QVariant(1);
        QTest::newRow("seen, rated 1")
            << QVariant(1) << QVariant(1) << true << true << 1 << 1 << QVariant(1);
        QTest::newRow("seen, rated 5")
            << QVariant(1) << QVariant(5) << true << true << 5 << 5 << QVariant(5);
        QTest::newRow("seen, no rating: left as it was")
            << QVariant(1) << empty << true << true << 3 << 3 << empty;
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
        if (!rated.isNull())
            movie["Rated"] = rated;
        if (!myRating.isNull())
            movie["MyRating"] = myRating;
        CatalogueFixture fixture({kRatedThree, movie});
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        QCOMPARE(driver.window().details().starsShown(), 3);
        driver.clickCell(1);

        const auto& c = driver.controls();
        QCOMPARE(c.lastViewed->isEnabled(), pickerEnabled);
        QCOMPARE(c.myRating->isEnabled(), sliderEnabled);
        QCOMPARE(c.myRating->value(), slider);
        QCOMPARE(driver.window().details().starsShown(), stars);
        const QVariant actual = fixture.stored(1, "MyRating");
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
        c.cast->end(false);
        QTest::keyClicks(c.cast, ", John Hurt");
        QCOMPARE(fixture.stored(0, "Staring").toString(), QStringLiteral("Sigourney Weaver"));
        driver.clickCell(1);
        QCOMPARE(fixture.stored(0, "Staring").toString(),
                 QStringLiteral("Sigourney Weaver, John Hurt"));
        QCOMPARE(c.title->text(), QStringLiteral("Brazil"));
    }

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
        QWidget* typingTarget = QApplication::focusWidget();
        QTest::keyClick(typingTarget, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(typingTarget, typed);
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

        QTest::mouseClick(c.lentOut, Qt::LeftButton, {}, c.lentOut->rect().center());
        QCOMPARE(c.lentTo->text(), QStringLiteral("Nobody"));
        QVERIFY(!c.lentTo->isEnabled());
        QVERIFY(!c.dateLent->isEnabled());
        QCOMPARE(fixture.stored(0, "Lent To").toString(), QStringLiteral("Anna"));

        QTest::mouseClick(c.lentOut, Qt::LeftButton, {}, c.lentOut->rect().center());
        QCOMPARE(c.lentTo->text(), QStringLiteral("Nobody"));
        QVERIFY(c.lentTo->isEnabled());
        QVERIFY(c.dateLent->isEnabled());

        QTest::mouseClick(c.lentOut, Qt::LeftButton, {}, c.lentOut->rect().center());
        driver.clickCell(1);
        QCOMPARE(fixture.stored(0, "Lent To").toString(), QStringLiteral("Nobody"));
        QCOMPARE(fixture.stored(0, "LentOut").toInt(), 0);
        QCOMPARE(c.lentTo->text(), QStringLiteral("Nobody"));
        QVERIFY(!c.lentTo->isEnabled());
    }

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
        QTest::newRow("empty minutes down") << "UpDown1"
                                            << "Text3"
                                            << "" << -1 << "-1" << false;
        QTest::newRow("zero minutes down") << "UpDown1"
                                           << "Text3"
                                           << "0" << -1 << "-1" << false;
        QTest::newRow("negative minutes up") << "UpDown1"
                                             << "Text3"
                                             << "-5" << +1 << "-4" << false;
        QTest::newRow("top of the range up") << "UpDown1"
                                             << "Text3"
                                             << "32767" << +1 << "32767" << true;
        QTest::newRow("bottom of the range down") << "UpDown1"
                                                  << "Text3"
                                                  << "-32768" << -1 << "-32768" << true;
        QTest::newRow("letters") << "UpDown1"
                                 << "Text3"
                                 << "abc" << +1 << "abc" << true;
        QTest::newRow("number with letters") << "UpDown1"
                                             << "Text3"
                                             << "12x" << -1 << "12x" << true;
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
        box->setText(before);
        QToolButton* arrow = step > 0 ? arrows->upButton() : arrows->downButton();
        QTest::mouseClick(arrow, Qt::LeftButton, {}, arrow->rect().center());
        QCOMPARE(box->text(), after);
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
        QCOMPARE(fixture.stored(0, "Length").toInt(), 117);
    }

    void coverFollowsTheMovie()
    {
        QTemporaryDir pictures;
        QImage cover(40, 60, QImage::Format_RGB32);
        cover.fill(Qt::darkGreen);
        const QString coverFile = QDir(pictures.path()).filePath("cover.jpg");
        QVERIFY(cover.save(coverFile, "JPG"));
        CatalogueFixture fixture({{{"Title", "With cover"}, {"CoverLocation", coverFile}},
                                  {{"Title", "Missing cover"}, {"CoverLocation", "/nowhere/x.jpg"}},
                                  {{"Title", "No cover"}}});
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        QLabel* shown = driver.controls().cover;
        QCOMPARE(shown->pixmap().size(), QSize(40, 60));
        driver.clickCell(1);
        QCOMPARE(shown->pixmap().size(), QSize(40, 60));
        QVERIFY(MessageBox::lastText().isEmpty());
        driver.clickCell(2);
        QVERIFY(shown->pixmap().isNull());
    }

    void refusedSaveKeepsTheTextAndSaysWhy()
    {
        CatalogueFixture fixture({kRatedThree, {{"Title", "Brazil"}}});
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        fixture.refuseChanges("disk full");
        const auto& c = driver.controls();
        driver.clickInto(c.title);
        QTest::keyClicks(c.title, " 2");
        driver.clickInto(c.directorProducer);
        QCOMPARE(c.title->text(), QStringLiteral("Alien 2"));
        QCOMPARE(fixture.stored(0, "Title").toString(), QStringLiteral("Alien"));
        const QString said = driver.panelText(1);
        QVERIFY2(said.contains("could not be saved") && said.contains("disk full"),
                 qPrintable(said));

        driver.clickCell(1);
        QCOMPARE(driver.window().grid().currentIndex().row(), 0);
        QCOMPARE(c.title->text(), QStringLiteral("Alien 2"));
    }

    void closingStoresWhatWasTyped()
    {
        CatalogueFixture fixture({kRatedThree});
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        driver.clickInto(driver.controls().specialFeatures);
        QTest::keyClicks(driver.controls().specialFeatures, "Director's cut");
        driver.window().findChild<QAction*>("Exit")->trigger();
        QVERIFY(!driver.window().isVisible());
        QCOMPARE(fixture.stored(0, "SpecialFeatures").toString(), QStringLiteral("Director's cut"));
    }

    void closingWithARefusedSaveLetsTheUserStay()
    {
        CatalogueFixture fixture({kRatedThree});
        WindowDriver driver(fixture.programFolder());
        QVERIFY(driver.isOpen());
        fixture.refuseChanges("database is locked");
        driver.clickInto(driver.controls().cast);
        QTest::keyClicks(driver.controls().cast, " and crew");

        MessageBox::queueAnswer(MessageBox::Answer::No);
        driver.window().close();
        QVERIFY(driver.window().isVisible());
        QVERIFY(MessageBox::lastText().contains("database is locked"));
        QCOMPARE(driver.controls().cast->text(), QStringLiteral("Sigourney Weaver and crew"));

        MessageBox::queueAnswer(MessageBox::Answer::Yes);
        driver.window().close();
        QVERIFY(!driver.window().isVisible());
    }

    void labelsNameTheirFields_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("field");
        const QList<std::pair<const char*, const char*>> pairs{{"Title:", "Text1"},
                                                               {"Rating:", "DBCombo4"},
                                                               {"Genre:", "DBCombo1"},
                                                               {"Minutes:", "Text3"},
                                                               {" Media:", "DBCombo5"},
                                                               {"Staring:", "Text5"},
                                                               {" Purchase Date:", "DTPicker1"},
                                                               {"   Director/Producer:", "Text2"},
                                                               {" Purchase Price:", "Text8"},
                                                               {"$", "Text8"},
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
        catalogue::main::MainWindow window(QDir::tempPath());
        QLabel* label = nullptr;
        for (QLabel* candidate : window.details().findChildren<QLabel*>())
            if (candidate->text() == caption)
                label = candidate;
        QVERIFY2(label, qPrintable(caption));
        QVERIFY(label->buddy());
        QCOMPARE(label->buddy()->objectName(), field);
        QVERIFY(label->geometry().right() < label->buddy()->geometry().left() ||
                label->geometry().bottom() < label->buddy()->geometry().top());
    }

    void fieldsKeepTheirLimits_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("limit");
        QTest::newRow("title") << "Text1" << 200;
        QTest::newRow("director") << "Text2" << 200;
        QTest::newRow("cast") << "Text5" << 200;
        QTest::newRow("location") << "Text4" << 100;
        QTest::newRow("movie number") << "Text11" << 100;
        QTest::newRow("borrower") << "Text9" << 10;
    }
    void fieldsKeepTheirLimits()
    {
        QFETCH(QString, field);
        QFETCH(int, limit);
        catalogue::main::MainWindow window(QDir::tempPath());
        QCOMPARE(window.findChild<QLineEdit*>(field)->maxLength(), limit);
    }

    void titleAndLocationAreDarkBlue()
    {
        catalogue::main::MainWindow window(QDir::tempPath());
        QCOMPARE(window.findChild<QLineEdit*>("Text1")->palette().color(QPalette::Text),
                 QColor(0, 0, 0x40));
        QCOMPARE(window.findChild<QLineEdit*>("Text4")->palette().color(QPalette::Text),
                 QColor(0, 0, 0x80));
    }

    void multiLineFieldsHoldAtMost255Characters()
    {
        catalogue::main::MainWindow window(QDir::tempPath());
        for (const char* name : {"Text6", "Text7"}) {
            auto* box = window.findChild<catalogue::widgets::BoundPlainTextEdit*>(name);
            QVERIFY(box);
            QCOMPARE(box->maxLength(), 255);
            QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        }
    }
};

QTEST_MAIN(DetailsPanelTest)
#include "tst_detailspanel.moc"
