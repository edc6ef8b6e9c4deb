/*
 * Turns what a control holds into what a column stores, and back. toStored and tryToStored share
 * converted(), which picks a parser by column kind; they differ in how they report a refusal, one
 * by throwing and the other by returning false. Inside, an empty optional means the value was
 * refused, while an optional holding a null QVariant means an empty value that may be stored.
 * fromStored is more lenient: a value it cannot interpret is passed on unchanged.
 */
#include "catalogue/data/ColumnValue.h"

#include "catalogue/data/DataError.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

namespace catalogue::data {

namespace {

// Fifteen significant digits are what a double holds exactly, so a stored
// 19.99 shows as "19.99" and never as 19.989999999999998.
constexpr int ExactDigits = 15;

// Both ends belong to the range.
struct Range
{
    qlonglong lowest;
    qlonglong highest;
};

// Meant for the two whole-number kinds: any kind but Stars gets the 16-bit range.
Range rangeOf(ColumnKind kind)
{
    return kind == ColumnKind::Stars ? Range{0, 5} : Range{-32768, 32767};
}

// A long value is named by its beginning, so that the message stays readable.
QString shortened(const QString& text)
{
    constexpr int Shown = 40;
    return text.size() <= Shown ? text : text.left(Shown) + QStringLiteral("...");
}

[[noreturn]] void refuse(ColumnKind kind, const QVariant& value, const QString& field)
{
    // The three texts go into one arg() call, which fills the places in a single pass; with
    // chained calls, a "%2" typed by the user would be taken for a place to fill.
    throw DataError(QStringLiteral("The value \"%1\" cannot be stored in %2: it must be %3. "
                                   "Nothing was saved; correct the value or clear the field.")
                        .arg(shortened(value.toString()), field, ColumnValue::expectation(kind)));
}

// Text made of spaces is not empty here: a Text column stores it as it is, and the other kinds
// refuse it.
bool isEmptyValue(const QVariant& value)
{
    return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

std::optional<qlonglong> wholeNumber(const QVariant& value)
{
    // A double is refused even when it is whole: 5.0 has the text "5" and would otherwise pass the
    // parse below.
    if (value.typeId() == QMetaType::Double)
        return std::nullopt;
    bool ok = false;
    // Fails on "12.5" and on numbers too large for 64 bits, so the range check in storedNumber
    // sees exact numbers.
    const qlonglong number = value.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

// The range of a currency amount: a 64-bit count of ten-thousandths.
const QLatin1String MoneyLimitWhole("922337203685477");
const QLatin1String MoneyLimitFraction("5807");
constexpr double MoneyLimit = 922337203685477.5807;

// Whether the digits of an amount, without its sign, lie within the currency
// range. Compared as text: a double cannot tell the last of the 19 digits apart.
bool withinMoneyRange(QStringView whole, QStringView fraction)
{
    // Leading zeros would spoil the comparison by length below; one digit is kept, so "000"
    // becomes "0".
    while (whole.size() > 1 && whole.front() == QLatin1Char('0'))
        whole = whole.mid(1);
    while (!fraction.isEmpty() && fraction.back() == QLatin1Char('0'))
        fraction.chop(1);
    // Without leading zeros, the number with fewer digits is the smaller one. An empty whole part,
    // as in ".5", passes here too.
    if (whole.size() != MoneyLimitWhole.size())
        return whole.size() < MoneyLimitWhole.size();
    // Digit strings of equal length sort as text in the same order as by value.
    if (whole != MoneyLimitWhole)
        return whole < MoneyLimitWhole;
    // Fractions padded to one length compare as text as they do as numbers.
    const qsizetype digits = std::max(fraction.size(), MoneyLimitFraction.size());
    // At the limit's whole part, "58" is padded to "5800" and passes against "5807", while "58071"
    // is compared with "58070" and fails.
    return fraction.toString().leftJustified(digits, u'0') <=
           QString(MoneyLimitFraction).leftJustified(digits, u'0');
}

// A double is checked by value, anything else by its text, so that the range test can see the
// digits as typed.
std::optional<double> money(const QVariant& value)
{
    if (value.typeId() == QMetaType::Double) {
        const double amount = value.toDouble();
        return std::isfinite(amount) && std::fabs(amount) <= MoneyLimit ? std::optional(amount)
                                                                        : std::nullopt;
    }
    // Plain decimal text only, with an optional dollar sign: a number in
    // another notation (1e3, 0x10, "inf") is not what a price field means.
    static const QRegularExpression decimal(
        QStringLiteral(R"(^\s*([+-]?)\s*\$?\s*(\d*)(?:\.(\d*))?\s*$)"));
    // "-$ 19.99" gives the sign "-", the whole part "19" and the fraction "99". A sign after the
    // dollar or a thousands separator does not match.
    const auto match = decimal.match(value.toString());
    // Both digit groups are optional in the pattern, so a lone "$", "-" or "." matches it;
    // requiring a digit in one of them refuses these.
    if (!match.hasMatch() || (match.capturedLength(2) == 0 && match.capturedLength(3) == 0) ||
        !withinMoneyRange(match.capturedView(2), match.capturedView(3)))
        return std::nullopt;
    // Fills in the missing side: ".5" is read as "0.5" and "7." as "7.0".
    const auto digitsOrZero = [&](int group) {
        return match.capturedLength(group) > 0 ? match.captured(group) : QStringLiteral("0");
    };
    // The C locale reads the point as the decimal sign whatever the user's locale is.
    return QLocale::c().toDouble(match.captured(1) + digitsOrZero(2) + QLatin1Char('.') +
                                 digitsOrZero(3));
}

std::optional<QDate> date(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().isValid() ? std::optional(value.toDate()) : std::nullopt;
    // The time of day is dropped.
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    const QString text = value.toString().trimmed();
    // Tried in turn, the quick ISO form first: the locale's parser is slow,
    // which tells when a file of many thousand dates is imported.
    const std::function<QDate()> forms[] = {
        [&] { return QDate::fromString(text, Qt::ISODate); },
        [&] { return QLocale().toDate(text, QLocale::ShortFormat); },
        [&] { return QLocale::c().toDate(text, QStringLiteral("M/d/yyyy")); },
    };
    // The order decides ambiguous text: under a day-first locale that reads "03/04/2024", it is 3
    // April, because the month-first form is tried last.
    for (const auto& parse : forms) {
        if (const QDate parsed = parse(); parsed.isValid())
            return parsed;
    }
    return std::nullopt;
}

// Numbers are compared by their text, so 1 and -1 mean yes and 0 means no, while 2 is refused.
std::optional<bool> yesNo(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString text = value.toString().trimmed();
    for (const char* yes : {"yes", "true", "1", "-1"}) {
        if (text.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0)
            return true;
    }
    for (const char* no : {"no", "false", "0"}) {
        if (text.compare(QLatin1String(no), Qt::CaseInsensitive) == 0)
            return false;
    }
    return std::nullopt;
}

// The result holds a 64-bit integer even when the value came as text: "5" for Stars gives 5, and
// "6" is refused.
std::optional<QVariant> storedNumber(ColumnKind kind, const QVariant& value)
{
    const auto number = wholeNumber(value);
    const Range range = rangeOf(kind);
    if (!number || *number < range.lowest || *number > range.highest)
        return std::nullopt;
    return QVariant(*number);
}

// Wraps a converted value in a QVariant and keeps a refusal a refusal.
template <typename T> std::optional<QVariant> asVariant(const std::optional<T>& converted)
{
    return converted ? std::optional(QVariant::fromValue(*converted)) : std::nullopt;
}

std::optional<QVariant> converted(ColumnKind kind, const QVariant& value)
{
    // Comes before the choice by kind, so that clearing a field stores null in a column of any
    // kind. This is a success holding null, not a refusal.
    if (isEmptyValue(value))
        return QVariant();
    switch (kind) {
    case ColumnKind::WholeNumber:
    case ColumnKind::Stars:
        return storedNumber(kind, value);
    case ColumnKind::Money:
        return asVariant(money(value));
    case ColumnKind::Date: {
        const auto day = date(value);
        return day ? std::optional(QVariant(day->toString(Qt::ISODate))) : std::nullopt;
    }
    case ColumnKind::YesNo:
        return asVariant(yesNo(value));
    case ColumnKind::Text:
        break;
    }
    // Text refuses nothing, and the column's text limit is not checked here.
    return value.typeId() == QMetaType::QDate ? value.toDate().toString(Qt::ISODate)
                                              : value.toString();
}

} // namespace

QVariant ColumnValue::fromStored(ColumnKind kind, const QVariant& stored)
{
    if (stored.isNull())
        return {};
    switch (kind) {
    case ColumnKind::Date: {
        const QDate parsed = QDate::fromString(stored.toString(), Qt::ISODate);
        // Text that is no ISO date is handed on as it stands, so it can still be shown.
        return parsed.isValid() ? QVariant(parsed) : stored;
    }
    case ColumnKind::YesNo:
        // An integer other than 0 counts as yes; a value of another type is left as it is.
        return stored.typeId() == QMetaType::LongLong ? QVariant(stored.toLongLong() != 0) : stored;
    case ColumnKind::Text:
    case ColumnKind::WholeNumber:
    case ColumnKind::Stars:
    case ColumnKind::Money:
        break;
    }
    return stored;
}

QVariant ColumnValue::toStored(ColumnKind kind, const QVariant& value, const QString& field)
{
    const auto stored = converted(kind, value);
    // refuse() does not return, so the optional holds a value below.
    if (!stored)
        refuse(kind, value, field);
    return *stored;
}

// When the conversion fails, `stored` keeps what it held before.
bool ColumnValue::tryToStored(ColumnKind kind, const QVariant& value, QVariant& stored)
{
    const auto result = converted(kind, value);
    if (result)
        stored = *result;
    return result.has_value();
}

// The limits in these texts must follow rangeOf and the money limits, as refuse() puts them into
// the message the user reads.
QString ColumnValue::expectation(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::WholeNumber:
        return QStringLiteral("a whole number from -32768 to 32767, such as 120");
    case ColumnKind::Stars:
        return QStringLiteral("a whole number from 0 to 5");
    case ColumnKind::Money:
        return QStringLiteral("an amount of money from -922,337,203,685,477.5807 to "
                              "922,337,203,685,477.5807, such as 19.99");
    case ColumnKind::Date:
        return QStringLiteral("a date such as 2024-03-31");
    case ColumnKind::YesNo:
        return QStringLiteral("Yes or No");
    case ColumnKind::Text:
        break;
    }
    return QStringLiteral("text");
}

QString ColumnValue::displayText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
        // Trailing zeros are dropped, so 20.50 shows as "20.5".
        return QString::number(value.toDouble(), 'g', ExactDigits);
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
    default:
        return value.toString();
    }
}

} // namespace catalogue::data
