#pragma once

#include <algorithm>
#include <QByteArray>
#include <QIODevice>

// A device that hands out its bytes at most `piece` at a time, as a pipe or
// a socket may: a reader must read the same from it as from a whole buffer.
class PieceDevice : public QIODevice
{
public:
    PieceDevice(const QByteArray& bytes, qint64 piece) : m_bytes(bytes), m_piece(piece)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 count = std::min({maxSize, m_piece, qint64(m_bytes.size()) - m_at});
        std::copy_n(m_bytes.constData() + m_at, count, data);
        m_at += count;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_piece;
    qint64 m_at = 0;
};
