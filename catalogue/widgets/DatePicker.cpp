#include "catalogue/widgets/DatePicker.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace catalogue::widgets {

namespace {

// The date that stands for "no date": while QDateEdit holds its minimum it
// shows the stand-in text, a blank.
const QDate NoDate(1752, 9, 14);

// The user's short date format with the whole year, so that no century is guessed.
QString fullYearShortFormat()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

bool isDigitKey(int key)
{
    return key >= Qt::Key_0 && key <= Qt::Key_9;
}

} // namespace

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent)
{
    setDisplayFormat(fullYearShortFormat());
    setMinimumDate(NoDate);
    setSpecialValueText(QStringLiteral(" "));
    setCalendarPopup(true);
    setDate(NoDate);
}

bool DatePicker::isEmpty() const
{
    return date() == NoDate;
}

QDate DatePicker::nullableDate() const
{
    return isEmpty() ? QDate() : date();
}

void DatePicker::setNullableDate(const QDate& value)
{
    setDate(value.isValid() && value > NoDate ? value : NoDate);
}

void DatePicker::clear()
{
    setDate(NoDate);
}

void DatePicker::stepBy(int steps)
{
    if (isEmpty())
        startFromToday();
    else
        QDateEdit::stepBy(steps);
}

QAbstractSpinBox::StepEnabled DatePicker::stepEnabled() const
{
    // Empty means "at the minimum", where QDateEdit would refuse to step down.
    return isEmpty() ? StepUpEnabled | StepDownEnabled : QDateEdit::stepEnabled();
}

void DatePicker::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
        clear();
        event->accept();
        return;
    }
    if (isEmpty() && isDigitKey(key))
        startFromToday();
    QDateEdit::keyPressEvent(event);
}

void DatePicker::mousePressEvent(QMouseEvent* event)
{
    // The calendar opens on the field's date; for an empty field that would be
    // the placeholder's year, so it starts from today instead.
    if (isEmpty() && isOnCalendarButton(event->position().toPoint()))
        startFromToday();
    QDateEdit::mousePressEvent(event);
}

bool DatePicker::isOnCalendarButton(const QPoint& position) const
{
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    return style()->hitTestComplexControl(QStyle::CC_ComboBox, &option, position, this) ==
           QStyle::SC_ComboBoxArrow;
}

void DatePicker::startFromToday()
{
    setDate(QDate::currentDate());
    setSelectedSection(sectionAt(0));
}

} // namespace catalogue::widgets
