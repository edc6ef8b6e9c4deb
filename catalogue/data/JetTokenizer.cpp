/*
 * Cuts a Jet query text into tokens in one pass from left to right, skipping white space between
 * them. The first character of a token picks the method that reads it, and that method moves the
 * shared position past what it took. A returned list ends with an End token; text that fits no
 * token throws DataError instead, and the tokens read so far are lost.
 */
#include "catalogue/data/JetTokenizer.h"

#include "catalogue/data/DataError.h"

namespace catalogue::data {

namespace {

class Scanner
{
public:
    explicit Scanner(const QString& text) : m_text(text) {}

    QVector<JetToken> run()
    {
        QVector<JetToken> tokens;
        for (;;) {
            skipSpaces();
            if (atEnd()) {
                tokens.append({JetToken::Kind::End, {}, m_pos});
                return tokens;
            }
            tokens.append(next());
        }
    }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    // Past the end this gives the null character, which is no letter, digit, quote or symbol, so
    // callers may look ahead without a bounds check.
    QChar peek(qsizetype ahead = 0) const
    {
        return m_pos + ahead < m_text.size() ? m_text.at(m_pos + ahead) : QChar();
    }

    void skipSpaces()
    {
        while (!atEnd() && peek().isSpace())
            ++m_pos;
    }

    static bool startsWord(QChar c) { return c.isLetter() || c == u'_'; }
    static bool continuesWord(QChar c) { return c.isLetterOrNumber() || c == u'_' || c.isMark(); }

    JetToken next()
    {
        const QChar c = peek();
        if (startsWord(c))
            return word();
        // isDigit() also accepts digits of other scripts; the limit leaves 0 to 9, and the others
        // are refused in symbol().
        if (c.isDigit() && c.unicode() < 128)
            return number();
        if (c == u'[')
            return quoted(JetToken::Kind::QuotedName, u']', false);
        if (c == u'`')
            return quoted(JetToken::Kind::QuotedName, u'`', false);
        if (c == u'\'' || c == u'"')
            return quoted(JetToken::Kind::String, c, true);
        return symbol();
    }

    JetToken word()
    {
        const qsizetype start = m_pos;
        while (!atEnd() && continuesWord(peek()))
            ++m_pos;
        return {JetToken::Kind::Word, m_text.mid(start, m_pos - start), start};
    }

    JetToken number()
    {
        const qsizetype start = m_pos;
        auto digits = [this] {
            while (!atEnd() && peek().isDigit() && peek().unicode() < 128)
                ++m_pos;
        };
        digits();
        // A point belongs to the number only when a digit follows: 1.5 is one token, while 1. ends
        // at the 1 and symbol() then refuses the point.
        if (peek() == u'.' && peek(1).isDigit() && peek(1).unicode() < 128) {
            ++m_pos;
            digits();
        }
        if (startsWord(peek()))
            fail(start, QStringLiteral("a number runs into a name"));
        return {JetToken::Kind::Number, m_text.mid(start, m_pos - start), start};
    }

    // A quoted name ends at its closing character; a string also takes a
    // doubled quote as one quote inside it.
    JetToken quoted(JetToken::Kind kind, QChar close, bool doubledQuoteIsLiteral)
    {
        const qsizetype start = m_pos++;
        QString text;
        for (;;) {
            if (atEnd())
                fail(start, kind == JetToken::Kind::String
                                ? QStringLiteral("the text in quotes is never closed")
                                : QStringLiteral("the quoted name is never closed"));
            const QChar c = m_text.at(m_pos++);
            if (c != close) {
                text.append(c);
                continue;
            }
            // The doubled quote in 'it''s' adds one quote and gives it's, while '' ends here at
            // once as an empty text.
            if (doubledQuoteIsLiteral && peek() == close) {
                text.append(c);
                ++m_pos;
                continue;
            }
            break;
        }
        // Trimming serves the test alone; the name keeps its spaces.
        if (kind == JetToken::Kind::QuotedName && text.trimmed().isEmpty())
            fail(start, QStringLiteral("a quoted name is empty"));
        return {kind, text, start};
    }

    JetToken symbol()
    {
        static const QStringList twoCharacter{QStringLiteral("<>"), QStringLiteral("<="),
                                              QStringLiteral(">=")};
        static const QString oneCharacter = QStringLiteral("*,()=<>-;");
        const qsizetype start = m_pos;
        const QString two = m_text.mid(m_pos, 2);
        // Pairs are tried before single characters, or <= would come out as < and =.
        if (twoCharacter.contains(two)) {
            m_pos += 2;
            return {JetToken::Kind::Symbol, two, start};
        }
        if (oneCharacter.contains(peek())) {
            ++m_pos;
            return {JetToken::Kind::Symbol, QString(m_text.at(start)), start};
        }
        fail(start, QStringLiteral("the character \"%1\" is not understood").arg(peek()));
    }

    [[noreturn]] void fail(qsizetype position, const QString& why) const
    {
        throw DataError(QStringLiteral("The query text %1 cannot be read: %2 (at character %3).")
                            .arg(JetTokenizer::quoteForMessage(m_text), why)
                            .arg(position + 1));
    }

    // A reference, not a copy: the text must outlive the scanner, as it does in tokenize().
    const QString& m_text;
    qsizetype m_pos = 0;
};

} // namespace

QVector<JetToken> JetTokenizer::tokenize(const QString& text)
{
    return Scanner(text).run();
}

QString JetTokenizer::quoteForMessage(const QString& text)
{
    constexpr qsizetype kLongest = 120;
    if (text.size() <= kLongest)
        return u'"' + text + u'"';
    // The count is filled into the ending before the parts are joined, so a %1 inside the quoted
    // text stays as typed. A text of 121 characters shows 120, the ellipsis and its full length.
    return u'"' + text.left(kLongest) + QStringLiteral("\u2026\" (%1 characters)").arg(text.size());
}

} // namespace catalogue::data
