#pragma once

#include <QtGlobal>

namespace catalogue::data {
class CatalogueConnection;
}

namespace catalogue::cli {

// Copies a whole catalogue into another, between a file and a server either
// way: every movie and the lookup lists, in one transaction of the target,
// from one moment of the source.
class CatalogueTransfer
{
public:
    struct Counts
    {
        qint64 movies = 0;
        qint64 lookupRows = 0;
    };

    // The target must be a catalogue without movies (a new file, or a
    // database after init); its lookup lists are replaced by the source's.
    // Throws DataError,
    // changing nothing in the target, when the target holds movies or either
    // side fails.
    static Counts copy(data::CatalogueConnection& from, data::CatalogueConnection& to);
};

} // namespace catalogue::cli
