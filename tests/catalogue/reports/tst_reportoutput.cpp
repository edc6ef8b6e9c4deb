// The printed reports as a reader sees them: written as PDF and read back
// with poppler's tools, or drawn into an image, and checked for their texts,
// their order and where the twips put them.
#include "catalogue/reports/ReportCommands.h"
#include "catalogue/reports/ReportDocument.h"
#include "catalogue/reports/ReportError.h"
#include "catalogue/reports/ReportOutput.h"
#include "catalogue/reports/ReportPainter.h"
#include "catalogue/reports/ReportSource.h"
#include "PdfText.h"
#include "tests/catalogue/support/CatalogueCopy.h"

#include <memory>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace catalogue::reports;

namespace {

// Takes reports through the whole way from catalogue to paper: movies go into a catalogue, a named
// command selects layout and query, the filled document is written as PDF, and the texts and word
// boxes are read back. The line under the title is checked on a painted image instead. The
// start-up step sets the default locale and then writes a one-movie report which the tests of
// columns, title and fonts share and only read. Expected places are given in twips from the body's
// corner and turned into points on the page.
constexpr double kTwipsPerPoint = 20.0;
// The body's top-left corner: one-inch margins.
constexpr double kMarginPoints = 72.0;

// Serves both axes, since left and top margins are equal. For example, 144 twips are 7.2 points,
// which puts them at 79.2 on the page. The parameter is a double so that half widths keep their
// fraction.
double pointsFromTwips(double twips)
{
    return kMarginPoints + twips / kTwipsPerPoint;
}

// Fills all eight columns, with values free of blanks, so that splitting a printed line at blanks
// gives one entry per column.
QVariantMap alien()
{
    return {{"Title", "Alien"}, {"Rating", "R"}, {"Genre", "Horror"}, {"Length", 117},
            {"Media", "DVD"},   {"MyRating", 4}, {"Location", "Den"}, {"MovieNumber", "A-1"}};
}

// The numbers are padded to three digits so that text order equals number order. This holds up to
// 999: "Movie 1000" would sort before "Movie 999".
QList<QVariantMap> numberedMovies(int count)
{
    QList<QVariantMap> movies;
    // Stored in reverse, so that only the query puts them in title order.
    for (int n = count; n >= 1; --n)
        movies.append({{"Title", QStringLiteral("Movie %1").arg(n, 3, 10, QLatin1Char('0'))}});
    return movies;
}

// A catalogue with the given movies, and one of its reports written as PDF.
class WrittenReport
{
public:
    // Does all the work at once, so the file is there as soon as the object exists. The command
    // must be a known name, because the entry found for it is used without a check.
    WrittenReport(const QList<QVariantMap>& movies, const QString& command)
        : m_catalogue(movies), m_file(m_catalogue.folder() + QStringLiteral("/report.pdf"))
    {
        ReportSource source(m_catalogue.path());
        const PrintCommand* print = ReportCommands::commandNamed(command);
        const ReportDocument document = ReportCommands::fill(source, print->report, print->query);
        // Kept because the document is gone after the constructor; a test compares it with the
        // pages counted in the PDF.
        m_pageCount = document.pageCount();
        // No locale is handed over, so the default locale at the time of construction decides the
        // paper.
        ReportOutput::writePdf(document, m_file, print->title);
    }
    QString file() const { return m_file; }
    int pageCount() const { return m_pageCount; }

private:
    // Must stay declared before m_file: members are initialised in the order of declaration, and
    // the file's path is built from the catalogue's folder.
    CatalogueCopy m_catalogue;
    QString m_file;
    int m_pageCount = 0;
};

// In the order printed from left to right. They contain no blanks, so a caption line split at
// blanks can be compared with this list directly.
const QStringList kMovieListCaptions{"Title", "Rating",   "Genre",    "Length",
                                     "Media", "MyRating", "Location", "MovieNumber"};

} // namespace

class ReportOutputTest : public QObject
{
    Q_OBJECT

private:
    // One movie by title, written once and read by several tests.
    std::unique_ptr<WrittenReport> m_alien;
    // Read from the file m_alien writes, so it can only be made after it.
    std::unique_ptr<PdfText> m_alienPdf;

private slots:
    void initTestCase()
    {
        // An English system in the United States: Letter paper, English names.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Has to come after the default locale is set, because paper and column places are fixed
        // when the report is written.
        m_alien = std::make_unique<WrittenReport>(QList<QVariantMap>{alien()},
                                                  QStringLiteral("by-title"));
        m_alienPdf = std::make_unique<PdfText>(m_alien->file());
        // When this fails, Qt Test skips the test functions, so they can use the shared report
        // without checking it again.
        QVERIFY2(m_alienPdf->error().isEmpty(), qPrintable(m_alienPdf->error()));
    }

