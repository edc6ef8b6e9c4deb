#include "catalogue/cli/CsvWriter.h"

#include <QIODevice>

namespace catalogue::cli {

namespace {

constexpr qsizetype kBlockSize = 256 * 1024;

// A value that begins with a byte order mark is quoted too: at the start of
// a file, a reader would take the mark for the file's own and drop it.
bool needsQuotes(QByteArrayView text)
{
    if (text.isEmpty() || text.startsWith("\xEF\xBB\xBF"))
        return true;
    for (const char c : text) {
        if (c == ',' || c == '"' || c == '\n' || c == '\r')
            return true;
    }
    return false;
}

} // namespace

CsvWriter::CsvWriter(QIODevice& output) : m_output(output)
{
    m_buffer.reserve(kBlockSize + 4096);
}

void CsvWriter::beginField()
{
    if (!m_atRecordStart)
        m_buffer.append(',');
    m_atRecordStart = false;
}

void CsvWriter::text(QByteArrayView utf8)
{
    beginField();
    if (!needsQuotes(utf8)) {
        m_buffer.append(utf8);
        return;
    }
    m_buffer.append('"');
    qsizetype start = 0;
    for (qsizetype quote = utf8.indexOf('"'); quote >= 0; quote = utf8.indexOf('"', start)) {
        m_buffer.append(utf8.sliced(start, quote + 1 - start)).append('"');
        start = quote + 1;
    }
    m_buffer.append(utf8.sliced(start)).append('"');
}

void CsvWriter::plain(QByteArrayView ascii)
{
    beginField();
    m_buffer.append(ascii);
}

void CsvWriter::null()
{
    beginField();
}

bool CsvWriter::endRecord()
{
    m_buffer.append("\r\n");
    m_atRecordStart = true;
    return m_buffer.size() < kBlockSize || flush();
}

bool CsvWriter::flush()
{
    if (!m_failed && !m_buffer.isEmpty())
        m_failed = m_output.write(m_buffer) != m_buffer.size();
    m_buffer.resize(0); // keeps the buffer's room for the next block
    return !m_failed;
}

} // namespace catalogue::cli
