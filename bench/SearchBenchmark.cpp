// bench-search [runs]: the main window over 100,000 movies, offscreen.
//
// Times, from the click to the grid painted on the found movie:
// - "Find" on a title that only the last movie of the list begins with, the
//   first one after the dialog opened (which reads the list anew) and again,
// - "Find Next" from the first movie, whose next match is the last one,
// each next to the bare SQLite floor of the same search in the same run (the
// first matching row from the start row on, in the table's order, read whole;
// LIKE in SQLite's own form). Then times opening the lookup list editor on a
// table of 10,000 entries until its grid has painted. Prints the medians and
// the ratios.

#include "bench/BenchTiming.h"
#include "bench/CatalogueGenerator.h"
#include "catalogue/data/DataSource.h"
#include "catalogue/data/RecordSet.h"
#include "catalogue/dialogs/Admin.h"
#include "catalogue/dialogs/Find.h"
#include "catalogue/dialogs/LookupGrid.h"
#include "catalogue/main/DialogCommands.h"
#include "catalogue/main/MainWindow.h"
#include "catalogue/main/MovieGrid.h"
#include "platform/Twips.h"

#include <cstdio>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kMovies = 100'000;
constexpr int kLookupEntries = 10'000;
// No made-up title begins with this word.
const QString kFirstTitle = QStringLiteral("Zyzzyva First");
const QString kLastTitle = QStringLiteral("Zyzzyva Last");

using bench::printFigure;
using bench::timeMs;

void exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

// The searches on one bare connection, statements prepared each time as a
// program without our layers would.
class Floor
{
public:
    explicit Floor(const QString& path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr))
            throw std::runtime_error("cannot open the catalogue");
        exec(m_db, "PRAGMA journal_mode = WAL");
        exec(m_db, "PRAGMA cache_size = -65536");
    }
    ~Floor() { sqlite3_close(m_db); }

    // The first row from `fromRowid` on whose title begins with `prefix`, read whole.
    qint64 findFrom(qint64 fromRowid, const QByteArray& prefix)
    {
        sqlite3_stmt* statement = nullptr;
        const char* sql = "SELECT rowid, * FROM Movies WHERE rowid >= ? AND Title LIKE ? "
                          "ORDER BY rowid LIMIT 1";
        if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        const QByteArray pattern = prefix + '%';
        sqlite3_bind_int64(statement, 1, fromRowid);
        sqlite3_bind_text(statement, 2, pattern.constData(), int(pattern.size()), SQLITE_TRANSIENT);
        qint64 found = 0;
        if (sqlite3_step(statement) == SQLITE_ROW) {
            found = sqlite3_column_int64(statement, 0);
            for (int c = 1; c < sqlite3_column_count(statement); ++c)
                m_cell = QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, c)),
                    sqlite3_column_bytes(statement, c));
        }
        sqlite3_finalize(statement);
        return found;
    }

private:
    sqlite3* m_db = nullptr;
    QString m_cell;
};

// A made-up catalogue whose first and last movies carry the titles searched
// for, and whose genre list holds 10,000 entries.
QString makeProgramFolder(const QTemporaryDir& dir)
{
    QDir folder(dir.path());
    folder.mkpath(QStringLiteral("Data"));
    const QString file = folder.filePath(QStringLiteral("Data/data.mdb"));
    bench::CatalogueGenerator(7).createFile(QStringLiteral(REELHAUS_DELIVERED_CATALOGUE), file,
                                            kMovies);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr))
        throw std::runtime_error("cannot open the made-up catalogue");
    const QByteArray titles =
        QStringLiteral("UPDATE Movies SET Title = '%1' WHERE rowid = (SELECT min(rowid) FROM "
                       "Movies); UPDATE Movies SET Title = '%2' WHERE rowid = (SELECT max(rowid) "
                       "FROM Movies);")
            .arg(kFirstTitle, kLastTitle)
            .toUtf8();
    exec(db, titles.constData());
    const QByteArray genres = QStringLiteral("DELETE FROM Catagories; WITH RECURSIVE n(i) AS "
                                             "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                                             "%1) INSERT INTO Catagories SELECT printf('Genre "
                                             "%05d', i) FROM n;")
                                  .arg(kLookupEntries)
                                  .toUtf8();
    exec(db, genres.constData());
    sqlite3_close(db);
    return folder.path();
}

