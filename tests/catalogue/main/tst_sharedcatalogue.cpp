// Two main windows on one catalogue file, as two programs a user started on
// it: an edit one of them stored is never written back over by the other's
// saves, and a field both changed is asked about.
#include "catalogue/data/DataSource.h"
#include "catalogue/data/RecordSet.h"
#include "catalogue/main/MessageBox.h"
#include "catalogue/main/MovieGrid.h"
#include "catalogue/widgets/BoundCheckBox.h"
#include "catalogue/widgets/BoundLineEdit.h"
#include "CatalogueFixture.h"
#include "platform/Twips.h"
#include "WindowDriver.h"

#include <QTest>

using catalogue::main::MessageBox;

namespace {

const QList<QVariantMap> kTwoMovies{
    {{"Title", "Alien"}, {"Staring", "Sigourney Weaver"}, {"Rated", 0}, {"MyRating", 0}},
    {{"Title", "Brazil"}, {"Staring", "Jonathan Pryce"}}};

// Types `text` over what the field holds, as a user who selects it all.
void typeOver(catalogue::widgets::BoundLineEdit* field, const QString& text)
{
    field->selectAll();
    QTest::keyClicks(field, text);
}

} // namespace

class SharedCatalogueTest : public QObject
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

    // What the second program does after the first stored its edit.
    void storedEditIsNotWrittenBackByTheOther_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("activation") << "activate";
        QTest::newRow("Seen It:") << "seen it";
        QTest::newRow("leaving Title:") << "leave title";
        QTest::newRow("moving to another movie") << "move";
    }

    void storedEditIsNotWrittenBackByTheOther()
    {
        QFETCH(QString, action);
        CatalogueFixture fixture(kTwoMovies);
        WindowDriver first(fixture.programFolder());
        WindowDriver second(fixture.programFolder());
        QVERIFY(first.isOpen() && second.isOpen());
        typeOver(first.controls().cast, "A-Staring");
        first.clickCell(1);
        QCOMPARE(fixture.stored(0, "Staring").toString(), QStringLiteral("A-Staring"));

        const auto& c = second.controls();
        if (action == "activate") {
            QVERIFY(second.reactivate());
            // The second shows the movie as the file holds it now.
            QCOMPARE(c.cast->text(), QStringLiteral("A-Staring"));
        } else if (action == "seen it") {
            QTest::mouseClick(c.seenIt, Qt::LeftButton, {}, c.seenIt->rect().center());
            QCOMPARE(fixture.stored(0, "Rated").toInt(), 1);
            QCOMPARE(fixture.stored(0, "MyRating").toString(), QStringLiteral("1"));
        } else if (action == "leave title") {
            QVERIFY(second.reactivate());
            second.clickInto(c.title);
            second.clickInto(c.directorProducer);
        } else {
            second.clickCell(1);
        }

        QCOMPARE(fixture.stored(0, "Staring").toString(), QStringLiteral("A-Staring"));
        QCOMPARE(MessageBox::lastText(), QString());
    }

    // Both changed "Staring:"; the second is asked when it saves, and its
    // answer decides which value the file keeps.
    void fieldChangedByBothIsAskedAbout_data()
    {
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<QString>("kept");
        QTest::newRow("overwrite with mine") << true << "B-Staring";
        QTest::newRow("keep the file's value") << false << "A-Staring";
    }

    void fieldChangedByBothIsAskedAbout()
    {
        QFETCH(bool, overwrite);
        QFETCH(QString, kept);
        CatalogueFixture fixture(kTwoMovies);
        WindowDriver first(fixture.programFolder());
        WindowDriver second(fixture.programFolder());
        QVERIFY(first.isOpen() && second.isOpen());
        typeOver(first.controls().cast, "A-Staring");
        first.clickCell(1);

        const auto& c = second.controls();
        typeOver(c.cast, "B-Staring");
        typeOver(c.title, "Alien (1979)");
        MessageBox::queueAnswer(overwrite ? MessageBox::Answer::Yes : MessageBox::Answer::No);
        second.clickCell(1);
        QTRY_COMPARE(MessageBox::queuedAnswers(), 0);

        const QString asked = MessageBox::lastText();
        QVERIFY2(asked.contains("changed by another user") && asked.contains("Staring:") &&
                     asked.contains("\"A-Staring\"") && asked.contains("\"B-Staring\"") &&
                     !asked.contains("Title"),
                 qPrintable(asked));
        // The movie in question stays current while the user decides.
        QCOMPARE(second.window().movies().recordset().currentRow(), 0);
        QCOMPARE(fixture.stored(0, "Staring").toString(), kept);
        QCOMPARE(c.cast->text(), kept);
        // The title, which only the second changed, is stored either way.
        QCOMPARE(fixture.stored(0, "Title").toString(), QStringLiteral("Alien (1979)"));
        QVERIFY(!c.cast->isModified());
    }

    // A conflict found when the window closes is asked about before it goes.
    void conflictOnClosingIsAskedBeforeClosing()
    {
        CatalogueFixture fixture(kTwoMovies);
        WindowDriver first(fixture.programFolder());
        WindowDriver second(fixture.programFolder());
        QVERIFY(first.isOpen() && second.isOpen());
        typeOver(first.controls().cast, "A-Staring");
        first.clickCell(1);
        typeOver(second.controls().cast, "B-Staring");

        MessageBox::queueAnswer(MessageBox::Answer::Yes);
        QVERIFY(second.window().close());
        QVERIFY(MessageBox::lastText().contains("changed by another user"));
        QCOMPARE(fixture.stored(0, "Staring").toString(), QStringLiteral("B-Staring"));
        // The question queued for later finds nothing left to ask.
        QTest::qWait(10);
    }
};

QTEST_MAIN(SharedCatalogueTest)
#include "tst_sharedcatalogue.moc"
