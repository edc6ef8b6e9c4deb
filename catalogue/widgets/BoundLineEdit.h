#pragma once

#include "catalogue/widgets/BoundWidget.h"

#include <QLineEdit>

namespace catalogue::widgets {

// A one-line text box bound to a column, with an optional length limit in
// UTF-16 units that never cuts a character in half (TextLengthLimit). Numbers,
// money and dates show as text and are converted back by the data source when
// it saves.
class BoundLineEdit : public QLineEdit, public BoundWidget
{
    Q_OBJECT

public:
    explicit BoundLineEdit(QWidget* parent = nullptr);

    // Changed since the value was shown, by the user or by the program
    // (QLineEdit's own flag counts the user's edits only).
    using BoundWidget::isModified;

    // 0 means no limit.
    void setLengthLimit(int units);
    int lengthLimit() const;

protected:
    void display(const QVariant& value) override;
    QVariant held() const override;
};

} // namespace catalogue::widgets
