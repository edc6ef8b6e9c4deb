#include "catalogue/widgets/BoundCheckBox.h"

namespace catalogue::widgets {

BoundCheckBox::BoundCheckBox(QWidget* parent) : QCheckBox(parent)
{
    setTristate(true);
}

void BoundCheckBox::display(const QVariant& value)
{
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

void BoundCheckBox::nextCheckState()
{
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

} // namespace catalogue::widgets
