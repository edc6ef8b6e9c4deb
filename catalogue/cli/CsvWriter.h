#pragma once

#include <QByteArray>
#include <QByteArrayView>

class QIODevice;

namespace catalogue::cli {

// Writes CSV as RFC 4180 describes it: values separated by commas, records
// ended by CRLF. A text is put in quotes when it holds a comma, a quote, a
// line break or nothing at all, so an empty text ("") differs from no value
// (an empty field), and when it begins with a byte order mark. Output is gathered in a buffer and
// written in blocks.
class CsvWriter
{
public:
    explicit CsvWriter(QIODevice& output);

    // A text value, UTF-8.
    void text(QByteArrayView utf8);
    // A value that never needs quotes: a number, a date, Yes or No.
    void plain(QByteArrayView ascii);
    // No value.
    void null();
    // Ends the record; false once the output has refused what was written.
    bool endRecord();

    // Writes out what is gathered; false when the output refuses it.
    bool flush();

private:
    void beginField();

    QIODevice& m_output;
    QByteArray m_buffer;
    bool m_atRecordStart = true;
    bool m_failed = false;
};

} // namespace catalogue::cli
