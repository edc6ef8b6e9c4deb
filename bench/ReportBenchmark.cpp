// bench-reports [runs] [window|pdf]: the printed reports over large
// catalogues, offscreen.
// - The report window on 100,000 movies: from the print command to page 1
//   drawn on the screen (target: within 0.5 s), the last page, and paging on
//   through hundreds of pages, with the process's resident memory after each
//   hundred pages viewed (target: no growth with the pages viewed).
// - 10,000 movies by title written as a PDF file (target: at most 2 s).
// Prints the medians of the wall-clock time and, beside it, of the CPU time
// the program's thread took, which a busy machine does not inflate.

#include "bench/BenchTiming.h"
#include "bench/CatalogueGenerator.h"
#include "catalogue/reports/ReportCommands.h"
#include "catalogue/reports/ReportDocument.h"
#include "catalogue/reports/ReportOutput.h"
#include "catalogue/reports/ReportSource.h"
#include "catalogue/reports/ReportWindow.h"
#include "platform/Twips.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <stdexcept>
#include <vector>

using namespace catalogue::reports;
using bench::median;
using bench::timeMs;

namespace {

constexpr int kLargeCatalogue = 100'000;
constexpr int kPdfCatalogue = 10'000;
constexpr int kPagesViewed = 400;

QString makeCatalogue(const QTemporaryDir& dir, int movies)
{
    const QString file = QDir(dir.path()).filePath(QStringLiteral("movies-%1.mdb").arg(movies));
    bench::CatalogueGenerator(42).createFile(QStringLiteral(REELHAUS_DELIVERED_CATALOGUE), file,
                                             movies);
    return file;
}

// The process's resident memory in MB, as the kernel counts it.
double residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// CPU milliseconds this thread spent on the work.
double cpuMs(const std::function<void()>& work)
{
    const auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    };
    const double start = now();
    work();
    return now() - start;
}

// Wall-clock and CPU milliseconds of one run.
struct Timing
{
    double wall = 0;
    double cpu = 0;
};

Timing timed(const std::function<void()>& work)
{
    Timing timing;
    timing.wall = timeMs([&] { timing.cpu = cpuMs(work); });
    return timing;
}

struct Medians
{
    std::vector<double> wall, cpu;
    void add(const Timing& t)
    {
        wall.push_back(t.wall);
        cpu.push_back(t.cpu);
    }
    void print(const char* what, const char* target) const
    {
        std::printf("  %-36s %9.1f ms  %9.1f ms  %s\n", what, median(wall), median(cpu), target);
    }
};

// What the user sees of the window: its page drawn, as the screen would get it.
void drawPage(ReportWindow& window)
{
    window.pageView().viewport()->grab();
}

void firstPageAndPaging(const QString& catalogue, int runs)
{
    const QString title = QStringLiteral("Reelhaus Movie Collection (By Title)");
    Medians firstPage, lastPage;
    for (int run = 0; run <= runs; ++run) {
        ReportCommands commands(catalogue, nullptr);
        const Timing first = timed([&] {
            commands.OpenReport(ReportKind::MovieList, QStringLiteral("ByTitle"), title);
            drawPage(*commands.window(ReportKind::MovieList));
        });
        ReportWindow& window = *commands.window(ReportKind::MovieList);
        if (!window.document())
            throw std::runtime_error(qPrintable(window.problemText()));
        const Timing last = timed([&] {
            window.lastPage();
            drawPage(window);
        });
        if (run == 0)
            continue; // warming the file's pages
        firstPage.add(first);
        lastPage.add(last);
    }
    std::printf("\n%d movies by title, median of %d runs       wall         CPU\n", kLargeCatalogue,
                runs);
    firstPage.print("print command to page 1 drawn", "(target: 500 ms)");
    lastPage.print("then the last page drawn", "");

    ReportCommands commands(catalogue, nullptr);
    commands.OpenReport(ReportKind::MovieList, QStringLiteral("ByTitle"), title);
    ReportWindow& window = *commands.window(ReportKind::MovieList);
    drawPage(window);
    std::printf("  pages: %d\n", window.pageCount());
    Medians perPage;
    QRandomGenerator random(7);
    const double before = residentMb();
    std::printf("  resident memory after page 1         %9.1f MB\n", before);
    for (int viewed = 1; viewed <= kPagesViewed; ++viewed) {
        // Paging on, with a jump now and then.
        perPage.add(timed([&] {
            if (viewed % 10 == 0)
                window.showPage(int(random.bounded(window.pageCount())));
            else
                window.nextPage();
            drawPage(window);
        }));
        if (viewed % 100 == 0)
            std::printf("  resident memory after %3d pages      %9.1f MB\n", viewed, residentMb());
    }
    perPage.print("one page more, drawn", "");
    std::printf("  growth over %d pages viewed         %9.1f MB   (target: none)\n", kPagesViewed,
                residentMb() - before);
}

void pdf(const QString& catalogue, const QTemporaryDir& dir, int runs)
{
    const QString file = QDir(dir.path()).filePath(QStringLiteral("by-title.pdf"));
    Medians times;
    int pages = 0;
    for (int run = 0; run <= runs; ++run) {
        const Timing timing = timed([&] {
            ReportSource source(catalogue);
            const ReportDocument document =
                ReportCommands::fill(source, ReportKind::MovieList, QStringLiteral("ByTitle"));
            pages = document.pageCount();
            ReportOutput::writePdf(document, file, QStringLiteral("By Title"));
        });
        if (run > 0)
            times.add(timing);
    }
    std::printf("\n%d movies by title to PDF (%d pages, %.1f MB), median of %d runs\n",
                kPdfCatalogue, pages, QFile(file).size() / 1e6, runs);
    times.print("query, pages and file written", "(target: 2000 ms)");
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::Twips::overrideDpi(96, 96);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const int runs = std::max(1, app.arguments().value(1, QStringLiteral("5")).toInt());
    const QString part = app.arguments().value(2);
    try {
        QTemporaryDir dir;
        if (part != QLatin1String("pdf"))
            firstPageAndPaging(makeCatalogue(dir, kLargeCatalogue), runs);
        if (part != QLatin1String("window"))
            pdf(makeCatalogue(dir, kPdfCatalogue), dir, runs);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench-reports: %s\n", error.what());
        return 1;
    }
    return 0;
}
