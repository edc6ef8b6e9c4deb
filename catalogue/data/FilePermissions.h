#pragma once

#include <QFileInfo>

namespace catalogue::data {

// Whether the user may read or write a file or folder. The permission bits
// count even for an administrator, who would pass the access checks: a file
// or folder marked read-only is meant to stay unchanged.
struct FilePermissions
{
    static bool mayRead(const QFileInfo& file)
    {
        return file.isReadable() &&
               (file.permissions() &
                (QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    }

    static bool mayWrite(const QFileInfo& file)
    {
        return file.isWritable() &&
               (file.permissions() &
                (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther));
    }
};

} // namespace catalogue::data
