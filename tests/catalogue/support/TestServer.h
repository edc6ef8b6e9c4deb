#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QTest>

// A PostgreSQL server of the test's own: a cluster made with initdb in a
// temporary folder, listening on a Unix socket in that folder only (no TCP
// port), stopped and removed at the end. Logins are trusted, as only the
// socket's folder reaches it. Run as root, the server runs as the user
// "nobody", since PostgreSQL refuses to run as root.
class TestServer
{
public:
    TestServer();
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    bool isRunning() const { return m_running; }
    // Why the server is not running.
    QString problem() const { return m_problem; }
    // True when the server's programs are missing and the run is not CI:
    // tests that need a server skip rather than fail.
    bool mayBeSkipped() const;

    // A new empty database; returns the address the program opens it by.
    QString createDatabase(const QString& name) const;
    // The address of a database, whether or not it exists, as `user`.
    QString address(const QString& database,
                    const QString& user = QStringLiteral("reelhaus")) const;
    // Stops the server at once, as a crash or a shutdown would.
    void stop();

private:
    bool runTool(const QString& tool, const QStringList& arguments);

    QTemporaryDir m_folder;
    QString m_binaries;
    bool m_running = false;
    QString m_problem;
};

// In a test function: skips (outside CI, server programs missing) or fails
// when `server` is not running.
#define REELHAUS_REQUIRE_SERVER(server)                                                            \
    do {                                                                                           \
        if (!(server).isRunning()) {                                                               \
            if ((server).mayBeSkipped())                                                           \
                QSKIP(qPrintable((server).problem()));                                             \
            QFAIL(qPrintable((server).problem()));                                                 \
        }                                                                                          \
    } while (false)
