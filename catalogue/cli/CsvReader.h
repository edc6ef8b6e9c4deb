#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

class QIODevice;

namespace catalogue::cli {

// One value of a CSV record: its UTF-8 text and whether it was written in
// quotes, which is how an empty text ("") differs from no value at all.
struct CsvField
{
    QByteArray text;
    bool quoted = false;
};

// One record and the line of the file it begins on (the first line is 1).
struct CsvRecord
{
    qint64 line = 0;
    std::vector<CsvField> fields;
};

// A CSV file that cannot be read on: the line and what is wrong there.
struct CsvError
{
    qint64 line;
    QString reason;
};

// Reads CSV as RFC 4180 describes it: values separated by commas, records
// ended by CRLF, LF or CR, a value in double quotes may hold commas, line
// breaks and doubled quotes. The text must be UTF-8; a byte order mark at the
// start is skipped. Lenient where that is safe: a quote inside a value that
// does not begin with one is kept as it is, and blank lines are skipped.
// Reads in blocks, so a file of any size takes little memory.
class CsvReader
{
public:
    explicit CsvReader(QIODevice& input);

    // The next record; false at the end of the input. Throws CsvError for a
    // quoted value that is never closed, text after a closing quote, or text
    // that is not UTF-8.
    bool readRecord(CsvRecord& record);

    // How much of the input has been read, for progress.
    qint64 bytesRead() const { return m_bytesBefore + m_pos; }

private:
    bool fill();
    int peek();
    void readQuoted(CsvField& field, qint64 firstLine);
    void readPlain(CsvField& field);
    void skipByteOrderMark();
    void skipBlankLines();
    void checkUtf8(const QByteArray& text) const;

    QIODevice& m_input;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    qint64 m_bytesBefore = 0;
    qint64 m_line = 1;
    bool m_started = false;
};

} // namespace catalogue::cli
