/*
 * Builds the standard dispatch errors, pairing each fixed number with its text and the caller's
 * source name. Both memberNotFound forms carry the same number, so a host tests one value whether
 * the member was sought by id or by name.
 */
#include "platform/com/ComError.h"

namespace platform::com {

ComError ComError::memberNotFound(const QString& source, int32_t dispId)
{
    return {kMemberNotFound, source,
            QStringLiteral("Object doesn't support this property or method (dispatch id %1)")
                .arg(dispId)};
}

ComError ComError::memberNotFound(const QString& source, const QString& name)
{
    return {kMemberNotFound, source,
            QStringLiteral("Object doesn't support this property or method (%1)").arg(name)};
}

ComError ComError::typeMismatch(const QString& source)
{
    return {kTypeMismatch, source, QStringLiteral("Type mismatch")};
}

ComError ComError::wrongArguments(const QString& source)
{
    return {kWrongArguments, source,
            QStringLiteral("Wrong number of arguments or invalid property assignment")};
}

// A type mismatch raised by "Grid" reads "Type mismatch (error 13, Grid)".
QString ComError::toString() const
{
    return QStringLiteral("%1 (error %2, %3)").arg(m_description).arg(m_number).arg(m_source);
}

} // namespace platform::com
