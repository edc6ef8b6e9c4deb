#include "catalogue/widgets/TextLengthLimit.h"

#include <algorithm>
#include <QLineEdit>
#include <QTextBoundaryFinder>

namespace catalogue::widgets {

namespace {

qsizetype commonPrefixLength(const QString& a, const QString& b)
{
    const auto [left, right] = std::mismatch(a.cbegin(), a.cend(), b.cbegin(), b.cend());
    return left - a.cbegin();
}

} // namespace

TextLengthLimit::TextLengthLimit(int units, QObject* parent)
    : QValidator(parent), m_units(std::max(0, units))
{}

void TextLengthLimit::limit(QLineEdit& field, int units)
{
    delete qobject_cast<const TextLengthLimit*>(field.validator());
    field.setValidator(units > 0 ? new TextLengthLimit(units, &field) : nullptr);
}

int TextLengthLimit::unitsOf(const QLineEdit& field)
{
    const auto* limit = qobject_cast<const TextLengthLimit*>(field.validator());
    return limit ? limit->units() : 0;
}

QValidator::State TextLengthLimit::validate(QString& text, int& cursor) const
{
    if (text.size() > m_units) {
        // An edit puts its text in before the cursor; what follows the cursor
        // and what precedes the insertion were there before.
        const qsizetype end = std::clamp<qsizetype>(cursor, 0, text.size());
        const qsizetype start = std::min(commonPrefixLength(m_previous, text), end);
        const qsizetype cut = cutStart(text, start, end, m_units);
        text.remove(cut, end - cut);
        cursor = int(cut);
    }
    m_previous = text;
    return Acceptable;
}

qsizetype TextLengthLimit::cutStart(const QString& text, qsizetype insertStart, qsizetype insertEnd,
                                    qsizetype limit)
{
    const qsizetype excess = text.size() - limit;
    if (excess <= 0)
        return insertEnd;
    qsizetype cut = std::max(insertStart, insertEnd - excess);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    characters.setPosition(cut);
    if (!characters.isAtBoundary())
        cut = characters.toPreviousBoundary();
    // A character that began before the insertion (a letter given an accent
    // just now) keeps its first part: that part was whole before.
    return std::max(cut, insertStart);
}

} // namespace catalogue::widgets
