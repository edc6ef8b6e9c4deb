#pragma once

#include <QString>

namespace catalogue::main {

// Where the cover file of a movie is on this machine. A movie stores the full
// path of its cover as it was chosen, perhaps on another machine or in a
// program folder since moved ("C:\Program Files\Movies\Covers\alien.jpg").
// Such a path is looked up by its file name, without regard to case, in the
// Covers folder of this program folder before the cover counts as missing.
// The stored path itself is never rewritten for this.
class CoverFile
{
public:
    // The file to load for `storedPath`; the stored path itself when neither
    // it nor a file of its name in Covers exists, and empty for no cover.
    static QString locate(const QString& programFolder, const QString& storedPath);
    // The full path of the placeholder, Covers/None.jpg in the program folder.
    static QString placeholder(const QString& programFolder);
    // The Covers folder of the program folder.
    static QString coversFolder(const QString& programFolder);
};

} // namespace catalogue::main
