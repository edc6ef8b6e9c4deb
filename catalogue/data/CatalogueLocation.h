#pragma once

#include <QString>

namespace catalogue::data {

// Which catalogue file the program works on, decided in this one place for
// the main window, the reports and the command-line companion:
//
//  1. a file named on the command line (--catalogue FILE), as it is, or a
//     catalogue on a database server (--catalogue postgresql://…, see
//     ServerAddress), whose covers are the program folder's;
//  2. else Data/data.mdb in the program folder, when the program folder has
//     a Data folder the user may write to: a program run from its own folder;
//  3. else the user's own catalogue, Data/data.mdb in userFolder(), with its
//     Covers folder beside Data. The first start makes it from the template
//     the installed program folder ships (Template/data.mdb), so an installed
//     program, whose folder the user may not write to, keeps the movies in
//     the user's home and a reinstall never touches them.
//
// The Covers folder (cover pictures and the placeholder None.jpg) lies beside
// the Data folder; for a file named on the command line it is the program
// folder's.
class CatalogueLocation
{
public:
    enum class Place { GivenFile, ProgramFolder, UserFolder };

    CatalogueLocation() = default;

    // Decides without changing anything on disk. An empty `givenFile` means
    // none was named.
    static CatalogueLocation choose(const QString& programFolder, const QString& givenFile = {});
    // The catalogue in the Data folder of `folder`, whatever may be written there.
    static CatalogueLocation inFolder(const QString& folder);

    // $XDG_DATA_HOME/reelhaus-movies, by default ~/.local/share/reelhaus-movies.
    static QString userFolder();

    Place place() const { return m_place; }
    // The catalogue file.
    QString file() const;
    // The catalogue file as the program writes it, the folder that holds
    // Data followed by a relative path in any of its spellings
    // ("\Data\data.mdb", "\data\Data.mdb", "/data/data.mdb"). A file named on
    // the command line is that file whatever the spelling.
    QString file(const QString& relativePath) const;
    QString coversFolder() const;

    // Makes the user's catalogue from the template when it does not exist yet
    // and puts the shipped cover pictures (the placeholder) into its Covers
    // folder when they are missing there. Returns true when the catalogue was
    // made now. Throws DataError naming the file when the template is missing
    // or the folder cannot be written; a half-made copy is never left behind.
    // Does nothing for the other places.
    bool prepare() const;

private:
    CatalogueLocation(Place place, const QString& programFolder, const QString& dataFolder,
                      const QString& givenFile);

    QString templateFile() const;
    void copyMissingCovers() const;

    Place m_place = Place::ProgramFolder;
    QString m_programFolder;
    QString m_dataFolder; // the folder that holds Data and Covers
    QString m_givenFile;
};

} // namespace catalogue::data
