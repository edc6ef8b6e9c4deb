/*
 * Passes a column's value to the date picker and back, with an invalid QDate standing for an empty
 * value.
 */
#include "catalogue/widgets/BoundDatePicker.h"

namespace catalogue::widgets {

BoundDatePicker::BoundDatePicker(QWidget* parent) : DatePicker(parent) {}

void BoundDatePicker::display(const QVariant& value)
{
    // Text is read in ISO form; a null value or other text yields an invalid date.
    const QDate date = value.typeId() == QMetaType::QDate
                           ? value.toDate()
                           : QDate::fromString(value.toString(), Qt::ISODate);
    setNullableDate(date);
}

QVariant BoundDatePicker::held() const
{
    const QDate date = nullableDate();
    return date.isValid() ? QVariant(date) : QVariant();
}

} // namespace catalogue::widgets
