#pragma once

#include <QString>

namespace catalogue::data {

// Paths of the files that lie beside the program. The program writes them as
// the program folder followed by a relative path in the style it was written
// for, "\Data\data.mdb", "\data\Data.mdb" or "/data/data.mdb"; on a
// case-sensitive file system all of these must still find the one file.
class CataloguePaths
{
public:
    // The folder of the executable, unless a test or tool has set another.
    static QString programFolder();
    // An empty folder returns to the executable's folder.
    static void setProgramFolder(const QString& folder);

    // The program folder followed by a relative path, resolved as below.
    static QString inProgramFolder(const QString& relativePath);

    // Follows `relativePath` from `folder` one name at a time. Either slash
    // separates names; each name matches what exists without regard to case
    // (the exact spelling wins when both exist). From the first name that
    // matches nothing on, the rest is kept as written, so the path can be
    // shown to the user. The result always uses '/'.
    static QString resolve(const QString& folder, const QString& relativePath);

    // The delivered catalogue: Data/data.mdb in the program folder.
    static QString catalogueFile();
};

} // namespace catalogue::data