class Window
{
public:
    explicit Window(const QString& programFolder) : m_window(programFolder)
    {
        m_window.openCatalogue();
        m_window.show();
        m_window.activateWindow();
        if (!QTest::qWaitForWindowExposed(&m_window))
            throw std::runtime_error("the main window did not show");
        openSearch();
    }

    // Opening the search dialog reads the movie list anew.
    void openSearch()
    {
        if (m_find)
            m_find->close();
        QApplication::processEvents();
        m_find = m_window.dialogCommands().showSearch();
        if (!QTest::qWaitForWindowExposed(m_find))
            throw std::runtime_error("the search dialog did not show");
    }

    void type(const QString& text)
    {
        auto* box = m_find->findChild<QLineEdit*>(QStringLiteral("Text1"));
        box->clear();
        QTest::keyClicks(box, text);
    }
    void press(const char* button)
    {
        QTest::mouseClick(m_find->findChild<QPushButton*>(QString::fromLatin1(button)),
                          Qt::LeftButton);
    }
    // What the user sees: the grid painted with the found movie current.
    int paint()
    {
        m_window.grid().viewport()->repaint();
        return m_window.grid().currentIndex().row();
    }
    void moveToFirst()
    {
        m_window.movies().recordset().move(0);
        paint();
    }
    int rowCount() { return m_window.movies().recordset().rowCount(); }

    // Opens the editor on the genres until its grid has painted, and closes it.
    void editGenres()
    {
        catalogue::dialogs::Admin* admin =
            m_window.dialogCommands().editLookupList(QStringLiteral("Catagories"));
        if (!admin)
            throw std::runtime_error("the lookup list editor did not open");
        admin->grid().viewport()->repaint();
        if (admin->grid().model()->rowCount() != kLookupEntries + 1)
            throw std::runtime_error("the lookup list editor shows the wrong rows");
        m_editor = admin;
    }
    void closeEditor()
    {
        if (m_editor)
            m_editor->close();
        QApplication::processEvents();
    }

private:
    catalogue::main::MainWindow m_window;
    QPointer<catalogue::dialogs::Find> m_find;
    QPointer<catalogue::dialogs::Admin> m_editor;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::Twips::overrideDpi(96, 96);
    const int runs = std::max(1, app.arguments().value(1, QStringLiteral("11")).toInt());
    try {
        QTemporaryDir dir;
        Window window(makeProgramFolder(dir));
        Floor floor(QDir(dir.path()).filePath(QStringLiteral("Data/data.mdb")));
        const int last = window.rowCount() - 1;

        std::vector<double> firstLayer, findLayer, findFloor, nextLayer, nextFloor, editorOpen;
        const auto findLast = [&] {
            window.type(kLastTitle.left(9));
            return timeMs([&] {
                window.press("Command1");
                if (window.paint() != last)
                    throw std::runtime_error("Find did not reach the last movie");
            });
        };
        for (int run = 0; run <= runs; ++run) {
            window.openSearch();
            const double first = findLast();
            window.moveToFirst();
            const double find = findLast();
            const double findBare = timeMs([&] { floor.findFrom(1, kLastTitle.toUtf8().left(9)); });

            window.moveToFirst();
            window.type(QStringLiteral("Zyzzyva"));
            window.press("Command1");
            if (window.paint() != 0)
                throw std::runtime_error("Find did not stay on the first movie");
            const double next = timeMs([&] {
                window.press("Command2");
                if (window.paint() != last)
                    throw std::runtime_error("Find Next did not reach the last movie");
            });
            const double nextBare = timeMs([&] { floor.findFrom(2, "Zyzzyva"); });

            const double open = timeMs([&] { window.editGenres(); });
            window.closeEditor();
            if (run == 0)
                continue; // warming the caches
            firstLayer.push_back(first);
            findLayer.push_back(find);
            findFloor.push_back(findBare);
            nextLayer.push_back(next);
            nextFloor.push_back(nextBare);
            editorOpen.push_back(open);
        }
        std::printf("\n%d movies, median of %d runs               program ms   floor ms   ratio\n",
                    kMovies, runs);
        printFigure("\"Find\" first after opening: the last movie", firstLayer, findFloor);
        printFigure("\"Find\" again: the last movie", findLayer, findFloor);
        printFigure("\"Find Next\": first to last, to grid painted", nextLayer, nextFloor);
        printFigure("lookup editor on 10,000 genres, painted", editorOpen);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench-search: %s\n", error.what());
        return 1;
    }
    return 0;
}
