#include "catalogue/widgets/BoundWidget.h"

namespace catalogue::widgets {

void BoundWidget::showValue(const QVariant& value)
{
    m_stored = value;
    display(value);
    m_heldWhenShown = held();
}

QVariant BoundWidget::value() const
{
    return isModified() ? held() : m_stored;
}

bool BoundWidget::isModified() const
{
    return held() != m_heldWhenShown;
}

} // namespace catalogue::widgets
