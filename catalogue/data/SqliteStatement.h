#pragma once

#include <memory>
#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3_stmt;
struct sqlite3_value;

namespace catalogue::data {

class CatalogueConnection;
class ServerStatement;

// One prepared SQL statement of a catalogue connection. Values are always
// bound to placeholders, never pasted into the text. Failures throw
// SqliteError (ServerError on a server catalogue, whose statements a
// ServerStatement runs); the connection turns them into messages that name
// the file or the server.
class SqliteStatement
{
public:
    SqliteStatement(CatalogueConnection& connection, const QString& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // A column's value exactly as the engine holds it (type and bytes), to be
    // bound again later; it outlives the statement's row.
    using Value = std::shared_ptr<sqlite3_value>;

    // Binds values to the placeholders 1..n, after a reset.
    void bindAll(const QVariantList& values);
    void bind(int index, const QVariant& value);
    void bind(int index, const Value& value);
    // Text given as UTF-8 bytes, bound without a round trip through QString.
    void bindText(int index, QByteArrayView utf8);

    // True while a row is available; false when the statement is done.
    bool step();
    void reset();
    // Runs to the end, for statements that return no rows.
    void run(const QVariantList& values = {});

    enum class Storage { Null, Integer, Real, Text, Blob };

    int columnCount() const;
    QString columnName(int column) const;
    qint64 int64(int column) const;
    double real(int column) const;
    Value value(int column) const;
    Storage storage(int column) const;
    // The bytes of a text (UTF-8) or blob column, valid until the next step.
    QByteArrayView bytes(int column) const { return bytes(column, storage(column)); }
    QByteArrayView bytes(int column, Storage storage) const;

private:
    [[noreturn]] void throwLastError(int rc) const;

    CatalogueConnection& m_connection;
    sqlite3_stmt* m_statement = nullptr;
    std::unique_ptr<ServerStatement> m_server;
};

} // namespace catalogue::data
