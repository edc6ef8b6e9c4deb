#pragma once

#include <QColor>
#include <QWidget>

namespace catalogue::dialogs {

// A line drawn across its whole width in one colour, as thick as the widget
// is high: half of an etched separator.
class HorizontalLine : public QWidget
{
    Q_OBJECT

public:
    HorizontalLine(const QColor& colour, QWidget* parent = nullptr);

    QColor colour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour;
};

} // namespace catalogue::dialogs
