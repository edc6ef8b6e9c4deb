/*
 * Recognises server addresses by their prefix and turns them into text for the user. describe()
 * lets libpq split the address into keywords and builds its text from the database, host, port and
 * service alone, so user name and password are left out. Nothing here opens a connection.
 */
#include "catalogue/data/ServerAddress.h"

#include <libpq-fe.h>
#include <memory>
#include <QHash>

namespace catalogue::data {

namespace {

struct ConninfoFree
{
    void operator()(PQconninfoOption* options) const { PQconninfoFree(options); }
};

// The keywords the address sets, without reading any environment or file.
QHash<QString, QString> keywordsOf(const QString& catalogue)
{
    QHash<QString, QString> keywords;
    char* error = nullptr;
    // libpq returns null for an address it cannot parse, and the caller then gets no keywords. The
    // error text is freed unread.
    const std::unique_ptr<PQconninfoOption, ConninfoFree> options(
        PQconninfoParse(ServerAddress::connectionString(catalogue).constData(), &error));
    PQfreemem(error);
    if (!options)
        return keywords;
    for (const PQconninfoOption* o = options.get(); o->keyword; ++o) {
        // libpq lists every keyword it knows, set or not; keeping only those with a value lets
        // describe() use contains() and default values.
        if (o->val && *o->val)
            keywords.insert(QString::fromUtf8(o->keyword), QString::fromUtf8(o->val));
    }
    return keywords;
}

} // namespace

bool ServerAddress::isServer(const QString& catalogue)
{
    const QString text = catalogue.trimmed();
    return text.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
           text.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive) ||
           text.startsWith(QLatin1String("service="), Qt::CaseInsensitive);
}

QByteArray ServerAddress::connectionString(const QString& catalogue)
{
    return catalogue.trimmed().toUtf8();
}

// Host db, port 5433 and dbname club give "db:5433, database club". The host name is preferred to
// hostaddr, and the service is named only when neither is set.
QString ServerAddress::describe(const QString& catalogue)
{
    const QHash<QString, QString> keywords = keywordsOf(catalogue);
    const QString database = keywords.value(QStringLiteral("dbname"));
    QString server =
        keywords.value(QStringLiteral("host"), keywords.value(QStringLiteral("hostaddr")));
    if (server.isEmpty() && keywords.contains(QStringLiteral("service")))
        server = QStringLiteral("service ") + keywords.value(QStringLiteral("service"));
    if (server.isEmpty())
        server = QStringLiteral("the local server");
    if (keywords.contains(QStringLiteral("port")))
        server += u':' + keywords.value(QStringLiteral("port"));
    return database.isEmpty() ? server : QStringLiteral("%1, database %2").arg(server, database);
}

} // namespace catalogue::data
