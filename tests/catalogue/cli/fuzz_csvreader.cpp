// Feeds arbitrary bytes to the CSV reader. The first byte says in how small
// pieces the input arrives; the rest is the file.
//
// Arriving in pieces (as from a pipe) must read the same records, lines and
// errors as arriving at once. Whatever is read must write out with the CSV
// writer and read back to the same values, an empty text still apart from no
// value.
#include "catalogue/cli/CsvReader.h"
#include "catalogue/cli/CsvWriter.h"
#include "PieceDevice.h"

#include <cstdint>
#include <optional>
#include <QBuffer>
#include <vector>

using namespace catalogue::cli;

namespace {

struct Reading
{
    std::vector<CsvRecord> records;
    std::optional<CsvError> error;
};

Reading readAll(QIODevice& input)
{
    CsvReader reader(input);
    Reading reading;
    CsvRecord record;
    try {
        while (reader.readRecord(record))
            reading.records.push_back(record);
    } catch (const CsvError& error) {
        reading.error = error;
    }
    return reading;
}

bool sameValue(const CsvField& a, const CsvField& b)
{
    return a.text == b.text && (!a.text.isEmpty() || a.quoted == b.quoted);
}

bool sameRecords(const std::vector<CsvRecord>& a, const std::vector<CsvRecord>& b, bool lines)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](const auto& x, const auto& y) {
        return (!lines || x.line == y.line) &&
               std::equal(x.fields.begin(), x.fields.end(), y.fields.begin(), y.fields.end(),
                          sameValue);
    });
}

QByteArray written(const std::vector<CsvRecord>& records)
{
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    CsvWriter writer(output);
    for (const CsvRecord& record : records) {
        for (const CsvField& field : record.fields) {
            if (field.quoted || !field.text.isEmpty())
                writer.text(field.text);
            else
                writer.null();
        }
        writer.endRecord();
    }
    writer.flush();
    return output.data();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const qint64 piece = 1 + data[0] % 16;
    const QByteArray file(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    QBuffer whole;
    whole.setData(file);
    whole.open(QIODevice::ReadOnly);
    const Reading atOnce = readAll(whole);
    PieceDevice pieces(file, piece);
    const Reading inPieces = readAll(pieces);
    if (!sameRecords(atOnce.records, inPieces.records, true) ||
        atOnce.error.has_value() != inPieces.error.has_value() ||
        (atOnce.error && (atOnce.error->line != inPieces.error->line ||
                          atOnce.error->reason != inPieces.error->reason)))
        qFatal("the input read in pieces of %lld bytes gives other records", piece);

    QBuffer again;
    again.setData(written(atOnce.records));
    again.open(QIODevice::ReadOnly);
    const Reading reread = readAll(again);
    if (reread.error || !sameRecords(atOnce.records, reread.records, false))
        qFatal("the records read, written out and read again differ");
    return 0;
}
