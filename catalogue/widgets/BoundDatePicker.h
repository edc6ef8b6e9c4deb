#pragma once

#include "catalogue/widgets/BoundWidget.h"
#include "catalogue/widgets/DatePicker.h"

namespace catalogue::widgets {

// A date picker bound to a date column; an empty value shows an empty field.
class BoundDatePicker : public DatePicker, public BoundWidget
{
    Q_OBJECT

public:
    explicit BoundDatePicker(QWidget* parent = nullptr);

protected:
    void display(const QVariant& value) override;
    QVariant held() const override;
};

} // namespace catalogue::widgets
