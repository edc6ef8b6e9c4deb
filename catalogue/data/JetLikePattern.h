#pragma once

#include <QString>
#include <string_view>
#include <utility>
#include <vector>

namespace catalogue::data {

// A Jet LIKE pattern, read once and then matched against many values.
//
//   *        any run of characters, also none
//   ?        any one character
//   #        one digit 0-9
//   [abc]    one of the listed characters; [a-c] a range (also written
//            [c-a]); [!a-c] none of them
//   [*] [?] [#] [[]   the character itself
//   []       nothing (matches the empty text)
//
// Every other character stands for itself, `%` and `_` included. Letters
// match without regard to case. A `[` with no closing `]` is an ordinary
// character, so whatever a user types is a valid pattern.
class JetLikePattern
{
public:
    // Both pattern and values are UTF-8, as SQLite hands them over.
    explicit JetLikePattern(std::string_view pattern);

    bool matches(std::string_view value) const;

    // The same match as a regular expression of the database server's
    // advanced flavour, to be matched without regard to case (~*): anchored
    // at both ends unless the pattern begins or ends with `*`.
    QString regularExpression() const;

private:
    struct Element
    {
        enum class Kind { Letter, AnyOne, Digit, Set, AnyRun };
        explicit Element(Kind k, char32_t folded = 0) : kind(k), letter(folded) {}

        Kind kind;
        char32_t letter = 0; // case-folded, for Letter
        bool negated = false;
        // For Set: between the case-folded ends, lower end first.
        std::vector<std::pair<char32_t, char32_t>> ranges;

        bool matches(char32_t c) const;
    };

    void readSet(const std::vector<char32_t>& set);

    std::vector<Element> m_elements;
};

} // namespace catalogue::data
