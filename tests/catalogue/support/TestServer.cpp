/*
 * Runs a private PostgreSQL server for tests by calling its command line tools. The constructor
 * finds the programs, gives the folder to "nobody" when run as root, makes the cluster and starts
 * it, in that order. The first step that fails ends the work, leaving the server marked as not
 * running and the reason in m_problem. Databases are then created through libpq over the socket in
 * the same temporary folder.
 */
#include "tests/catalogue/support/TestServer.h"

#include <libpq-fe.h>
#include <pwd.h>
#include <QCollator>
#include <QDir>
#include <QProcess>
#include <unistd.h>

namespace {

// The newest installed server's programs (Debian keeps each version apart).
QString serverBinaries()
{
    const QString given = qEnvironmentVariable("REELHAUS_PG_BINDIR");
    if (!given.isEmpty())
        return given;
    QStringList versions =
        QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Numeric order puts 9 before 15. Plain text order would put 9 last, and the backward walk
    // below would then take it for the newest.
    QCollator numeric;
    numeric.setNumericMode(true);
    std::sort(versions.begin(), versions.end(), numeric);
    for (auto it = versions.crbegin(); it != versions.crend(); ++it) {
        const QString bin = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(*it);
        // A version's folder may exist without the server programs, so the walk goes on to the
        // next older one.
        if (QFileInfo::exists(bin + QStringLiteral("/initdb")))
            return bin;
    }
    return {};
}

bool runningAsRoot()
{
    return geteuid() == 0;
}

} // namespace

TestServer::TestServer() : m_binaries(serverBinaries())
{
    if (m_binaries.isEmpty()) {
        m_problem = QStringLiteral("No PostgreSQL server programs (initdb, pg_ctl) are "
                                   "installed: run scripts/install-deps.sh.");
        return;
    }
    // This has to come before initdb: runTool then works as "nobody", who must be able to write
    // into a folder that QTemporaryDir opens to its owner alone.
    if (runningAsRoot()) {
        const passwd* nobody = getpwnam("nobody");
        if (!nobody || chown(QFile::encodeName(m_folder.path()).constData(), nobody->pw_uid,
                             nobody->pw_gid) != 0) {
            m_problem = QStringLiteral("The test server's folder cannot be given to the user "
                                       "nobody.");
            return;
        }
    }
    const QString data = m_folder.filePath(QStringLiteral("data"));
    if (!runTool(QStringLiteral("initdb"),
                 {QStringLiteral("-D"), data, QStringLiteral("-U"), QStringLiteral("reelhaus"),
                  QStringLiteral("--auth=trust"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                  QStringLiteral("--locale=C.UTF-8"), QStringLiteral("--no-sync")}))
        return;
    const QString options = QStringLiteral("-c listen_addresses='' -k %1 -c fsync=off "
                                           "-c full_page_writes=off -c synchronous_commit=off")
                                .arg(m_folder.path());
    // With -w the tool returns once the server accepts connections, so a true m_running means it
    // can be used at once.
    m_running = runTool(QStringLiteral("pg_ctl"),
                        {QStringLiteral("-D"), data, QStringLiteral("-l"),
                         m_folder.filePath(QStringLiteral("server.log")), QStringLiteral("-o"),
                         options, QStringLiteral("-w"), QStringLiteral("start")});
}

TestServer::~TestServer()
{
    stop();
}

void TestServer::stop()
{
    // The destructor calls this too, so a server already stopped by a test, or never started, is
    // left alone.
    if (!m_running)
        return;
    runTool(QStringLiteral("pg_ctl"),
            {QStringLiteral("-D"), m_folder.filePath(QStringLiteral("data")), QStringLiteral("-m"),
             QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")});
    m_running = false;
    m_problem = QStringLiteral("The test server was stopped.");
}

bool TestServer::mayBeSkipped() const
{
    return m_binaries.isEmpty() && qEnvironmentVariable("CI") != QLatin1String("true");
}

bool TestServer::runTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    // Error output joins normal output, so the message below holds whatever the tool wrote.
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QString program = m_binaries + u'/' + tool;
    if (runningAsRoot())
        process.start(QStringLiteral("runuser"),
                      QStringList{QStringLiteral("-u"), QStringLiteral("nobody"),
                                  QStringLiteral("--"), program} +
                          arguments);
    else
        process.start(program, arguments);
    // False after 60 seconds, and also when the program could not be started.
    const bool done = process.waitForFinished(60000);
    if (done && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return true;
    m_problem =
        QStringLiteral("%1 failed: %2").arg(tool, QString::fromLocal8Bit(process.readAll()));
    return false;
}

QString TestServer::address(const QString& database, const QString& user) const
{
    // The host is a path starting with a slash, which libpq takes as the folder of a Unix socket.
    return QStringLiteral("postgresql:///%1?host=%2&user=%3").arg(database, m_folder.path(), user);
}

QString TestServer::createDatabase(const QString& name) const
{
    // CREATE DATABASE needs a connection to some existing database; initdb makes "postgres".
    const QByteArray conninfo =
        QStringLiteral("host=%1 user=reelhaus dbname=postgres").arg(m_folder.path()).toUtf8();
    PGconn* connection = PQconnectdb(conninfo.constData());
    PGresult* result =
        PQexec(connection, QStringLiteral("CREATE DATABASE \"%1\"").arg(name).toUtf8().constData());
    // After a failed connection PQexec gives a null result, whose status reads as a fatal error,
    // so this one check covers both failures.
    const bool made = PQresultStatus(result) == PGRES_COMMAND_OK;
    if (!made)
        qWarning("Could not create the test database %s: %s", qPrintable(name),
                 PQerrorMessage(connection));
    PQclear(result);
    PQfinish(connection);
    return made ? address(name) : QString();
}
