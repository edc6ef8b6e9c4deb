#pragma once

#include "catalogue/data/JetTranslator.h"
#include "catalogue/data/StoredRow.h"

#include <optional>
#include <QList>

namespace catalogue::data {

class CatalogueConnection;

// The reads of a record set that a catalogue on a server answers in one
// statement each, so that a refresh or a find costs one round trip: a single
// statement sees one snapshot of the rows, with no transaction around it.
// Statements are kept on the connection and prepared on the server. Failures
// throw ServerError, as every statement on a server does.
class ServerRecordQueries
{
public:
    // The rows a refresh reads: how many rows the record source has, the
    // highest row number of the table, and the first `pageSize` rows in the
    // source's order, each with its row number.
    struct FirstPage
    {
        int total = 0;
        qint64 lastRowid = 0;
        QList<qint64> rowids;
        QList<StoredRow> rows;
    };
    static FirstPage firstPage(CatalogueConnection& connection, const SqlQuery& query,
                               const QString& columnList, int pageSize);

    // The first row at or after position `start` of the record source, in its
    // own order and within its own condition, that meets `condition`; with
    // the row now at `start` (0: none), by which the caller tells whether the
    // positions are still those it read.
    struct Match
    {
        int position = -1;
        qint64 rowid = 0;
    };
    struct NextMatch
    {
        qint64 rowidAtStart = 0;
        std::optional<Match> match;
    };
    static NextMatch nextMatch(CatalogueConnection& connection, const SqlQuery& query,
                               const SqlCondition& condition, int start);
};

} // namespace catalogue::data
