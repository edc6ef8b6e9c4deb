#pragma once

#include <QStringList>

namespace catalogue::data {
class CatalogueConnection;
}

namespace catalogue::cli {

// Checks a catalogue file: SQLite's own integrity check of every page and
// index, the layout the program needs (its tables and columns, the layout
// version), and that every stored value is of its column's kind.
class CatalogueCheck
{
public:
    struct Report
    {
        QStringList problems;
        qint64 movies = 0;
        bool sound() const { return problems.isEmpty(); }
    };

    // The layout of the first catalogues; the program knows every one from
    // this to the current layout (MovieKeys::layoutVersion()).
    static constexpr int kFirstLayoutVersion = 1;

    // Throws DataError when the file cannot be read at all.
    static Report run(data::CatalogueConnection& catalogue);
};

} // namespace catalogue::cli
