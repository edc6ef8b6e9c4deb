/*
 * Steps a field's text by adding in int, so that the range check sees the true sum.
 */
#include "catalogue/main/SpinnerStep.h"

#include <cstdint>
#include <limits>

namespace catalogue::main {

std::optional<QString> SpinnerStep::stepped(const QString& text, int delta)
{
    const QString digits = text.isEmpty() ? QStringLiteral("0") : text;
    bool isNumber = false;
    const qint16 value = digits.toShort(&isNumber, 10);
    if (!isNumber)
        return std::nullopt;
    // "32767" with a delta of 1 gives 32768 here, which the check turns into no result.
    const int result = int(value) + delta;
    if (result < std::numeric_limits<std::int16_t>::min() ||
        result > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return QString::number(result);
}

} // namespace catalogue::main
