#pragma once

#include <optional>
#include <QPixmap>
#include <QString>

namespace catalogue::main {

// Loads pictures from files by their content, not their name's ending (a BMP
// named ".dib" loads too). No picture when the file is missing or unreadable.
class PictureFile
{
public:
    static std::optional<QPixmap> load(const QString& path);
    // The star drawn into the program, for when the star file is missing.
    static QPixmap builtInStar();
};

} // namespace catalogue::main
