#pragma once

// Timing helpers shared by the benchmarks.
#include <algorithm>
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

} // namespace bench
