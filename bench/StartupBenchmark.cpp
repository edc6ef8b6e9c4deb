// bench-startup [runs] [folder] [movies...]: starts the built program on
// made-up catalogues of 0, 100,000 and 1,000,000 movies and times each run
// from the moment the process is started to the grid's first screen painted,
// with the processor time the process had used by then (steadier than the
// wall clock on a busy machine) and its peak memory (a probe loaded into the
// unchanged program reports all three). Runs take turns across the catalogues, so
// that all meet the same load of the machine, after one unmeasured run of
// each to warm the file cache. Prints the medians and their differences from
// the empty catalogue's. A folder keeps the catalogues for the next run.
// The platform is the environment's QT_QPA_PLATFORM, offscreen when unset.

#include "bench/BenchCatalogues.h"
#include "bench/BenchTiming.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <stdexcept>
#include <vector>

namespace {

struct Start
{
    double ms;
    double cpuMs;
    double peakMiB;
};

qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// One run of the program on the catalogue, ended by the probe.
Start startOnce(const QString& catalogue)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(REELHAUS_STARTUP_PROBE));
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 started = monotonicNs();
    program.start(QStringLiteral(REELHAUS_APP_DIR "/reelhaus-movies"),
                  {QStringLiteral("--catalogue"), catalogue});
    if (!program.waitForFinished(120'000))
        throw std::runtime_error("the program did not paint its grid within two minutes");
    const QList<QByteArray> said = program.readAllStandardOutput().trimmed().split(' ');
    if (said.size() != 6 || said.at(0) != "painted")
        throw std::runtime_error("the program ended before it painted its grid");
    return {double(said.at(1).toLongLong() - started) / 1e6, said.at(3).toDouble() / 1e3,
            said.at(5).toDouble() / 1024};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary;
    auto [runs, folder, sizes] =
        bench::readArguments(app.arguments(), 7, temporary.path(), {100'000, 1'000'000});
    // The empty catalogue comes first: every other is measured against it.
    sizes.erase(std::remove(sizes.begin(), sizes.end(), 0), sizes.end());
    sizes.insert(sizes.begin(), 0);
    try {
        std::map<int, QString> catalogues;
        for (const int movies : sizes)
            catalogues[movies] = bench::catalogueWith(movies, folder);
        std::map<int, std::vector<double>> times, cpu, peaks;
        for (int run = 0; run <= runs; ++run) {
            for (const int movies : sizes) {
                const Start start = startOnce(catalogues.at(movies));
                if (run == 0)
                    continue; // warming the file cache
                times[movies].push_back(start.ms);
                cpu[movies].push_back(start.cpuMs);
                peaks[movies].push_back(start.peakMiB);
            }
        }
        std::printf("\nprocess start to the grid's first screen painted, median of %d runs\n",
                    runs);
        std::printf("  %-9s %9s %9s %9s %9s %9s %9s\n", "movies", "start ms", "vs empty", "cpu ms",
                    "vs empty", "peak MiB", "vs empty");
        const auto row = [&](int movies) {
            return std::vector<double>{bench::median(times.at(movies)),
                                       bench::median(cpu.at(movies)),
                                       bench::median(peaks.at(movies))};
        };
        const std::vector<double> empty = row(0);
        for (const int movies : sizes) {
            const std::vector<double> figures = row(movies);
            std::printf("  %-9d", movies);
            for (std::size_t i = 0; i < figures.size(); ++i)
                std::printf(" %9.1f %+9.1f", figures[i], figures[i] - empty[i]);
            std::printf("\n");
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench-startup: %s\n", error.what());
        return 1;
    }
    return 0;
}
