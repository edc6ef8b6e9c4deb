#pragma once

#include <QWidget>

class QToolButton;

namespace catalogue::main {

// A spinner: two small arrow buttons stacked in the control's rectangle. It
// keeps no value of its own; the owner steps its field on up() and down().
class UpDownButtons : public QWidget
{
    Q_OBJECT

public:
    explicit UpDownButtons(QWidget* parent = nullptr);

    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

signals:
    void up();
    void down();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* m_up;
    QToolButton* m_down;
};

} // namespace catalogue::main
