/*
 * Checks the CSV reader on bytes held in memory, and the CSV writer by reading its output back.
 * The readAll() functions read to the end and turn each record, through written(), into one string
 * with its line number, so expected results are short lists of strings. They let a CsvError pass
 * through to the test, which looks at its line and reason.
 */
#include "catalogue/cli/CsvReader.h"
#include "catalogue/cli/CsvWriter.h"
#include "PieceDevice.h"

#include <QBuffer>
#include <QStringDecoder>
#include <QTest>

using catalogue::cli::CsvError;
using catalogue::cli::CsvReader;
using catalogue::cli::CsvRecord;
using catalogue::cli::CsvWriter;

namespace {

// A record written as its values, each in brackets when it was quoted:
// "a|[b,c]|" is the plain a, the quoted "b,c" and an empty plain value. A byte
// order mark left in a value shows (QString::fromUtf8 would drop it).
QString written(const CsvRecord& record)
{
    QStringList values;
    for (const auto& field : record.fields) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        const QString text = utf8(field.text);
        values << (field.quoted ? u'[' + text + u']' : text);
    }
    return QString::number(record.line) + u':' + values.join(u'|');
}

// Stops when readRecord() gives false. An error on the way leaves the function, and the records
// gathered so far are lost with it.
QStringList readAll(QIODevice& input)
{
    CsvReader reader(input);
    CsvRecord record;
    QStringList records;
    while (reader.readRecord(record))
        records << written(record);
    return records;
}

QStringList readAll(const QByteArray& input)
{
    QBuffer buffer;
    buffer.setData(input);
    buffer.open(QIODevice::ReadOnly);
    return readAll(buffer);
}

} // namespace

