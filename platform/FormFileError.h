#pragma once

#include <QString>
#include <stdexcept>

namespace platform {

// A form file that cannot be read or written at all; the message names the
// file and says what is wrong with it.
class FormFileError : public std::runtime_error
{
public:
    explicit FormFileError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace platform
