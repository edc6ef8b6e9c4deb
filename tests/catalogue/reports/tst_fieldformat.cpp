// What a report's field box prints for a value in its format.
#include "catalogue/reports/FieldFormat.h"

#include <QDate>
#include <QTest>

using catalogue::reports::FieldFormat;

namespace {

// Checks the formatter as a table: a row holds a value, a format, a locale and the text expected
// from them. The locale is handed over with the call, so the rows do not depend on the machine's
// default and may run in whatever order. The rows go from missing values over empty formats to
// dates, money, mismatched types and single pattern signs.
const QString kLongDate = QStringLiteral("dddd dd MMMM yyyy");
// The dollar sign is quoted and so stays in German output as well; only the separators follow the
// locale. The two noughts after the point force two decimals.
const QString kMoney = QStringLiteral("\"$\"#,##0.00");
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

} // namespace

class FieldFormatTest : public QObject
{
    Q_OBJECT

private slots:
    void printsValue_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("printed");

        // A missing value prints nothing whatever the format, so an empty price is not shown as
        // $0.00.
        QTest::newRow("null text, general") << QVariant() << QString() << kEnglish << "";
        QTest::newRow("null date, long date") << QVariant() << kLongDate << kEnglish << "";
        QTest::newRow("null price, money") << QVariant() << kMoney << kEnglish << "";

        QTest::newRow("text as it is") << QVariant("Alien") << QString() << kEnglish << "Alien";
        // With an empty format the value's type decides the form; grouping appears only when a
        // format asks for it.
        QTest::newRow("whole number without grouping")
            << QVariant(qlonglong(1200)) << QString() << kEnglish << "1200";
        QTest::newRow("money in its shortest form")
            << QVariant(19.99) << QString() << kEnglish << "19.99";
        QTest::newRow("date in the short form")
            << QVariant(QDate(2003, 3, 5)) << QString() << kEnglish << "3/5/03";

        QTest::newRow("lent on 5 March 2003")
            << QVariant(QDate(2003, 3, 5)) << kLongDate << kEnglish << "Wednesday 05 March 2003";
        QTest::newRow("long date in German")
            << QVariant(QDate(2003, 3, 5)) << kLongDate
            << QLocale(QLocale::German, QLocale::Germany) << "Mittwoch 05 März 2003";

        QTest::newRow("cost 1234.5") << QVariant(1234.5) << kMoney << kEnglish << "$1,234.50";
        QTest::newRow("nothing paid") << QVariant(0.0) << kMoney << kEnglish << "$0.00";
        // Rounded to the two decimals of the format: .891 becomes .89.
        QTest::newRow("millions") << QVariant(1234567.891) << kMoney << kEnglish << "$1,234,567.89";
        QTest::newRow("whole dollars") << QVariant(qlonglong(20)) << kMoney << kEnglish << "$20.00";
        // The minus goes before the quoted dollar sign, not between it and the digits.
        QTest::newRow("refund") << QVariant(-5.5) << kMoney << kEnglish << "-$5.50";
        // The sign has to follow the rounded amount: -0.004 rounds to 0.00 and must not print as
        // -$0.00.
        QTest::newRow("less than a cent below nought")
            << QVariant(-0.004) << kMoney << kEnglish << "$0.00";
        QTest::newRow("German separators")
            << QVariant(1234.5) << kMoney << QLocale(QLocale::German, QLocale::Germany)
            << "$1.234,50";
        // A format that does not suit the value's type is ignored, and the value prints as it
        // would with an empty format.
        QTest::newRow("money format on text that is no number")
            << QVariant("ask Bob") << kMoney << kEnglish << "ask Bob";
        QTest::newRow("money format on a date")
            << QVariant(QDate(2003, 3, 5)) << kMoney << kEnglish << "3/5/03";
        QTest::newRow("date format on a number")
            << QVariant(12.5) << kLongDate << kEnglish << "12.5";

        QTest::newRow("grouping without decimals")
            << QVariant(1234567) << "#,##0" << kEnglish << "1,234,567";
        // Three noughts demand three digits, so 7 is filled up to 007.
        QTest::newRow("leading noughts") << QVariant(7) << "000" << kEnglish << "007";
        // A # prints no nought of its own, so 0.5 loses the one before the point.
        QTest::newRow("optional digits only") << QVariant(0.5) << "#.##" << kEnglish << ".5";
        QTest::newRow("text after the number")
            << QVariant(90) << "0\" min\"" << kEnglish << "90 min";
        // The C++ literal holds \#0: the backslash makes # a plain character, and the 0 takes the
        // digit.
        QTest::newRow("escaped sign") << QVariant(3) << "\\#0" << kEnglish << "#3";
    }

    void printsValue()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, format);
        QFETCH(QLocale, locale);
        QFETCH(QString, printed);
        QCOMPARE(FieldFormat::apply(value, format, locale), printed);
    }
};

// Formatting needs no fonts or windows, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(FieldFormatTest)
#include "tst_fieldformat.moc"
