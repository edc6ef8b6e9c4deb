// Loaded into the built program (LD_PRELOAD) by bench-startup. When the grid
// "DBGrid1" has painted its first screen of movies, it prints the moment
// (CLOCK_MONOTONIC, nanoseconds), the processor time of all its threads
// (microseconds) and the process's peak resident memory (KiB), then ends the
// run at once. The program itself is unchanged.

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <sys/resource.h>

namespace {

qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

void report()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto us = [](const timeval& t) {
        return qint64(t.tv_sec) * 1'000'000 + t.tv_usec;
    };
    std::printf("painted %lld cpu %lld peak %lld\n", static_cast<long long>(monotonicNs()),
                static_cast<long long>(us(usage.ru_utime) + us(usage.ru_stime)),
                static_cast<long long>(usage.ru_maxrss));
    std::fflush(stdout);
    std::_Exit(0);
}

class FirstPaintWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || m_seen)
            return false;
        auto* grid = qobject_cast<QAbstractItemView*>(watched->parent());
        if (!grid || grid->objectName() != QLatin1String("DBGrid1") ||
            grid->viewport() != watched || !grid->model() || grid->model()->columnCount() == 0)
            return false;
        m_seen = true;
        // Once this paint has been delivered and the loop is back.
        QTimer::singleShot(0, &report);
        return false;
    }

private:
    bool m_seen = false;
};

void watchForFirstPaint()
{
    qApp->installEventFilter(new FirstPaintWatcher(qApp));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchForFirstPaint)
