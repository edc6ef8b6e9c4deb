/*
 * Keeps a column's value as display text in a plain member and reports empty text as a null
 * variant.
 */
#include "catalogue/widgets/BoundText.h"

#include "catalogue/data/ColumnValue.h"

namespace catalogue::widgets {

BoundText::BoundText(QObject* parent) : QObject(parent) {}

void BoundText::display(const QVariant& value)
{
    m_text = catalogue::data::ColumnValue::displayText(value);
}

QVariant BoundText::held() const
{
    return m_text.isEmpty() ? QVariant() : QVariant(m_text);
}

} // namespace catalogue::widgets
