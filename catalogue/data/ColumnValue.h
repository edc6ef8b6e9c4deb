#pragma once

#include "catalogue/data/CatalogueSchema.h"

#include <QString>
#include <QVariant>

namespace catalogue::data {

// Conversions between the values the program works with and the form a column
// stores: text, whole numbers, money (exact to the cent as typed), ISO dates
// and yes/no flags. A null QVariant is an empty value in both directions.
class ColumnValue
{
public:
    // A value read from the file: QString, qlonglong, double, QDate or bool.
    static QVariant fromStored(ColumnKind kind, const QVariant& stored);
    // A value a control holds (typed text, a date, a flag) in the stored form
    // of the column. Throws DataError naming the field (the column, or the
    // name the user knows it by) and the value when it cannot be converted;
    // an empty text becomes null.
    static QVariant toStored(ColumnKind kind, const QVariant& value, const QString& field);
    // The same without throwing: false when the value does not convert.
    static bool tryToStored(ColumnKind kind, const QVariant& value, QVariant& stored);
    // What a value of the kind must look like: "a whole number from 0 to 5".
    static QString expectation(ColumnKind kind);
    // The text a text box or a grid cell shows for a value.
    static QString displayText(const QVariant& value);
};

} // namespace catalogue::data
