/*
 * Converts a column's value to editable text and back, while the length limit lives in a validator
 * that TextLengthLimit installs on the field.
 */
#include "catalogue/widgets/BoundLineEdit.h"

#include "catalogue/data/ColumnValue.h"
#include "catalogue/widgets/TextLengthLimit.h"

namespace catalogue::widgets {

BoundLineEdit::BoundLineEdit(QWidget* parent) : QLineEdit(parent) {}

void BoundLineEdit::display(const QVariant& value)
{
    setText(catalogue::data::ColumnValue::displayText(value));
}

void BoundLineEdit::setLengthLimit(int units)
{
    TextLengthLimit::limit(*this, units);
}

int BoundLineEdit::lengthLimit() const
{
    return TextLengthLimit::unitsOf(*this);
}

QVariant BoundLineEdit::held() const
{
    // A cleared box reports null, the same as a column without a value.
    return text().isEmpty() ? QVariant() : QVariant(text());
}

} // namespace catalogue::widgets
