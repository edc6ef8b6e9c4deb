#include "catalogue/data/JetLikePattern.h"

#include "catalogue/data/JetText.h"

#include <algorithm>
#include <array>

namespace catalogue::data {

namespace {

std::vector<char32_t> characters(std::string_view utf8)
{
    std::vector<char32_t> result;
    result.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();)
        result.push_back(JetText::next(utf8, pos));
    return result;
}

// A character is in a range when it or another case of it is, as the
// server's case-blind regular expressions take a range.
bool inRanges(const std::vector<std::pair<char32_t, char32_t>>& ranges, char32_t c)
{
    const std::array<char32_t, 4> cases{c, JetText::fold(c), QChar::toUpper(c), QChar::toLower(c)};
    return std::any_of(ranges.begin(), ranges.end(), [&cases](const auto& r) {
        return std::any_of(cases.begin(), cases.end(),
                           [&r](char32_t k) { return r.first <= k && k <= r.second; });
    });
}

// For each position, where the next ']' at or after it is (the size when
// there is none), so that reading a long pattern stays linear.
std::vector<std::size_t> closingBrackets(const std::vector<char32_t>& chars)
{
    std::vector<std::size_t> next(chars.size() + 1, chars.size());
    for (std::size_t i = chars.size(); i-- > 0;)
        next[i] = chars[i] == U']' ? i : next[i + 1];
    return next;
}

QString character(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

// A character that stands for itself: letters and digits as they are, any
// other character escaped, as the regular expression gives meaning to many.
QString literal(char32_t c)
{
    const QString text = character(c);
    return QChar::isLetterOrNumber(c) ? text : u'\\' + text;
}

} // namespace

JetLikePattern::JetLikePattern(std::string_view pattern)
{
    const std::vector<char32_t> chars = characters(pattern);
    const std::vector<std::size_t> nextClose = closingBrackets(chars);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        if (c == '*') {
            if (m_elements.empty() || m_elements.back().kind != Element::Kind::AnyRun)
                m_elements.emplace_back(Element::Kind::AnyRun);
        } else if (c == '?') {
            m_elements.emplace_back(Element::Kind::AnyOne);
        } else if (c == '#') {
            m_elements.emplace_back(Element::Kind::Digit);
        } else if (c == '[' && nextClose[i + 1] < chars.size()) {
            const std::size_t close = nextClose[i + 1];
            readSet({chars.begin() + i + 1, chars.begin() + close});
            i = close;
        } else {
            m_elements.emplace_back(Element::Kind::Letter, JetText::fold(c));
        }
    }
}

// The text between [ and ]: an optional leading '!', then characters and
// ranges. A '-' first or last is the character itself. A range is kept
// between its case-folded ends, so that it means the same in either case and
// either order ([A-C], [c-a]), and the server can take it as it is.
void JetLikePattern::readSet(const std::vector<char32_t>& set)
{
    if (set.empty())
        return;
    if (set.size() == 1 && set.front() != '!') {
        m_elements.emplace_back(Element::Kind::Letter, JetText::fold(set.front()));
        return;
    }
    Element element(Element::Kind::Set);
    std::size_t i = 0;
    if (set.front() == '!' && set.size() > 1) {
        element.negated = true;
        i = 1;
    }
    for (; i < set.size(); ++i) {
        char32_t low = set[i];
        char32_t high = low;
        if (i + 2 < set.size() && set[i + 1] == '-') {
            high = set[i + 2];
            i += 2;
        }
        low = JetText::fold(low);
        high = JetText::fold(high);
        element.ranges.emplace_back(std::min(low, high), std::max(low, high));
    }
    m_elements.push_back(std::move(element));
}

bool JetLikePattern::Element::matches(char32_t c) const
{
    switch (kind) {
    case Kind::Letter:
        return JetText::fold(c) == letter;
    case Kind::AnyOne:
        return true;
    case Kind::Digit:
        return c >= '0' && c <= '9';
    case Kind::Set:
        return negated != inRanges(ranges, c);
    case Kind::AnyRun:
        break;
    }
    return false;
}

// Walks value and pattern together; on a mismatch the latest `*` takes one
// more character and the walk resumes after it. Every other element takes
// exactly one character, so going back to the latest `*` suffices.
bool JetLikePattern::matches(std::string_view value) const
{
    const std::size_t count = m_elements.size();
    std::size_t p = 0;
    std::size_t v = 0;
    std::size_t runElement = count; // after the latest `*`; count when none yet
    std::size_t runValue = 0;       // where the value resumes after that `*`
    for (;;) {
        if (p < count && m_elements[p].kind == Element::Kind::AnyRun) {
            if (++p == count)
                return true;
            runElement = p;
            runValue = v;
            continue;
        }
        if (v == value.size())
            return p == count;
        if (p < count) {
            std::size_t after = v;
            if (m_elements[p].matches(JetText::next(value, after))) {
                v = after;
                ++p;
                continue;
            }
        }
        if (runElement == count)
            return false;
        JetText::next(value, runValue);
        v = runValue;
        p = runElement;
    }
}

QString JetLikePattern::regularExpression() const
{
    QString expression;
    for (const Element& element : m_elements) {
        switch (element.kind) {
        case Element::Kind::Letter:
            expression += literal(element.letter);
            break;
        case Element::Kind::AnyOne:
            expression += u'.';
            break;
        case Element::Kind::Digit:
            expression += QStringLiteral("[0-9]");
            break;
        case Element::Kind::AnyRun:
            expression += QStringLiteral(".*");
            break;
        case Element::Kind::Set:
            expression += element.negated ? QStringLiteral("[^") : QStringLiteral("[");
            for (const auto& [low, high] : element.ranges) {
                expression += literal(low);
                if (high != low)
                    expression += u'-' + literal(high);
            }
            expression += u']';
            break;
        }
    }
    // A leading or trailing run needs no anchor, which lets the server use
    // its index for the rest.
    const bool openStart = !m_elements.empty() && m_elements.front().kind == Element::Kind::AnyRun;
    const bool openEnd = !m_elements.empty() && m_elements.back().kind == Element::Kind::AnyRun;
    if (openStart)
        expression.remove(0, 2);
    else
        expression.prepend(u'^');
    if (openEnd)
        expression.chop(2);
    else
        expression.append(u'$');
    return expression;
}

} // namespace catalogue::data
