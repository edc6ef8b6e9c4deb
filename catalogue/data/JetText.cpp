#include "catalogue/data/JetText.h"

#include <algorithm>
#include <array>
#include <QString>

namespace catalogue::data {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The letter under its accents: 'é' -> 'e', 'ǖ' -> 'u'.
char32_t baseLetter(char32_t c)
{
    while (c >= 0x80 && QChar::decompositionTag(c) == QChar::Canonical) {
        const QString parts = QChar::decomposition(c);
        if (parts.isEmpty())
            break;
        c = parts.at(0).isHighSurrogate() && parts.size() > 1
                ? QChar::surrogateToUcs4(parts.at(0), parts.at(1))
                : parts.at(0).unicode();
    }
    return c;
}

// What the first pass compares: the folded base letter. Sorting asks for the
// same few accented letters over and over, so the Latin ones are worked out
// once.
char32_t primaryKey(char32_t c)
{
    constexpr char32_t kCached = 0x250; // Latin-1 and Latin Extended-A/B
    static const auto cache = [] {
        std::array<char32_t, kCached> keys{};
        for (char32_t k = 0; k < kCached; ++k)
            keys[k] = JetText::fold(baseLetter(k));
        return keys;
    }();
    return c < kCached ? cache[c] : JetText::fold(baseLetter(c));
}

int sign(char32_t x, char32_t y)
{
    return x < y ? -1 : 1;
}

// The next character that is not a combining mark; false at the end.
bool nextUnmarked(std::string_view text, std::size_t& pos, char32_t& c, bool& sawNonAscii)
{
    while (pos < text.size()) {
        c = JetText::next(text, pos);
        if (c < 0x80)
            return true;
        sawNonAscii = true;
        constexpr char32_t kFirstCombiningMark = 0x300;
        if (c < kFirstCombiningMark || !QChar::isMark(c))
            return true;
    }
    return false;
}

// Compares by base letters, skipping combining marks. Reports whether any
// non-ASCII character took part, since only then can accents still differ.
int comparePrimary(std::string_view a, std::string_view b, bool& sawNonAscii)
{
    std::size_t i = 0;
    std::size_t j = 0;
    for (;;) {
        char32_t x = 0;
        char32_t y = 0;
        const bool hasX = nextUnmarked(a, i, x, sawNonAscii);
        const bool hasY = nextUnmarked(b, j, y, sawNonAscii);
        if (!hasX || !hasY)
            return hasX == hasY ? 0 : (hasX ? 1 : -1);
        x = primaryKey(x);
        y = primaryKey(y);
        if (x != y)
            return sign(x, y);
    }
}

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

int compareFolded(std::string_view a, std::string_view b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t x = JetText::fold(JetText::next(a, i));
        const char32_t y = JetText::fold(JetText::next(b, j));
        if (x != y)
            return sign(x, y);
    }
    if (i < a.size())
        return 1;
    return j < b.size() ? -1 : 0;
}

} // namespace

int JetText::compare(std::string_view a, std::string_view b)
{
    // Most texts are plain ASCII, and sorting compares equal texts often: both
    // are settled here byte by byte. The first non-ASCII byte hands the rest
    // (the ASCII start being equal but for case) to the full comparison.
    const std::size_t common = std::min(a.size(), b.size());
    std::size_t i = 0;
    for (; i < common; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if ((x | y) & 0x80)
            break;
        if (x == y)
            continue;
        const char32_t foldedX = fold(x);
        const char32_t foldedY = fold(y);
        if (foldedX != foldedY)
            return sign(foldedX, foldedY);
    }
    const std::string_view restA = a.substr(i);
    const std::string_view restB = b.substr(i);
    const bool markMayFollow = (!restA.empty() && static_cast<unsigned char>(restA[0]) >= 0x80) ||
                               (!restB.empty() && static_cast<unsigned char>(restB[0]) >= 0x80);
    if (!markMayFollow)
        return restA.size() == restB.size() ? 0 : (restA.empty() ? -1 : 1);
    bool sawNonAscii = false;
    const int primary = comparePrimary(restA, restB, sawNonAscii);
    if (primary != 0 || !sawNonAscii)
        return primary;
    return compareFolded(restA, restB);
}

std::string JetText::sortKey(std::string_view text)
{
    std::string folded;
    folded.reserve(text.size());
    bool asciiOnly = true;
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t c = fold(next(text, pos));
        asciiOnly = asciiOnly && c < 0x80;
        appendUtf8(folded, c);
    }
    if (asciiOnly)
        return folded;
    // UTF-8 orders as the characters' numbers do, and the zero byte ends the
    // base letters before any letter could follow, so the bytes order first
    // by base letters, then by the folded text: compare()'s two passes.
    std::string key;
    key.reserve(2 * folded.size() + 1);
    bool sawNonAscii = false;
    char32_t c = 0;
    for (std::size_t pos = 0; nextUnmarked(text, pos, c, sawNonAscii);)
        appendUtf8(key, primaryKey(c));
    key += '\0';
    key += folded;
    return key;
}

std::string JetText::sortKeyPrefix(std::string_view text)
{
    std::string key = sortKey(text);
    key.resize(std::min(key.size(), key.find('\0')));
    return key;
}

bool JetText::isFoldOfAMark(char32_t folded)
{
    static const std::u32string folds = [] {
        std::u32string found;
        for (char32_t c = 0x300; c <= QChar::LastValidCodePoint; ++c) {
            if (QChar::isMark(c) && !QChar::isMark(fold(c)))
                found += fold(c);
        }
        return found;
    }();
    return folds.find(folded) != std::u32string::npos;
}

std::string JetText::toUtf8(std::u32string_view characters)
{
    std::string utf8;
    utf8.reserve(characters.size());
    for (const char32_t c : characters)
        appendUtf8(utf8, c);
    return utf8;
}

char32_t JetText::nextMultiByte(std::string_view utf8, std::size_t& pos)
{
    const auto lead = static_cast<unsigned char>(utf8[pos]);
    int length = 0;
    char32_t c = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        c = lead & 0x07;
    } else {
        ++pos;
        return kReplacement;
    }
    if (pos + length > utf8.size()) {
        ++pos;
        return kReplacement;
    }
    for (int k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(utf8[pos + k]);
        if ((byte & 0xC0) != 0x80) {
            ++pos;
            return kReplacement;
        }
        c = (c << 6) | (byte & 0x3F);
    }
    pos += length;
    return c;
}

} // namespace catalogue::data
