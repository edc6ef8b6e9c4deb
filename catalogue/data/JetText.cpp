#include "catalogue/data/JetText.h"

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
        if (!QChar::isMark(c))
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
        x = JetText::fold(baseLetter(x));
        y = JetText::fold(baseLetter(y));
        if (x != y)
            return sign(x, y);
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
    bool sawNonAscii = false;
    const int primary = comparePrimary(a, b, sawNonAscii);
    if (primary != 0 || !sawNonAscii)
        return primary;
    return compareFolded(a, b);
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
