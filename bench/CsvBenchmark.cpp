// bench-csv [runs]: reelhaus-catalogue's CSV export and import of 100,000
// movies, each run as the command a user types, next to the stock sqlite3
// shell doing the same CSV work (export with a header, import of that file in
// one transaction) in one run of its own. Prints the medians and the ratio of
// our export plus import to the shell's run.

#include "bench/BenchTiming.h"
#include "bench/CatalogueGenerator.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kMovies = 100'000;

void runProcess(const QString& program, const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted())
        throw std::runtime_error(qPrintable(program + QStringLiteral(" did not start")));
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error(qPrintable(program + QStringLiteral(" failed: ") +
                                            QString::fromUtf8(process.readAllStandardError())));
}

// A fresh copy of the delivered, empty catalogue to import into.
QString emptyCatalogue(const QTemporaryDir& folder, const QString& name)
{
    const QString path = folder.filePath(name);
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    if (!QFile::copy(QStringLiteral(REELHAUS_DELIVERED_CATALOGUE), path))
        throw std::runtime_error("cannot copy the delivered catalogue");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

// The shell's one run: .mode csv with headers out, then .import of that file
// into a table of the same columns (without the catalogue's CHECKs, which
// the shell's import, writing every value as text, would trip over).
QByteArray shellScript(const QString& csv, const QString& target)
{
    return QStringLiteral(".headers on\n"
                          ".mode csv\n"
                          ".once '%1'\n"
                          "SELECT * FROM Movies;\n"
                          "ATTACH '%2' AS target;\n"
                          "CREATE TABLE target.Movies AS SELECT * FROM main.Movies WHERE 0;\n"
                          ".import --csv --skip 1 --schema target '%1' Movies\n")
        .arg(csv, target)
        .toUtf8();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const QString companion = QStringLiteral(REELHAUS_APP_DIR "/reelhaus-catalogue");
    try {
        QTemporaryDir folder;
        const QString source = folder.filePath(QStringLiteral("movies.mdb"));
        bench::CatalogueGenerator().createFile(QStringLiteral(REELHAUS_DELIVERED_CATALOGUE), source,
                                               kMovies);
        const QString ours = folder.filePath(QStringLiteral("ours.csv"));
        const QString shellCsv = folder.filePath(QStringLiteral("shell.csv"));

        std::vector<double> exportTimes, importTimes, shellTimes;
        for (int run = 0; run < runs; ++run) {
            exportTimes.push_back(bench::timeMs([&] {
                runProcess(companion, {"--catalogue", source, "export-csv", ours});
            }));
            const QString target = emptyCatalogue(folder, QStringLiteral("ours.mdb"));
            importTimes.push_back(bench::timeMs([&] {
                runProcess(companion, {"--catalogue", target, "import-csv", ours});
            }));
            const QString shellTarget = folder.filePath(QStringLiteral("shell-target.mdb"));
            QFile::remove(shellTarget);
            shellTimes.push_back(bench::timeMs([&] {
                runProcess(QStringLiteral("sqlite3"), {source}, shellScript(shellCsv, shellTarget));
            }));
        }
        const double exportMs = bench::median(exportTimes);
        const double importMs = bench::median(importTimes);
        const double shellMs = bench::median(shellTimes);
        std::printf("CSV of %d movies, median of %d runs (ours %.1f MB, shell %.1f MB)\n", kMovies,
                    runs, double(QFileInfo(ours).size()) / 1e6,
                    double(QFileInfo(shellCsv).size()) / 1e6);
        std::printf("  reelhaus-catalogue export-csv       %9.1f ms\n", exportMs);
        std::printf("  reelhaus-catalogue import-csv       %9.1f ms\n", importMs);
        std::printf("  export + import                     %9.1f ms\n", exportMs + importMs);
        std::printf("  sqlite3 shell, export + import      %9.1f ms\n", shellMs);
        std::printf("  ratio (ours / shell)                %9.2f   (target: at most 2)\n",
                    (exportMs + importMs) / shellMs);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench-csv: %s\n", error.what());
        return 1;
    }
    return 0;
}
