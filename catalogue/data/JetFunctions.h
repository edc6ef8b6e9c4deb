#pragma once

struct sqlite3;

namespace catalogue::data {

// The SQL function and collation that translated Jet queries use. The
// catalogue file never depends on them (the stock sqlite3 shell opens it);
// every connection that runs translated queries registers them first.
//
//  - jet_like(value, pattern): Jet's LIKE. `*` any run of characters, `?` one
//    character, `#` one digit, `[a-c]` one of a set, `[!a-c]` none of a set,
//    `[*]` a literal wildcard; `%` and `_` are ordinary characters. Letters
//    match without regard to case, accented ones too. NULL when value or
//    pattern is NULL, so a NULL never matches.
//  - COLLATE jet_nocase: text comparison and order without regard to case.
//  - jet_sort_key(value): the value as the catalogue's sort keys hold it
//    (see assets/catalogue-order.sql): text becomes JetText::sortKey(),
//    NULL becomes -Inf so that it sorts first, other values stay as they are.
class JetFunctions
{
public:
    static constexpr const char* likeFunction = "jet_like";
    static constexpr const char* textCollation = "jet_nocase";
    static constexpr const char* sortKeyFunction = "jet_sort_key";

    // Throws DataError when SQLite refuses a registration.
    static void registerOn(sqlite3* connection);
};

} // namespace catalogue::data
