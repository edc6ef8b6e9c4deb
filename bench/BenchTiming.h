#pragma once

// Timing helpers shared by the benchmarks.
#include <algorithm>
#include <cstdio>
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
