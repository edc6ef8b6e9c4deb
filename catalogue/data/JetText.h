#pragma once

#include <cstddef>
#include <QChar>
#include <string>
#include <string_view>

namespace catalogue::data {

// Text as Jet compares it: without regard to case, for every alphabet. Works
// on SQLite's UTF-8 directly, since these run once per row of a query.
class JetText
{
public:
    // The case-folded form of a character: 'É' and 'é' give the same.
    static char32_t fold(char32_t c)
    {
        if (c < 0x80)
            return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
        return QChar::toCaseFolded(c);
    }

    // The character that starts at `pos`, moving `pos` past it. A malformed
    // byte reads as U+FFFD, so damaged text still compares the same each time.
    static char32_t next(std::string_view utf8, std::size_t& pos)
    {
        const auto lead = static_cast<unsigned char>(utf8[pos]);
        if (lead < 0x80) {
            ++pos;
            return lead;
        }
        return nextMultiByte(utf8, pos);
    }

    // Orders texts by their letters first, ignoring case and accents, then by
    // accents ("Eclair" < "Éclair" < "Edge"). Equal only when the texts differ
    // in case alone.
    static int compare(std::string_view a, std::string_view b);

    // Bytes that order as compare() orders the texts and are equal exactly
    // when compare() finds them equal, so that an index with the plain binary
    // order of SQLite sorts and finds text as the program compares it. When
    // case folding leaves only ASCII, the key is the folded text itself, the
    // very bytes SQLite's own lower() makes of an ASCII text; otherwise it is
    // the folded base letters, a zero byte and the folded text.
    static std::string sortKey(std::string_view text);
    // The bytes that begin the sort key of every text that begins with
    // `text` up to case: its key up to the zero byte.
    static std::string sortKeyPrefix(std::string_view text);

    static std::string toUtf8(std::u32string_view characters);

    // True for the case-folded form of a combining mark that folds to a
    // letter (U+0345 folds to the Greek iota).
    static bool isFoldOfAMark(char32_t folded);

private:
    static char32_t nextMultiByte(std::string_view utf8, std::size_t& pos);
};

} // namespace catalogue::data
