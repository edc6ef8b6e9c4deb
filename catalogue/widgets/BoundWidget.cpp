/*
 * Detects changes by comparing what the widget holds now with a snapshot, not by listening for
 * signals, so an edit that is undone counts as unmodified again.
 */
#include "catalogue/widgets/BoundWidget.h"

#include <QWidget>

namespace catalogue::widgets {

void BoundWidget::showValue(const QVariant& value)
{
    m_stored = value;
    display(value);
    // Must follow display(), because the widget may hold the value in another form than the stored
    // one.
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

QString BoundWidget::caption() const
{
    const auto* widget = dynamic_cast<const QWidget*>(this);
    if (!widget)
        return {};
    QString name = widget->accessibleName().trimmed();
    if (name.endsWith(u':'))
        name.chop(1);
    return name.trimmed();
}

} // namespace catalogue::widgets
