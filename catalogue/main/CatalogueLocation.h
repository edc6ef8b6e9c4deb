#pragma once

#include <QString>

namespace catalogue::main {

// Where the program's catalogue lies: the file data.mdb in the folder Data of
// the program folder. Every connection to it asks here, the main window's
// data sources and the reports' alike, each writing the path in the form it
// always has ("\Data\data.mdb", "\data\Data.mdb", "/data/data.mdb"), so that
// all of them open the one file.
class CatalogueLocation
{
public:
    explicit CatalogueLocation(const QString& programFolder) : m_programFolder(programFolder) {}

    QString programFolder() const { return m_programFolder; }
    // The catalogue file named in `relativeForm` under the program folder.
    QString file(const QString& relativeForm) const;
    // The file the reports' data source opens.
    QString reportFile() const { return file(QStringLiteral("/data/data.mdb")); }

private:
    QString m_programFolder;
};

} // namespace catalogue::main
