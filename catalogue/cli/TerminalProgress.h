#pragma once

#include <cstdio>
#include <QElapsedTimer>
#include <QString>

namespace catalogue::cli {

// A progress line on a terminal for work that takes a while: drawn only when
// the stream is a terminal and the work has run for a second, redrawn a few
// times a second, and wiped when the work ends.
class TerminalProgress
{
public:
    // `total` bytes; 0 when the size is not known (standard input).
    TerminalProgress(FILE* stream, const QString& what, qint64 total);
    ~TerminalProgress();
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    void update(qint64 done);

private:
    FILE* m_stream;
    QString m_what;
    qint64 m_total;
    bool m_onTerminal;
    bool m_drawn = false;
    QElapsedTimer m_running;
    qint64 m_lastDrawMs = 0;
};

} // namespace catalogue::cli
