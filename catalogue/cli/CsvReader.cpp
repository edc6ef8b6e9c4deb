/*
 * Splits a stream of bytes into CSV records while holding one block in memory. readRecord() skips
 * the byte order mark and blank lines, then reads each field as quoted or plain, depending on its
 * first byte, until a line break or the end of the input. peek() loads the next block when m_pos
 * reaches the end of m_buffer, so a position taken before a peek() may be stale after it. m_line
 * advances with the line breaks consumed and supplies the lines of records and errors.
 */
#include "catalogue/cli/CsvReader.h"

#include <QIODevice>

namespace catalogue::cli {

namespace {

constexpr qint64 kBlockSize = 256 * 1024;
constexpr int kEnd = -1;

bool isLineBreak(int c)
{
    return c == '\n' || c == '\r';
}

// Well-formed UTF-8 as RFC 3629 defines it: no overlong forms, no surrogates,
// nothing above U+10FFFF.
bool isUtf8(const QByteArray& text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.constData());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int follow = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        // follow is the number of bytes after the first; low and high bound the second byte only.
        // 0xC3 0xA9 passes with follow 1, while 0xE0 0x80 0x80 fails because 0x80 is below 0xA0,
        // which makes it an overlong form.
        if (c >= 0xC2 && c <= 0xDF) {
            follow = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            follow = 2;
            low = c == 0xE0 ? 0xA0 : 0x80;
            high = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            follow = 3;
            low = c == 0xF0 ? 0x90 : 0x80;
            high = c == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        // A character cut off by the end of the text fails here, before p[1] is read.
        if (end - p <= follow)
            return false;
        if (p[1] < low || p[1] > high)
            return false;
        for (int i = 2; i <= follow; ++i) {
            if (p[i] < 0x80 || p[i] > 0xBF)
                return false;
        }
        p += follow + 1;
    }
    return true;
}

} // namespace

CsvReader::CsvReader(QIODevice& input) : m_input(input) {}

bool CsvReader::fill()
{
    // Called once the buffer is used up, so its whole size counts as read.
    m_bytesBefore += m_buffer.size();
    // The block's memory is used again for the next block.
    m_buffer.resize(kBlockSize);
    const qint64 read = m_input.read(m_buffer.data(), kBlockSize);
    m_buffer.resize(qMax<qint64>(read, 0));
    m_pos = 0;
    return !m_buffer.isEmpty();
}

int CsvReader::peek()
{
    if (m_pos == m_buffer.size() && !fill())
        return kEnd;
    // Without the cast, a byte 0xFF could come out as -1, which is kEnd.
    return static_cast<unsigned char>(m_buffer.at(m_pos));
}

bool CsvReader::readRecord(CsvRecord& record)
{
    if (!m_started) {
        m_started = true;
        skipByteOrderMark();
    }
    skipBlankLines();
    if (peek() == kEnd)
        return false;
    record.line = m_line;
    // The fields of the record before are filled anew: their memory is used
    // again rather than given back and asked for once per value.
    size_t count = 0;
    for (;;) {
        if (count == record.fields.size())
            record.fields.emplace_back();
        CsvField& field = record.fields[count++];
        field.text.resize(0);
        field.quoted = false;
        if (peek() == '"')
            readQuoted(field, record.line);
        else
            readPlain(field);
        // The whole value is checked at once, since a character may be split between two blocks.
        checkUtf8(field.text);
        const int next = peek();
        // A comma opens another field even when nothing follows: "a," at the end of the input
        // gives two fields, the second empty.
        if (next == kEnd) {
            record.fields.resize(count);
            return true;
        }
        ++m_pos; // the comma or the line break
        if (next == ',')
            continue;
        // peek() may load a new block here, so a CRLF split between blocks still counts as one
        // line break.
        if (next == '\r' && peek() == '\n')
            ++m_pos;
        ++m_line;
        record.fields.resize(count);
        return true;
    }
}

// The mark may arrive in pieces, as from a pipe: its bytes are gathered first.
void CsvReader::skipByteOrderMark()
{
    const QByteArrayView mark("\xEF\xBB\xBF");
    // Relies on running before the first fill(), while the buffer is empty. Bytes that turn out
    // not to be the mark stay in it with m_pos at 0 and are read as data.
    while (m_buffer.size() < mark.size()) {
        const QByteArray more = m_input.read(mark.size() - m_buffer.size());
        if (more.isEmpty())
            break;
        m_buffer += more;
    }
    if (m_buffer.startsWith(mark))
        m_pos = mark.size();
}

void CsvReader::skipBlankLines()
{
    for (int c = peek(); isLineBreak(c); c = peek()) {
        ++m_pos;
        if (c == '\r' && peek() == '\n')
            ++m_pos;
        ++m_line;
    }
}

void CsvReader::readPlain(CsvField& field)
{
    while (peek() != kEnd) {
        const qsizetype start = m_pos;
        while (m_pos < m_buffer.size()) {
            const char c = m_buffer.at(m_pos);
            if (c == ',' || c == '\n' || c == '\r')
                break;
            ++m_pos;
        }
        field.text.append(m_buffer.constData() + start, m_pos - start);
        // Stopping inside the block means a comma or line break was found, which is left for
        // readRecord(); otherwise the value may go on in the next block.
        if (m_pos < m_buffer.size())
            return;
    }
}

void CsvReader::readQuoted(CsvField& field, qint64 firstLine)
{
    field.quoted = true;
    ++m_pos; // the opening quote
    for (;;) {
        // The line where the record began is reported, because m_line has moved on with the line
        // breaks swallowed while looking for the quote.
        if (peek() == kEnd)
            throw CsvError{firstLine, QStringLiteral("a value in quotes is never closed: its "
                                                     "closing quote is missing")};
        const qsizetype start = m_pos;
        while (m_pos < m_buffer.size() && m_buffer.at(m_pos) != '"') {
            if (m_buffer.at(m_pos) == '\n')
                ++m_line;
            ++m_pos;
        }
        field.text.append(m_buffer.constData() + start, m_pos - start);
        if (m_pos == m_buffer.size())
            continue;
        ++m_pos; // a quote: doubled, it stands for itself; alone, it closes the value
        if (peek() == '"') {
            field.text.append('"');
            ++m_pos;
            continue;
        }
        const int next = peek();
        if (next != ',' && next != kEnd && !isLineBreak(next))
            throw CsvError{m_line, QStringLiteral("text follows the closing quote of a value. A "
                                                  "quote inside a quoted value is written "
                                                  "twice (\"\")")};
        return;
    }
}

void CsvReader::checkUtf8(const QByteArray& text) const
{
    if (!isUtf8(text))
        throw CsvError{m_line, QStringLiteral("the text is not UTF-8. Save the file with the "
                                              "UTF-8 encoding and try again")};
}

} // namespace catalogue::cli