    // The movies are stored as Casablanca, Alien, Brazil, which is not title order. Two of them
    // have a title only, which shows that empty fields print nothing.
    void movieListHasTitleCaptionsAndMoviesInTitleOrder()
    {
        const WrittenReport report({{{"Title", "Casablanca"}}, alien(), {{"Title", "Brazil"}}},
                                   QStringLiteral("by-title"));
        const PdfText pdf(report.file());
        QVERIFY2(pdf.error().isEmpty(), qPrintable(pdf.error()));
        QCOMPARE(pdf.pageCount(), 1);
        const QStringList lines = pdf.lines(0);
        QCOMPARE(lines.value(0), QStringLiteral("Reelhaus Movie Collection"));
        // The number of blanks between captions depends on how the text tool renders the gaps, so
        // empty parts are dropped.
        QCOMPARE(lines.value(1).split(QLatin1Char(' '), Qt::SkipEmptyParts), kMovieListCaptions);
        QVERIFY(lines.value(2).startsWith(QLatin1String("Alien")));
        QCOMPARE(lines.value(2).split(QLatin1Char(' '), Qt::SkipEmptyParts),
                 (QStringList{"Alien", "R", "Horror", "117", "DVD", "4", "Den", "A-1"}));
        QCOMPARE(lines.value(3), QStringLiteral("Brazil"));
        QCOMPARE(lines.value(4), QStringLiteral("Casablanca"));
        // Title, captions and three movies: the footers add no line of text.
        QCOMPARE(lines.size(), 5);
    }

