#pragma once

#include <QString>
#include <QVector>

namespace catalogue::data {

// One token of a Jet query text.
struct JetToken
{
    enum class Kind {
        Word,       // a bare name or keyword: Select, Movies, Yes
        QuotedName, // [Date Lent] or `Date Lent`, text without the quotes
        String,     // 'O''Brien' or "DVD", text with doubled quotes undone
        Number,     // 120 or 19.99
        Symbol,     // * , ( ) = <> < > <= >= - ;
        End,
    };

    Kind kind = Kind::End;
    QString text;
    qsizetype position = 0; // where the token starts in the query text

    bool isWord(const char* keyword) const
    {
        return kind == Kind::Word &&
               text.compare(QLatin1StringView(keyword), Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(const char* symbol) const
    {
        return kind == Kind::Symbol && text == QLatin1StringView(symbol);
    }
};

// Splits a Jet query text into tokens. Throws DataError naming the text when
// it holds a character no query form uses or a quote that is never closed.
class JetTokenizer
{
public:
    static QVector<JetToken> tokenize(const QString& text);

    // The text as an error message shows it: in quotes, shortened when long,
    // so that a message box stays readable.
    static QString quoteForMessage(const QString& text);
};

} // namespace catalogue::data
