#pragma once

#include <functional>
#include <QList>
#include <QString>

class QIODevice;

namespace catalogue::data {
class CatalogueConnection;
}

namespace catalogue::cli {

// Adds the movies of a CSV file to a catalogue, all of them or none, in one
// write transaction. The first record names the columns (those of Movies, in
// any order and case, any of them left out); each value is checked against
// its column's kind as the details panel checks what is typed. In a text
// column an empty field is no value and "" an empty text; in the other
// columns both are no value. See docs/csv.md.
class MovieCsvImport
{
public:
    // A bad row, or a file that cannot be read on, and why.
    struct Problem
    {
        qint64 line;
        QString reason;
    };

    struct Result
    {
        qint64 added = 0;
        // Every bad row is counted; the first kMostProblemsListed are listed.
        qint64 badRows = 0;
        QList<Problem> problems;
        bool succeeded() const { return problems.isEmpty(); }
    };

    static constexpr int kMostProblemsListed = 50;

    explicit MovieCsvImport(data::CatalogueConnection& catalogue);

    // Told now and then how many bytes of the input have been read.
    void setProgress(std::function<void(qint64 bytesRead)> progress);

    // Reads the whole input. When every row is sound, its movies are added
    // and counted in the result; otherwise nothing is added and the result
    // lists the bad rows. Throws DataError when the catalogue cannot be
    // written (nothing is added then either).
    Result run(QIODevice& input);

private:
    data::CatalogueConnection& m_catalogue;
    std::function<void(qint64)> m_progress;
};

} // namespace catalogue::cli
