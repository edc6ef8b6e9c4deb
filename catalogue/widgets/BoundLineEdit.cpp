#include "catalogue/widgets/BoundLineEdit.h"

#include "catalogue/data/ColumnValue.h"

namespace catalogue::widgets {

BoundLineEdit::BoundLineEdit(QWidget* parent) : QLineEdit(parent) {}

void BoundLineEdit::display(const QVariant& value)
{
    setText(catalogue::data::ColumnValue::displayText(value));
}

QVariant BoundLineEdit::held() const
{
    return text().isEmpty() ? QVariant() : QVariant(text());
}

} // namespace catalogue::widgets