class CsvReaderTest : public QObject
{
    Q_OBJECT

private slots:
    void readsRecords_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QStringList>("records");
        QTest::newRow("plain values, CRLF")
            << QByteArray("a,b\r\nc,d\r\n") << QStringList{"1:a|b", "2:c|d"};
        // Each of the three endings is tried once: a line feed, a carriage return, and the end of
        // the input, which also completes a record.
        QTest::newRow("LF, CR and no break at the end")
            << QByteArray("a\nb\rc") << QStringList{"1:a", "2:b", "3:c"};
        // Both middle values have no text; only the quoted flag, shown as the brackets, tells them
        // apart.
        QTest::newRow("empty value versus empty text")
            << QByteArray("a,,\"\",b\r\n") << QStringList{"1:a||[]|b"};
        QTest::newRow("nothing after the last comma")
            << QByteArray("a,\r\n") << QStringList{"1:a|"};
        QTest::newRow("comma and doubled quote in quotes")
            << QByteArray("\"x, \"\"y\"\"\",z\r\n") << QStringList{"1:[x, \"y\"]|z"};
        QTest::newRow("line breaks in a value count as lines")
            << QByteArray("\"one\ntwo\r\nthree\",x\r\nnext\r\n")
            << QStringList{"1:[one\ntwo\r\nthree]|x", "4:next"};
        QTest::newRow("blank lines are skipped but counted")
            << QByteArray("a\r\n\r\n\nb\r\n") << QStringList{"1:a", "4:b"};
        QTest::newRow("byte order mark")
            << QByteArray("\xEF\xBB\xBFTitle\r\n") << QStringList{"1:Title"};
        // A quote has its special meaning only at the start of a value.
        QTest::newRow("quote inside a plain value stays")
            << QByteArray("5\" floppy,x\r\n") << QStringList{"1:5\" floppy|x"};
        QTest::newRow("letters and emoji")
            << QByteArray("Amélie,Ωmega,🎬\r\n") << QStringList{"1:Amélie|Ωmega|🎬"};
        QTest::newRow("nothing at all") << QByteArray() << QStringList{};
    }

    void readsRecords()
    {
        QFETCH(QByteArray, input);
        QFETCH(QStringList, records);
        QCOMPARE(readAll(input), records);
        // The same when the input arrives a byte at a time, as from a pipe.
        PieceDevice bytes(input, 1);
        QCOMPARE(readAll(bytes), records);
    }

    void refusesWhatItCannotReadOn_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("reason");
        QTest::newRow("quote never closed, named where it opens")
            << QByteArray("a\r\n\"b,\nc\nd") << 2 << "never closed";
        QTest::newRow("text after the closing quote")
            << QByteArray("a\r\n\"b\"c,d\r\n") << 2 << "follows the closing quote";
        QTest::newRow("Latin-1, not UTF-8") << QByteArray("ok\r\nAm\xE9lie\r\n") << 2 << "UTF-8";
        QTest::newRow("overlong form") << QByteArray("\xC0\xAF") << 1 << "UTF-8";
        QTest::newRow("surrogate half") << QByteArray("\xED\xA0\x80") << 1 << "UTF-8";
        // The first byte after "ab" announces a character of four bytes, and the input ends after
        // two of them.
        QTest::newRow("cut-off character") << QByteArray("ab\xF0\x9F") << 1 << "UTF-8";
    }

    void refusesWhatItCannotReadOn()
    {
        QFETCH(QByteArray, input);
        QFETCH(int, line);
        QFETCH(QString, reason);
        try {
            readAll(input);
            // Reached only when nothing was thrown, so input that is wrongly accepted fails the
            // row.
            QFAIL("read without complaint");
        } catch (const CsvError& error) {
            QCOMPARE(error.line, line);
            QVERIFY2(error.reason.contains(reason), qPrintable(error.reason));
        }
    }

    void writtenValuesReadBack_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("plain") << QByteArray("Alien");
        QTest::newRow("empty text") << QByteArray("");
        QTest::newRow("comma, quote and line breaks") << QByteArray("a, \"b\"\r\nc\rd\ne");
        QTest::newRow("byte order mark first") << QByteArray("\xEF\xBB\xBF"
                                                             "Alien");
    }

    // What CsvWriter writes, also as the first value of a file, reads back.
    void writtenValuesReadBack()
    {
        QFETCH(QByteArray, value);
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        CsvWriter writer(file);
        // Written twice because the places differ: at the start of a file, leading bytes of a
        // value could be taken for a byte order mark, after a comma they could not.
        writer.text(value);
        writer.text(value);
        writer.endRecord();
        writer.flush();
        // A second buffer over the same bytes, since the first is open for writing only. It starts
        // reading at the beginning.
        QBuffer input(&file.buffer());
        input.open(QIODevice::ReadOnly);
        CsvReader reader(input);
        CsvRecord record;
        QVERIFY(reader.readRecord(record));
        QCOMPARE(record.fields.size(), 2u);
        QCOMPARE(record.fields[0].text, value);
        QCOMPARE(record.fields[1].text, value);
        // The line breaks inside the values must not have made a further record.
        QVERIFY(!reader.readRecord(record));
    }

    // Values longer than the blocks the reader reads, with doubled quotes and
    // line breaks on both sides of a block's end.
    void valuesSpanningBlocks()
    {
        QByteArray value;
        // Each turn adds four bytes with one quote and one line break, 240000 bytes in all.
        for (int i = 0; i < 60000; ++i)
            value += "ab\"\n";
        QByteArray quoted = value;
        // Inside quotes each quote is written twice, which makes 300000 bytes of input for the
        // 240000 of the value.
        quoted.replace("\"", "\"\"");
        const QByteArray plain(700000, 'x');
        const QStringList records = readAll("\"" + quoted + "\"," + plain + "\r\nend\r\n");
        QCOMPARE(records.size(), 2);
        QCOMPARE(records.at(0), "1:[" + QString::fromUtf8(value) + "]|" + QString::fromUtf8(plain));
        QCOMPARE(records.at(1), QString("60002:end"));
    }
};

QTEST_GUILESS_MAIN(CsvReaderTest)
#include "tst_csvreader.moc"
