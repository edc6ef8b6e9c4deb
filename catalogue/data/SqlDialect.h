#pragma once

namespace catalogue::data {

// The SQL a connection speaks: a catalogue file (SQLite) or a catalogue on a
// PostgreSQL server.
enum class SqlDialect { Sqlite, PostgreSql };

} // namespace catalogue::data
