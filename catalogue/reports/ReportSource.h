#pragma once

#include <memory>
#include <QObject>
#include <QString>
#include <QStringList>

namespace catalogue::data {
class CatalogueConnection;
}

namespace catalogue::reports {

class ReportQuery;

// `Source`, the reports' data source: one read-only connection to the
// catalogue file, `Connection1`, and the eight named queries the reports are
// filled from. The connection opens when a query first runs and stays open
// as long as the source; a file that could not be opened is tried again at
// the next run.
class ReportSource : public QObject
{
    Q_OBJECT

public:
    explicit ReportSource(const QString& catalogueFile, QObject* parent = nullptr);
    ~ReportSource() override;

    QString catalogueFile() const { return m_catalogueFile; }
    bool isConnected() const { return m_connection != nullptr; }

    // ByTitle, ByGenre, ByLocation, ByRating, ByMedia, ByMyRating, ByMovieNo
    // and LentOut.
    static QStringList queryNames();
    // The text of a named query, as the program sends it; empty for an
    // unknown name.
    static QString queryText(const QString& name);

    // Runs the named query anew. Throws data::DataError when the name is
    // unknown, the file cannot be opened or the query fails.
    std::unique_ptr<ReportQuery> run(const QString& queryName);

private:
    void openConnection();

    QString m_catalogueFile;
    std::shared_ptr<data::CatalogueConnection> m_connection;
};

} // namespace catalogue::reports
