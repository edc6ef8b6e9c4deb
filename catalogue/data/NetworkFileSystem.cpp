/*
 * Asks statfs() for the type number of the file system under a path and maps it to a name. One
 * process-wide test setting is looked at first and, for paths in its folder, replaces the real
 * answer.
 */
#include "catalogue/data/NetworkFileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/vfs.h>

namespace catalogue::data {

namespace {

struct Pretended
{
    QString folder;
    QString name;
};

Pretended& pretended()
{
    static Pretended files;
    return files;
}

bool isUnder(const QString& path, const QString& folder)
{
    const QString file = QFileInfo(path).absoluteFilePath();
    // The added slash keeps "/a/network/x" from counting as under "/a/net". Paths are compared as
    // text, with symbolic links left unresolved.
    return file.startsWith(QDir(folder).absolutePath() + QLatin1Char('/'));
}

} // namespace

QString NetworkFileSystem::nameOf(const QString& path)
{
    const Pretended& pretend = pretended();
    if (!pretend.name.isEmpty() && isUnder(path, pretend.folder))
        return pretend.name;
    struct statfs info
    {
    };
    // statfs() needs an existing path, so a file not yet created gives the same empty answer as a
    // local one.
    if (::statfs(QFile::encodeName(QFileInfo(path).absoluteFilePath()).constData(), &info) != 0)
        return {};
    return nameOfType(static_cast<long long>(info.f_type));
}

// The cast keeps the low 32 bits: where f_type is a signed 32-bit number, 0xFF534D42 arrives
// sign-extended as 0xFFFFFFFFFF534D42 and would otherwise match no case.
QString NetworkFileSystem::nameOfType(long long type)
{
    // The magic numbers of <linux/magic.h>, and of file systems it leaves out.
    switch (static_cast<unsigned int>(type)) {
    case 0x6969:
        return QStringLiteral("NFS");
    case 0x517B:
    case 0xFF534D42:
    case 0xFE534D42:
        return QStringLiteral("SMB/CIFS");
    case 0x73757245:
        return QStringLiteral("Coda");
    case 0x5346414F:
    case 0x6B414653:
        return QStringLiteral("AFS");
    case 0x00C36400:
        return QStringLiteral("Ceph");
    case 0x01021997:
        return QStringLiteral("9P");
    case 0x564C:
        return QStringLiteral("NCP");
    case 0x7461636F:
        return QStringLiteral("OCFS2");
    case 0x01161970:
        return QStringLiteral("GFS2");
    case 0x0BD00BD0:
        return QStringLiteral("Lustre");
    default:
        return {};
    }
}

void NetworkFileSystem::pretendInTests(const QString& folder, const QString& name)
{
    // Replaces the earlier pair, so one folder at a time can be pretended.
    pretended() = {folder, name};
}

} // namespace catalogue::data
