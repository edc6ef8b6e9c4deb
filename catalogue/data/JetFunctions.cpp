/*
 * Gives an SQLite connection the Jet functions and collation, as callbacks that SQLite runs while
 * it evaluates a query. registerOn() must have succeeded on a connection before it runs SQL that
 * names them. The callbacks view SQLite's UTF-8 bytes in place and rest on JetText's case folding,
 * so matching, sort keys and collation agree on letter case. The one state kept between calls is
 * the parsed pattern, which SQLite owns.
 */
#include "catalogue/data/JetFunctions.h"

#include "catalogue/data/DataError.h"
#include "catalogue/data/JetLikePattern.h"
#include "catalogue/data/JetText.h"

#include <limits>
#include <new>
#include <sqlite3.h>

namespace catalogue::data {

namespace {

std::string_view textOf(sqlite3_value* value)
{
    // The text is asked for before its length: the first call may convert the value to UTF-8, and
    // the length then counts those bytes. A number is read as its digits, so 1994 matches the
    // pattern 19*.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return {text, static_cast<std::size_t>(sqlite3_value_bytes(value))};
}

// The pattern is read once per statement: SQLite keeps it with the pattern
// argument for as long as that argument stays the same.
const JetLikePattern* patternOf(sqlite3_context* context, sqlite3_value* argument)
{
    constexpr int kPatternArgument = 1;
    if (auto* kept = static_cast<JetLikePattern*>(sqlite3_get_auxdata(context, kPatternArgument)))
        return kept;
    auto* pattern = new (std::nothrow) JetLikePattern(textOf(argument));
    if (!pattern)
        return nullptr;
    // SQLite owns the pattern from here on and may delete it during this very call, so the local
    // pointer is not used again.
    sqlite3_set_auxdata(context, kPatternArgument, pattern,
                        [](void* p) { delete static_cast<JetLikePattern*>(p); });
    // SQLite may have dropped it at once; ask again for the copy it keeps.
    return static_cast<JetLikePattern*>(sqlite3_get_auxdata(context, kPatternArgument));
}

void jetLike(sqlite3_context* context, int, sqlite3_value** arguments)
{
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL ||
        sqlite3_value_type(arguments[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const JetLikePattern* pattern = patternOf(context, arguments[1]);
    if (!pattern) {
        sqlite3_result_error_nomem(context);
        return;
    }
    sqlite3_result_int(context, pattern->matches(textOf(arguments[0])) ? 1 : 0);
}

void jetSortKey(sqlite3_context* context, int, sqlite3_value** arguments)
{
    sqlite3_value* value = arguments[0];
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        sqlite3_result_double(context, -std::numeric_limits<double>::infinity());
        return;
    case SQLITE_TEXT: {
        const std::string key = JetText::sortKey(textOf(value));
        // The explicit length keeps the zero byte inside a key: É gives e, zero, é, four bytes in
        // all. SQLite must copy them, as the local string ends with this call.
        sqlite3_result_text64(context, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        return;
    }
    default:
        sqlite3_result_value(context, value);
        return;
    }
}

int jetNoCase(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    return JetText::compare({static_cast<const char*>(a), static_cast<std::size_t>(lengthA)},
                            {static_cast<const char*>(b), static_cast<std::size_t>(lengthB)});
}

void check(sqlite3* connection, int result, const char* what)
{
    if (result != SQLITE_OK) {
        throw DataError(
            QStringLiteral("The catalogue connection cannot register %1: %2.")
                .arg(QLatin1StringView(what), QString::fromUtf8(sqlite3_errmsg(connection))));
    }
}

} // namespace

void JetFunctions::registerOn(sqlite3* connection)
{
    // SQLite accepts a function in an index expression only when it is deterministic, so equal
    // input must keep giving equal output.
    constexpr int kFlags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    check(connection,
          sqlite3_create_function_v2(connection, likeFunction, 2, kFlags, nullptr, jetLike, nullptr,
                                     nullptr, nullptr),
          likeFunction);
    check(connection,
          sqlite3_create_function_v2(connection, sortKeyFunction, 1, kFlags, nullptr, jetSortKey,
                                     nullptr, nullptr, nullptr),
          sortKeyFunction);
    check(connection,
          sqlite3_create_collation_v2(connection, textCollation, SQLITE_UTF8, nullptr, jetNoCase,
                                      nullptr),
          textCollation);
}

} // namespace catalogue::data
