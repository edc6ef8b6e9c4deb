#pragma once

#include <QStringList>
#include <QUuid>

namespace platform::com {

// A control that names design pages of its own: a host's designer creates
// each of them by class identifier, in the order given, and shows them in
// its property-page frame.
class ISpecifyPropertyPages
{
public:
    static constexpr QUuid interfaceId()
    {
        return QUuid(0x0f4ad1e7, 0x6b52, 0x4d3c, 0xb1, 0x2a, 0x94, 0x3e, 0x5d, 0x80, 0x6c, 0x17);
    }

    virtual ~ISpecifyPropertyPages() = default;

    // The class identifiers (braced GUID text) of the control's pages.
    virtual QStringList PropertyPages() const = 0;

protected:
    ISpecifyPropertyPages() = default;
    ISpecifyPropertyPages(const ISpecifyPropertyPages&) = default;
    ISpecifyPropertyPages& operator=(const ISpecifyPropertyPages&) = default;
};

} // namespace platform::com
