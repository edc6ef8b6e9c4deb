/*
 * Shows progress by rewriting one terminal line; update() can be called at any rate, since it
 * drops calls that come too early.
 */
#include "catalogue/cli/TerminalProgress.h"

#include <unistd.h>

namespace catalogue::cli {

namespace {

constexpr qint64 kQuietStartMs = 1000;
constexpr qint64 kRedrawMs = 200;

} // namespace

TerminalProgress::TerminalProgress(FILE* stream, const QString& what, qint64 total)
    : m_stream(stream), m_what(what), m_total(total), m_onTerminal(isatty(fileno(stream)) == 1)
{
    m_running.start();
}

TerminalProgress::~TerminalProgress()
{
    if (m_drawn) {
        std::fputs("\r\033[K", m_stream);
        std::fflush(m_stream);
    }
}

void TerminalProgress::update(qint64 done)
{
    const qint64 now = m_running.elapsed();
    // Calls at 900, 1000, 1150 and 1200 ms draw at 1000 and 1200 only.
    if (!m_onTerminal || now < kQuietStartMs || now - m_lastDrawMs < kRedrawMs)
        return;
    m_lastDrawMs = now;
    m_drawn = true;
    const double megabytes = double(done) / 1e6;
    // A total of 0 takes the second form, which also avoids dividing by it. 1250000 of 2500000
    // bytes shows as 50% of 2.5 MB.
    const QString line = m_total > 0
                             ? QStringLiteral("%1: %2% of %3 MB")
                                   .arg(m_what)
                                   .arg(qMin<qint64>(100, done * 100 / m_total))
                                   .arg(double(m_total) / 1e6, 0, 'f', 1)
                             : QStringLiteral("%1: %2 MB").arg(m_what).arg(megabytes, 0, 'f', 1);
    std::fprintf(m_stream, "\r\033[K%s", line.toUtf8().constData());
    // The text ends without a newline, so a line-buffered stream would hold it back.
    std::fflush(m_stream);
}

} // namespace catalogue::cli
