#pragma once

// Timing helpers shared by the benchmarks.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <QElapsedTimer>
#include <vector>

namespace bench {

// The middle value of the runs: steadier than the mean when the machine is busy.
inline double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

// Wall-clock milliseconds of one run of the work.
inline double timeMs(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The processor time this thread has used, in milliseconds: on a busy
// machine it shows what the wall clock would on an idle one.
inline double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Wall-clock and processor milliseconds of one run of the work.
struct Times
{
    double wallMs;
    double cpuMs;
};

inline Times measure(const std::function<void()>& work)
{
    const double cpuBefore = threadCpuMs();
    const double wall = timeMs(work);
    return {wall, threadCpuMs() - cpuBefore};
}

// One line of figures: the median of the measured runs, and when a floor
// was measured too, its median and the ratio of the two.
inline void printFigure(const char* operation, const std::vector<double>& measured,
                        const std::vector<double>& floor = {})
{
    const double m = median(measured);
    if (floor.empty()) {
        std::printf("  %-44s %9.2f\n", operation, m);
        return;
    }
    const double f = median(floor);
    std::printf("  %-44s %9.2f  %9.2f  %6.2f\n", operation, m, f, m / std::max(f, 1e-6));
}

} // namespace bench
