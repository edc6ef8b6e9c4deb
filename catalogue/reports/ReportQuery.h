#pragma once

#include <memory>
#include <QString>
#include <QVariant>

namespace catalogue::data {
class CatalogueConnection;
class DataSource;
} // namespace catalogue::data

namespace catalogue::reports {

// The rows of one run of a named query of the report data source, in the
// query's order. Only the number of rows and the first of them are read when
// it runs; the others are read as their pages are printed, and only a few
// pages of them are kept. Reading a row that the file no longer gives throws
// data::DataError.
class ReportQuery
{
public:
    // Runs `text` on `connection`; throws data::DataError when it fails.
    ReportQuery(const QString& name, const QString& text,
                std::shared_ptr<data::CatalogueConnection> connection);
    ~ReportQuery();
    ReportQuery(const ReportQuery&) = delete;
    ReportQuery& operator=(const ReportQuery&) = delete;

    QString name() const { return m_name; }
    int rowCount() const;
    // The value of `field` in row `row`: text, whole numbers and money as
    // numbers, dates as QDate, yes/no as bool, null when empty.
    QVariant value(int row, const QString& field) const;

private:
    QString m_name;
    std::unique_ptr<data::DataSource> m_rows;
};

} // namespace catalogue::reports