    // Places are in twips from the body's left edge. Only Title has a caption that starts
    // elsewhere than its field, 288 against 144. Centred fields are judged by their middle, the
    // others by their left edge.
    void columnsStandWhereTheTwipsPutThem_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("captionLeft");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("fieldLeft");
        QTest::addColumn<int>("fieldWidth");
        QTest::addColumn<bool>("centred");
        QTest::newRow("Title") << "Title" << 288 << "Alien" << 144 << 2880 << false;
        QTest::newRow("Rating") << "Rating" << 3168 << "R" << 3168 << 720 << true;
        QTest::newRow("Genre") << "Genre" << 4032 << "Horror" << 4032 << 1008 << false;
        QTest::newRow("Length") << "Length" << 5184 << "117" << 5184 << 720 << false;
        QTest::newRow("Media") << "Media" << 6048 << "DVD" << 6048 << 585 << true;
        QTest::newRow("MyRating") << "MyRating" << 6768 << "4" << 6768 << 864 << true;
        QTest::newRow("Location") << "Location" << 7776 << "Den" << 7776 << 864 << true;
        QTest::newRow("MovieNumber") << "MovieNumber" << 8784 << "A-1" << 8784 << 1296 << true;
    }

    // Uses the shared one-movie report and checks one column per row: first the caption's left
    // edge and band, then the value's band and its place across the page.
    void columnsStandWhereTheTwipsPutThem()
    {
        QFETCH(QString, caption);
        QFETCH(int, captionLeft);
        QFETCH(QString, value);
        QFETCH(int, fieldLeft);
        QFETCH(int, fieldWidth);
        QFETCH(bool, centred);
        const PdfText& pdf = *m_alienPdf;
        // Within a point: the glyphs' own side bearings.
        constexpr double slack = 1.0;

        const QRectF label = pdf.word(0, caption).box;
        QVERIFY2(qAbs(label.left() - pointsFromTwips(captionLeft)) < slack,
                 qPrintable(QString::number(label.left())));
        // The page header's top: under the 900-twip report header.
        const double headerTop = pointsFromTwips(900);
        // The band starts at 72 + 45 = 117 points and the label may take 240 twips, so its box
        // must lie between 117 and 129.
        QVERIFY(label.top() >= headerTop && label.bottom() <= headerTop + 240 / kTwipsPerPoint);

        const QList<PdfText::Word> words = pdf.words(0);
        // Only words below the caption count, so that a like word higher up is not taken for the
        // value.
        const auto field = std::find_if(words.cbegin(), words.cend(), [&](const auto& word) {
            return word.text == value && word.box.top() > label.bottom();
        });
        QVERIFY(field != words.cend());
        // The detail band follows the 900-twip report header and the 270-twip page header: 72 +
        // 58.5 = 130.5 points.
        const double detailTop = pointsFromTwips(900 + 270);
        QVERIFY(field->box.top() >= detailTop &&
                field->box.bottom() <= detailTop + 240 / kTwipsPerPoint);
        // Dividing by 2.0 matters for Media, whose width of 585 has its middle at 292.5. For
        // Rating the middle is 3168 + 360 = 3528 twips, or 248.4 points.
        if (centred)
            QVERIFY2(qAbs(field->box.center().x() - pointsFromTwips(fieldLeft + fieldWidth / 2.0)) <
                         slack,
                     qPrintable(QString::number(field->box.center().x())));
        else
            QVERIFY2(qAbs(field->box.left() - pointsFromTwips(fieldLeft)) < slack,
                     qPrintable(QString::number(field->box.left())));
    }

    // The title's extent is taken from its first and last word. Their common middle must be at
    // 5040 twips, which is 324 points on the page.
    void titleIsCentredAboveTheLine()
    {
        const PdfText& pdf = *m_alienPdf;
        const QRectF first = pdf.word(0, QStringLiteral("Reelhaus")).box;
        const QRectF last = pdf.word(0, QStringLiteral("Collection")).box;
        // Label9 spans 0 to 10080 twips, from 144 down.
        QVERIFY(qAbs((first.left() + last.right()) / 2 - pointsFromTwips(10080 / 2.0)) < 1.0);
        QVERIFY(first.top() >= pointsFromTwips(144));
        QVERIFY(first.bottom() < pointsFromTwips(864));
        // 20.25 points: far taller than the captions.
        QVERIFY(first.height() > 2 * pdf.word(0, QStringLiteral("Genre")).box.height());
    }

    // top and width are in twips within the body; the two layouts differ in both.
    void lineRunsUnderTheTitle_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("width");
        QTest::newRow("movie list") << "by-title" << 864 << 10080;
        QTest::newRow("lent-out list") << "lent-out" << 720 << 10230;
    }

    // A drawn line is no text and would not show among the words read from a PDF, so the first
    // page is painted into an image and its pixels are examined.
    void lineRunsUnderTheTitle()
    {
        QFETCH(QString, command);
        QFETCH(int, top);
        QFETCH(int, width);
        const CatalogueCopy catalogue({alien()});
        ReportSource source(catalogue.path());
        const PrintCommand* print = ReportCommands::commandNamed(command);
        const ReportDocument document = ReportCommands::fill(source, print->report, print->query);
        // Ten twips to the pixel, the body only.
        constexpr int twipsPerPixel = 10;
        // Letter on its side has a body of 12960 by 9360 twips, which gives 1296 by 936 pixels.
        QImage page(document.body().size() / twipsPerPixel, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        // The painter draws in twips, and the scale brings them down to pixels: a line at 864
        // twips lands near row 86.
        painter.scale(1.0 / twipsPerPixel, 1.0 / twipsPerPixel);
        ReportPainter().paintPage(painter, document, 0);
        // Painting has to be finished before the pixels are read.
        painter.end();
        const auto dark = [&](int x, int y) {
            return qGray(page.pixel(x, y)) < 128;
        };
        const int y = top / twipsPerPixel;
        // A neighbouring row counts too, because 864 / 10 is cut to 86 while the drawn line may be
        // rounded to the next row.
        const auto onLine = [&](int x) {
            return dark(x, y) || dark(x, y - 1) || dark(x, y + 1);
        };
        // Stops just short of the end to leave room for rounding. For 10080 twips it tests columns
        // 0 to 1006.
        for (int x = 0; x < width / twipsPerPixel - 1; ++x)
            QVERIFY2(onLine(x), qPrintable(QStringLiteral("gap at %1").arg(x)));
        // Column 1010 in the movie list must be blank, so a line that is too long fails as well.
        QVERIFY(!onLine(width / twipsPerPixel + 2));
    }

    // The first page holds fewer movies because only it carries the report header. 70 movies make
    // 30 + 34 + 6, and so three pages.
    void pageHeaderOnEveryPageAndOneLinePerMovie()
    {
        // Letter on its side: 30 movies on the first page, 34 on the next.
        const int movies = 70;
        const WrittenReport report(numberedMovies(movies), QStringLiteral("by-title"));
        const PdfText pdf(report.file());
        QVERIFY2(pdf.error().isEmpty(), qPrintable(pdf.error()));
        QCOMPARE(pdf.pageCount(), 3);
        QCOMPARE(report.pageCount(), 3);
        // Runs on across the pages, so a movie that is missing, doubled or out of order at a page
        // break fails the comparison.
        int next = 1;
        for (int p = 0; p < pdf.pageCount(); ++p) {
            QStringList lines = pdf.lines(p);
            QCOMPARE(lines.contains(QStringLiteral("Reelhaus Movie Collection")), p == 0);
            // With the title removed, the captions are the first line on the first page too, and
            // one check serves all pages.
            lines.removeAll(QStringLiteral("Reelhaus Movie Collection"));
            QCOMPARE(lines.value(0).split(QLatin1Char(' '), Qt::SkipEmptyParts),
                     kMovieListCaptions);
            for (const QString& line : lines.mid(1))
                QCOMPARE(line, QStringLiteral("Movie %1").arg(next++, 3, 10, QLatin1Char('0')));
        }
        QCOMPARE(next, movies + 1);
        // Title and captions before 30 movies here; captions alone before 34 on the next page.
        QCOMPARE(pdf.lines(0).size(), 2 + 30);
        QCOMPARE(pdf.lines(1).size(), 1 + 34);
    }

    // Brazil has a borrower but LentOut 0, which shows that the flag decides and not the name.
    // Casablanca is stored first but was lent later, so it must come second.
    void lentOutListsOnlyLentMoviesWithBorrowerDateAndPrice()
    {
        const WrittenReport report(
            {{{"Title", "Casablanca"},
              {"LentOut", 1},
              {"Lent To", "Ann"},
              {"Date Lent", "2003-03-05"},
              {"Purchase Cost", 1234.5}},
             {{"Title", "Brazil"}, {"LentOut", 0}, {"Lent To", "Nobody"}, {"Purchase Cost", 9.99}},
             {{"Title", "Alien"}, {"LentOut", 1}, {"Lent To", "Bob"}, {"Date Lent", "2001-12-24"}}},
            QStringLiteral("lent-out"));
        const PdfText pdf(report.file());
        QVERIFY2(pdf.error().isEmpty(), qPrintable(pdf.error()));
        const QStringList lines = pdf.lines(0);
        QCOMPARE(lines.value(0), QStringLiteral("Reelhaus Movie Collection"));
        // "Lent To" and its neighbours contain single blanks, so columns are split only at two or
        // more.
        QCOMPARE(lines.value(1).split(QRegularExpression(QStringLiteral("\\s{2,}"))),
                 (QStringList{"Title", "Lent To", "Date Lent", "Purchase Price"}));
        // By the day lent, the long date whole; an empty price prints nothing.
        QVERIFY2(QRegularExpression(QStringLiteral("^Alien +Bob +Monday 24 December 2001$"))
                     .match(lines.value(2))
                     .hasMatch(),
                 qPrintable(lines.value(2)));
        QVERIFY2(QRegularExpression(
                     QStringLiteral("^Casablanca +Ann +Wednesday 05 March 2003 +\\$1,234\\.50$"))
                     .match(lines.value(3))
                     .hasMatch(),
                 qPrintable(lines.value(3)));
        QCOMPARE(lines.size(), 4);
        QVERIFY(!pdf.text().contains(QLatin1String("Brazil")));
        // The price is centred in its box at 8640, 1440 wide.
        const QRectF price = pdf.word(0, QStringLiteral("$1,234.50")).box;
        // The middle is at 8640 + 720 = 9360 twips, which is 540 points on the page.
        QVERIFY(qAbs(price.center().x() - pointsFromTwips(8640 + 720)) < 1.0);
    }

    // The movie has no LentOut value and so is not listed. Even without rows the report keeps one
    // page with its headers.
    void nothingLentOutShowsTitleAndCaptionsOnly()
    {
        const WrittenReport report({alien()}, QStringLiteral("lent-out"));
        const PdfText pdf(report.file());
        QVERIFY2(pdf.error().isEmpty(), qPrintable(pdf.error()));
        QCOMPARE(pdf.pageCount(), 1);
        QCOMPARE(pdf.lines(0).size(), 2);
        QCOMPARE(pdf.lines(0).value(0), QStringLiteral("Reelhaus Movie Collection"));
        QVERIFY(pdf.lines(0).value(1).startsWith(QLatin1String("Title")));
    }

    // A left-aligned title may use free space beyond its own box, but must stop before the text
    // printed in the next column.
    void longTextRunsOnUpToTheNextColumnThenIsCutShort()
    {
        QVariantMap movie = alien();
        movie[QStringLiteral("Title")] = QStringLiteral(
            "The Extraordinarily Long and Winding Title of a Director's Cut Edition");
        const WrittenReport report({movie}, QStringLiteral("by-title"));
        const PdfText pdf(report.file());
        const QStringList lines = pdf.lines(0);
        // The ellipsis shows that the text was shortened and not simply clipped.
        QVERIFY2(lines.value(2).contains(QStringLiteral("…")), qPrintable(lines.value(2)));
        const QList<PdfText::Word> words = pdf.words(0);
        const double rowTop = pointsFromTwips(900 + 270);
        // The rating is the whole word "R" in or below the detail row; its left edge is the limit
        // for the title.
        const auto rating = std::find_if(words.cbegin(), words.cend(), [&](const auto& word) {
            return word.text == QLatin1String("R") && word.box.top() >= rowTop;
        });
        QVERIFY(rating != words.cend());
        // Becomes the right edge of the last title word: the largest right edge among the row's
        // words that end before the rating.
        double titleEnd = 0;
        for (const PdfText::Word& word : words) {
            if (word.box.top() >= rowTop && word.box.right() < rating->box.left())
                titleEnd = std::max(titleEnd, word.box.right());
        }
        // Past its box (144 + 2880 twips) into the empty part of the next
        // column, and a blank short of the rating centred there.
        QVERIFY2(titleEnd > pointsFromTwips(144 + 2880), qPrintable(QString::number(titleEnd)));
        // The gap must be at least 1.5 points, or 30 twips, so that the title and the rating do
        // not run together.
        QVERIFY2(rating->box.left() - titleEnd >= 1.5,
                 qPrintable(QStringLiteral("%1 %2").arg(titleEnd).arg(rating->box.left())));
    }

    // Three faces must be in the PDF: italic, bold and regular.
    void arialIsDrawnWithLiberationSans()
    {
        const QStringList fonts = m_alienPdf->fonts();
        for (const char* face :
             {"LiberationSans-Italic", "LiberationSans-Bold", "LiberationSans"}) {
            QVERIFY2(std::any_of(fonts.cbegin(), fonts.cend(),
                                 [face](const QString& font) {
                                     // A font embedded as a subset has a tag and a plus sign
                                     // before its name. The last section drops the tag and leaves
                                     // an untagged name as it is. Comparing the whole name keeps
                                     // the bold face from passing as the regular one.
                                     return font.section(QLatin1Char('+'), -1) ==
                                            QLatin1String(face);
                                 }),
                     qPrintable(fonts.join(QLatin1Char(' '))));
        }
    }

    // The width comes first and is the larger number, so the sizes also show that the sheet lies
    // on its side.
    void paperComesFromTheLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("pageSize");
        QTest::newRow("Letter in the United States")
            << QLocale(QLocale::English, QLocale::UnitedStates) << "792 x 612 pts (letter)";
        QTest::newRow("A4 in Germany")
            << QLocale(QLocale::German, QLocale::Germany) << "842 x 595 pts (A4)";
    }

    void paperComesFromTheLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, pageSize);
        // A default-constructed QLocale is a copy of the current default, kept here to be put
        // back.
        const QLocale before;
        QLocale::setDefault(locale);
        const WrittenReport report({alien()}, QStringLiteral("by-title"));
        // Restored before the comparison: a failed QCOMPARE leaves the function at once and would
        // pass the changed locale on to later tests.
        QLocale::setDefault(before);
        QCOMPARE(PdfText(report.file()).pageSize(), pageSize);
    }

    // The two ways of not finishing differ: a stop asked for by the callback returns false, while
    // a file that cannot be written throws a ReportError.
    void failedOrStoppedExportLeavesTheFileAlone()
    {
        const CatalogueCopy catalogue({alien()});
        ReportSource source(catalogue.path());
        const ReportDocument document =
            ReportCommands::fill(source, ReportKind::MovieList, QStringLiteral("ByTitle"));
        const QString file = catalogue.folder() + QStringLiteral("/kept.pdf");
        QFile kept(file);
        QVERIFY(kept.open(QIODevice::WriteOnly));
        kept.write("what was there");
        kept.close();
        // The callback says stop whenever it is asked. The file's old content must survive, so the
        // export may not empty it beforehand.
        QVERIFY(!ReportOutput::writePdf(document, file, QStringLiteral("t"), QLocale(),
                                        [](int, int) { return false; }));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("what was there"));

        const QString nowhere = catalogue.folder() + QStringLiteral("/no folder/report.pdf");
        try {
            ReportOutput::writePdf(document, nowhere, QStringLiteral("t"));
            // Reached only when nothing was thrown, which would otherwise let the test pass
            // unnoticed.
            QFAIL("writing into a missing folder succeeded");
        } catch (const ReportError& error) {
            QVERIFY2(error.message().startsWith(
                         QStringLiteral("Could not write the PDF file \"%1\"").arg(nowhere)),
                     qPrintable(error.message()));
        }
    }
};

// Text is laid out and painted here, which needs the GUI application and its fonts.
QTEST_MAIN(ReportOutputTest)
#include "tst_reportoutput.moc"
