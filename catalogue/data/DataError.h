#pragma once

#include <QString>
#include <stdexcept>

namespace catalogue::data {

// A failure of the data layer, with a message a user can act on: it names the
// file or the query text and says what went wrong.
class DataError : public std::runtime_error
{
public:
    explicit DataError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace catalogue::data
