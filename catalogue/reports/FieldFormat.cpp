/*
 * Turns a value into printed text by the kind of its format: none, number or date. apply() picks
 * the case and falls back to general() where value and format do not go together. For a number
 * format, NumberPicture reads the format into literal text and digit counts, and number() fits the
 * rounded value to them. Nothing is kept between calls.
 */
#include "catalogue/reports/FieldFormat.h"

#include <algorithm>
#include <cmath>
#include <QDate>
#include <QDateTime>

namespace catalogue::reports {

namespace {

// Fifteen significant digits are what a double holds exactly: a stored 19.99
// prints as 19.99, never as 19.989999999999998.
constexpr int ExactDigits = 15;

bool isDigitSign(QChar c)
{
    return c == u'0' || c == u'#';
}

// A number format read into its parts: the text before and after the
// number, and how the number itself is written.
struct NumberPicture
{
    QString prefix;
    QString suffix;
    int leastIntegerDigits = 0;
    bool grouped = false;
    int leastDecimals = 0;
    int mostDecimals = 0;

    // Reads in one pass through three stages that never go back: text before the number, the
    // number, text after it. Once the suffix has begun, even 0 and # are plain text. The format
    // "$"#,##0.00 gives the prefix $, grouping, one least integer digit, and two for both decimal
    // counts.
    static NumberPicture read(const QString& format)
    {
        NumberPicture picture;
        enum class Part { Prefix, Number, Suffix } part = Part::Prefix;
        bool inDecimals = false;
        for (qsizetype i = 0; i < format.size(); ++i) {
            if (part != Part::Suffix && isNumberSign(format, i, part == Part::Number)) {
                part = Part::Number;
                picture.readNumberSign(format.at(i), inDecimals);
                continue;
            }
            if (part == Part::Number)
                part = Part::Suffix;
            // The index returned is that of the last character used, so the loop's own increment
            // moves on to the next one.
            i = readLiteral(format, i, part == Part::Prefix ? picture.prefix : picture.suffix);
        }
        return picture;
    }

    static bool isNumberSign(const QString& format, qsizetype i, bool inNumber)
    {
        const QChar c = format.at(i);
        if (isDigitSign(c))
            return true;
        // Inside the number a comma or point belongs to it. Before it, a point does so only with a
        // digit sign right after: .00 starts a number, while the point in "No. 0" stays text.
        if (inNumber)
            return c == u',' || c == u'.';
        return c == u'.' && i + 1 < format.size() && isDigitSign(format.at(i + 1));
    }

    // Appends the literal text at `i` (a quoted run, an escaped character or
    // one plain character) and returns the index of its last character.
    static qsizetype readLiteral(const QString& format, qsizetype i, QString& literal)
    {
        const QChar c = format.at(i);
        if (c == u'"') {
            const qsizetype end = format.indexOf(u'"', i + 1);
            // A quote that is never closed takes the rest of the format, and returning the size
            // ends the caller's loop.
            const qsizetype stop = end < 0 ? format.size() : end;
            literal += format.mid(i + 1, stop - i - 1);
            return stop;
        }
        if (c == u'\\' && i + 1 < format.size()) {
            literal += format.at(i + 1);
            return i + 1;
        }
        literal += c;
        return i;
    }

    void readNumberSign(QChar c, bool& inDecimals)
    {
        if (c == u'.') {
            inDecimals = true;
        } else if (c == u',') {
            // A comma after the point is swallowed without switching grouping on.
            grouped = grouped || !inDecimals;
        } else if (inDecimals) {
            // A 0 raises both counts and a # only the upper one, so 0.0# prints one or two
            // decimals.
            ++mostDecimals;
            leastDecimals += c == u'0' ? 1 : 0;
        } else {
            leastIntegerDigits += c == u'0' ? 1 : 0;
        }
    }
};

QString grouped(const QString& digits, const QString& separator)
{
    QString result;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A separator goes in where the digits still to come are a multiple of three: 1234567 gets
        // one before the 2 and one before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            result += separator;
        result += digits.at(i);
    }
    return result;
}

} // namespace

QString FieldFormat::apply(const QVariant& value, const QString& format, const QLocale& locale)
{
    if (value.isNull())
        return {};
    if (format.isEmpty())
        return general(value, locale);
    const bool isDate =
        value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime;
    if (isNumberFormat(format)) {
        bool isNumber = false;
        const double number = value.toDouble(&isNumber);
        // Text that holds a number, such as "12.5", converts and is formatted too. Dates,
        // infinities and other text take the general form.
        return isNumber && !isDate && std::isfinite(number)
                   ? FieldFormat::number(number, format, locale)
                   : general(value, locale);
    }
    if (isDate)
        return locale.toString(value.toDate(), format);
    return general(value, locale);
}

QString FieldFormat::general(const QVariant& value, const QLocale& locale)
{
    QLocale plain = locale;
    // Without this option the locale would group thousands, which only a format with a comma asks
    // for.
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    switch (value.typeId()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return locale.toString(value.toDate(), QLocale::ShortFormat);
    case QMetaType::Double:
    case QMetaType::Float:
        return plain.toString(value.toDouble(), 'g', ExactDigits);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return plain.toString(value.toLongLong());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
    default:
        return value.toString();
    }
}

bool FieldFormat::isNumberFormat(const QString& format)
{
    // Digit signs outside the quoted text make a number format.
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && isDigitSign(c))
            return true;
    }
    return false;
}

QString FieldFormat::number(double value, const QString& format, const QLocale& locale)
{
    const NumberPicture picture = NumberPicture::read(format);
    // Works on the absolute value, rounded to the most decimals allowed; the sign is put back at
    // the end.
    const QString fixed = QString::number(std::abs(value), 'f', picture.mostDecimals);
    const qsizetype point = fixed.indexOf(u'.');
    QString integer = point < 0 ? fixed : fixed.left(point);
    QString decimals = point < 0 ? QString() : fixed.mid(point + 1);
    // With 0.0#, 2.50 is cut to 2.5, while 2.00 stops at 2.0.
    while (decimals.size() > picture.leastDecimals && decimals.endsWith(u'0'))
        decimals.chop(1);
    // A format with no 0 before the point drops a lone nought: 0.5 in #.00 prints as .50.
    if (integer == QLatin1String("0") && picture.leastIntegerDigits == 0)
        integer.clear();
    // Padding comes before grouping so that added zeros are grouped as well: 7 in 0,000 prints as
    // 0,007.
    integer = integer.rightJustified(picture.leastIntegerDigits, u'0');
    if (picture.grouped)
        integer = grouped(integer, locale.groupSeparator());

    // A negative amount that rounds to nought prints without its sign.
    const bool negative = value < 0 && std::any_of(fixed.cbegin(), fixed.cend(),
                                                   [](QChar c) { return c >= u'1' && c <= u'9'; });
    // The sign goes before the prefix: -5 in "$"0.00 prints as -$5.00.
    QString text = negative ? QStringLiteral("-") : QString();
    text += picture.prefix + integer;
    if (!decimals.isEmpty())
        text += locale.decimalPoint() + decimals;
    return text + picture.suffix;
}

} // namespace catalogue::reports
