/*
 * Maps a query's name to its fixed SQL text and runs it on one connection shared by the runs.
 * run() looks the text up first, then has openConnection() make the connection if there is none
 * yet, and hands both to a new ReportQuery. The table kQueries serves both the list of names and
 * the lookup.
 */
#include "catalogue/reports/ReportSource.h"

#include "catalogue/data/CatalogueConnection.h"
#include "catalogue/data/DataError.h"
#include "catalogue/reports/ReportQuery.h"

namespace catalogue::reports {

namespace {

struct NamedQuery
{
    const char* name;
    const char* text;
};

// The texts as the program has always sent them, quoting and case included;
// the data layer reads every form.
constexpr NamedQuery kQueries[] = {
    {"ByTitle", "Select * From [Movies] Order By [Title]"},
    {"ByGenre", "SELECT * FROM [Movies] ORDER BY [Genre]"},
    {"ByLocation", "SELECT * FROM [Movies] ORDER BY [Location]"},
    {"ByRating", "SELECT * FROM [Movies] ORDER BY [Rating]"},
    {"ByMedia", "SELECT * FROM [Movies] ORDER BY [Media]"},
    {"ByMyRating", "SELECT * FROM [Movies] ORDER BY [MyRating]"},
    {"ByMovieNo", "Select * from [Movies] Order By [MovieNumber]"},
    {"LentOut", "SELECT * FROM `Movies` WHERE `LentOut` = Yes ORDER BY `Date Lent`"},
};

} // namespace

ReportSource::ReportSource(const QString& catalogueFile, QObject* parent)
    : QObject(parent), m_catalogueFile(catalogueFile)
{
    setObjectName(QStringLiteral("Source"));
}

ReportSource::~ReportSource() = default;

QStringList ReportSource::queryNames()
{
    QStringList names;
    for (const NamedQuery& query : kQueries)
        names << QString::fromLatin1(query.name);
    return names;
}

QString ReportSource::queryText(const QString& name)
{
    // The match is exact, case included: "LentOut" is found, while "lentout" falls through to the
    // empty text.
    for (const NamedQuery& query : kQueries) {
        if (name == QLatin1String(query.name))
            return QString::fromUtf8(query.text);
    }
    return {};
}

std::unique_ptr<ReportQuery> ReportSource::run(const QString& queryName)
{
    const QString text = queryText(queryName);
    // Checked before connecting, so an unknown name fails without touching the catalogue file.
    if (text.isEmpty())
        throw data::DataError(
            QStringLiteral("The reports have no query named \"%1\".").arg(queryName));
    openConnection();
    return std::make_unique<ReportQuery>(queryName, text, m_connection);
}

void ReportSource::openConnection()
{
    // When the connection's constructor throws, m_connection stays null, so isConnected() stays
    // false and the next run() tries again.
    if (!m_connection)
        m_connection = std::make_shared<data::CatalogueConnection>(
            m_catalogueFile, data::CatalogueConnection::DefaultBusyTimeoutMs,
            data::CatalogueConnection::Access::ReadOnly);
}

} // namespace catalogue::reports
