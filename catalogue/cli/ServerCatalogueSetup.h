#pragma once

namespace catalogue::data {
class CatalogueConnection;
}

namespace catalogue::cli {

// Makes a catalogue in an empty database on a PostgreSQL server: the six
// tables, their indexes, the collations that make text compare without regard
// to case, and the first lookup rows, all in one transaction.
class ServerCatalogueSetup
{
public:
    // Throws DataError, making nothing, when the connection is not to a
    // server, the database already holds a catalogue, or the server refuses.
    static void create(data::CatalogueConnection& server);
};

} // namespace catalogue::cli
