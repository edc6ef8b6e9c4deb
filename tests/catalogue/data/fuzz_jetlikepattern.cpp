// Feeds arbitrary patterns and values to the Jet LIKE matcher. The input is
// the pattern, then the values to match, each after a zero byte.
//
// A catalogue file matches with JetLikePattern::matches(), a server with the
// pattern's regular expression: both must give the same answer on every
// value, whatever its case. The regular expression is run here by PCRE, which
// reads the escapes, sets and anchors the expression uses as the server does.
// And any text, its wildcards put in brackets, must match itself.
#include "catalogue/data/JetLikePattern.h"

#include <cstdint>
#include <QRegularExpression>
#include <QStringList>

using catalogue::data::JetLikePattern;

namespace {

[[noreturn]] void fault(const char* what, const QString& pattern, const QString& value)
{
    qFatal("%s: pattern \"%s\", value \"%s\"", what, qPrintable(pattern), qPrintable(value));
}

bool matches(const JetLikePattern& pattern, const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    return pattern.matches({utf8.constData(), std::size_t(utf8.size())});
}

// The server's expression as PCRE reads it: its anchors stand for the ends of
// the text only, never before a line break at the end, and `.` takes line
// breaks too, as in the server's advanced expressions.
QRegularExpression asPcre(const QString& expression)
{
    QString pcre = expression;
    if (pcre.startsWith(u'^'))
        pcre.replace(0, 1, QStringLiteral("\\A"));
    qsizetype backslashes = 0;
    while (backslashes < pcre.size() - 1 && pcre.at(pcre.size() - 2 - backslashes) == u'\\')
        ++backslashes;
    if (pcre.endsWith(u'$') && backslashes % 2 == 0)
        pcre.replace(pcre.size() - 1, 1, QStringLiteral("\\z"));
    return QRegularExpression(pcre, QRegularExpression::CaseInsensitiveOption |
                                        QRegularExpression::DotMatchesEverythingOption);
}

// The text as a pattern that stands for exactly that text.
QString literalPattern(const QString& text)
{
    QString pattern;
    for (const QChar c : text) {
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[')
            pattern += u'[' + QString(c) + u']';
        else
            pattern += c;
    }
    return pattern;
}

void checkItselfAsLiteral(const QString& text)
{
    const QByteArray utf8 = literalPattern(text).toUtf8();
    const JetLikePattern pattern({utf8.constData(), std::size_t(utf8.size())});
    if (!matches(pattern, text) || !matches(pattern, text.toCaseFolded()))
        fault("a text does not match itself", QString::fromUtf8(utf8), text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<QByteArray> parts = input.split('\0');
    // Damaged UTF-8 as SQLite may hand it over: matched, never trusted.
    const JetLikePattern raw({parts.front().constData(), std::size_t(parts.front().size())});
    for (const QByteArray& value : parts)
        raw.matches({value.constData(), std::size_t(value.size())});

    // Whole characters from here on, as the server holds them.
    const QString patternText = QString::fromUtf8(parts.front());
    const QByteArray pattern = patternText.toUtf8();
    const JetLikePattern like({pattern.constData(), std::size_t(pattern.size())});
    const QRegularExpression expression = asPcre(like.regularExpression());
    if (!expression.isValid())
        fault(qPrintable(expression.errorString()), patternText, like.regularExpression());
    QStringList values{patternText};
    for (const QByteArray& value : parts.sliced(1))
        values << QString::fromUtf8(value);
    for (const QString& value : std::as_const(values)) {
        for (const QString& variant : {value, value.toCaseFolded(), value.toUpper()}) {
            if (matches(like, variant) != expression.match(variant).hasMatch())
                fault("the file and the server match differently", patternText, variant);
        }
        checkItselfAsLiteral(value);
    }
    return 0;
}
