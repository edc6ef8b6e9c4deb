#pragma once

#include "catalogue/widgets/BoundWidget.h"

#include <QCheckBox>

namespace catalogue::widgets {

// A yes/no check box bound to a column, with three states: an empty value
// shows partially checked. A click switches between checked and unchecked
// only; the third state comes from the data.
class BoundCheckBox : public QCheckBox, public BoundWidget
{
    Q_OBJECT

public:
    explicit BoundCheckBox(QWidget* parent = nullptr);

protected:
    void display(const QVariant& value) override;
    QVariant held() const override;
    void nextCheckState() override;
};

} // namespace catalogue::widgets
