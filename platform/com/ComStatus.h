#pragma once

#include "platform/com/ComError.h"

#include <optional>

namespace platform::com {

// What a call into a component returns: success, or the error it raised.
// Components never let an exception cross their library boundary.
class [[nodiscard]] ComStatus
{
public:
    ComStatus() = default;
    ComStatus(ComError error) : m_error(std::move(error)) {}

    static ComStatus ok() { return {}; }

    bool isOk() const { return !m_error.has_value(); }
    explicit operator bool() const { return isOk(); }
    // Only meaningful when the call failed.
    const ComError& error() const { return *m_error; }

private:
    std::optional<ComError> m_error;
};

} // namespace platform::com
