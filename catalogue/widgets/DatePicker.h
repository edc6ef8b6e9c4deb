#pragma once

#include <QDateEdit>

namespace catalogue::widgets {

// A date field that can also hold no date. Empty, it shows nothing; Delete or
// Backspace empties it; typing a digit, stepping (arrow keys, wheel, the
// spin arrows) or opening the calendar of an empty field starts from today.
// The earliest date it can hold is the day after minimumDate(), which stands
// for "no date".
class DatePicker : public QDateEdit
{
    Q_OBJECT

public:
    explicit DatePicker(QWidget* parent = nullptr);

    bool isEmpty() const;
    // An invalid QDate when empty.
    QDate nullableDate() const;
    // An invalid or too early date empties the field.
    void setNullableDate(const QDate& date);
    void clear() override;
    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool isOnCalendarButton(const QPoint& position) const;
    void startFromToday();
};

} // namespace catalogue::widgets
