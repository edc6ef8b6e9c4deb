#pragma once

#include "catalogue/data/JetTranslator.h"

#include <QtGlobal>

class QIODevice;

namespace catalogue::data {
class CatalogueConnection;
}

namespace catalogue::cli {

// Writes the movies of a catalogue as CSV (see docs/csv.md): a header of the
// column names of Movies in stored order, then one record per movie in the
// table's own order, all read from one consistent state of the file.
//
//  - no value (NULL) is an empty field; an empty text is "" (quoted);
//  - texts are UTF-8, quoted when they hold a comma, a quote or a line break;
//  - whole numbers in decimal, money as a plain decimal that reads back as
//    the same amount, dates as YYYY-MM-DD, yes/no as Yes or No.
class MovieCsvExport
{
public:
    // Writes the movies meeting `condition` (a find criterion the translator
    // made from the Jet text; every movie when empty) and returns how many.
    // Throws DataError when the catalogue cannot be read or the output
    // refuses what is written.
    static qint64 write(data::CatalogueConnection& catalogue, QIODevice& output,
                        const data::SqlCondition& condition = {});
};

} // namespace catalogue::cli
