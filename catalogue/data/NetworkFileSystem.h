#pragma once

#include <QString>

namespace catalogue::data {

// Whether a file lies on a network file system (NFS, SMB/CIFS and the like),
// where SQLite's write-ahead log must not be used: it needs memory shared by
// every program on the file, which a network file system does not give, and
// it can damage the file there.
class NetworkFileSystem
{
public:
    // The network file system holding `path` ("NFS", "SMB/CIFS", ...), or an
    // empty string for a local one or when the file system cannot be told.
    static QString nameOf(const QString& path);
    // The same for a file system type as statfs() gives it.
    static QString nameOfType(long long type);

    // Tests: files under `folder` count as lying on the network file system
    // `name`; an empty name ends that.
    static void pretendInTests(const QString& folder, const QString& name);
};

} // namespace catalogue::data
