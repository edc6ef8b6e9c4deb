#pragma once

#include <QLocale>
#include <QString>
#include <QVariant>

namespace catalogue::reports {

// The text a report's field box prints for a value in its format:
// - empty format: the general format of the value's type (text as it is,
//   numbers in their shortest form, dates in the locale's short form);
// - a date format such as "dddd dd MMMM yyyy" (d, dd, ddd, dddd, M, MM, MMM,
//   MMMM, yy, yyyy, with names in the locale's language) for a date;
// - a number format such as "\"$\"#,##0.00": text in double quotes and the
//   signs $ + - ( ) and blanks print as they are, 0 is a digit always
//   printed, # a digit printed when there is one, a comma between digit signs
//   groups thousands and a point starts the decimals. The locale gives the
//   group and decimal separators.
// A null value prints as an empty text; a value the format does not suit
// prints in its general format.
class FieldFormat
{
public:
    static QString apply(const QVariant& value, const QString& format,
                         const QLocale& locale = QLocale());

private:
    static QString general(const QVariant& value, const QLocale& locale);
    static bool isNumberFormat(const QString& format);
    static QString number(double value, const QString& format, const QLocale& locale);
};

} // namespace catalogue::reports
