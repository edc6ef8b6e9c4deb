#pragma once

#include <QString>

namespace catalogue::data {

// A failed SQLite call: its result code and the engine's own message. It never
// leaves the data layer; the connection turns it into a DataError that names
// the file and says what to do.
struct SqliteError
{
    int code;
    QString engineMessage;
};

} // namespace catalogue::data
