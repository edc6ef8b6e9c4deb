#pragma once

#include <QString>
#include <stdexcept>

namespace catalogue::reports {

// A report that could not be written or printed, with a message a user can
// act on: it names the file or printer and says what to do.
class ReportError : public std::runtime_error
{
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace catalogue::reports
