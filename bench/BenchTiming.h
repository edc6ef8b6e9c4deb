#pragma once

// Timing helpers shared by the benchmarks.
#include <algorithm>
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

} // namespace bench
