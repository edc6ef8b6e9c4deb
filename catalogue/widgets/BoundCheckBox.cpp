/*
 * Turns a yes/no value that may be empty into a check state and back, with a flag that tells
 * stored values from toggles.
 */
#include "catalogue/widgets/BoundCheckBox.h"

#include <QScopedValueRollback>

namespace catalogue::widgets {

BoundCheckBox::BoundCheckBox(QWidget* parent) : QCheckBox(parent)
{
    setTristate(true);
    connect(this, &QCheckBox::stateChanged, this, [this] {
        if (!m_showingStoredValue)
            emit toggledByUser();
    });
}

void BoundCheckBox::display(const QVariant& value)
{
    // stateChanged is emitted inside setCheckState(), so the flag must be up before it; the
    // rollback restores it on return.
    const QScopedValueRollback showing(m_showingStoredValue, true);
    if (value.isNull())
        setCheckState(Qt::PartiallyChecked);
    else
        setCheckState(value.toBool() ? Qt::Checked : Qt::Unchecked);
}

QVariant BoundCheckBox::held() const
{
    switch (checkState()) {
    case Qt::Checked:
        return true;
    case Qt::Unchecked:
        return false;
    case Qt::PartiallyChecked:
        break;
    }
    return {};
}

// A partially checked box becomes checked at the first click.
void BoundCheckBox::nextCheckState()
{
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

} // namespace catalogue::widgets
