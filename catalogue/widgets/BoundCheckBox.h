#pragma once

#include "catalogue/widgets/BoundWidget.h"

#include <QCheckBox>

namespace catalogue::widgets {

// A yes/no check box bound to a column, with three states: an empty value
// shows partially checked. A click switches between checked and unchecked
// only; the third state comes from the data.
//
// toggledByUser() follows every change of state but those of showing a
// stored value: a click, the space bar and a screen reader's toggle alike.
class BoundCheckBox : public QCheckBox, public BoundWidget
{
    Q_OBJECT

public:
    explicit BoundCheckBox(QWidget* parent = nullptr);

signals:
    void toggledByUser();

protected:
    void display(const QVariant& value) override;
    QVariant held() const override;
    void nextCheckState() override;

private:
    bool m_showingStoredValue = false;
};

} // namespace catalogue::widgets
