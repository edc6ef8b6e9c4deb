#pragma once

#include <QWidget>

namespace designer {

// A clear pane over one instance on the design surface. It takes the mouse
// away from the live control, as a designer does: a click selects the
// instance, a double click opens its property pages. The selected instance
// is framed.
class InstanceOverlay : public QWidget
{
    Q_OBJECT

public:
    InstanceOverlay(QWidget& instance, QWidget& surface);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

signals:
    void clicked();
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_selected = false;
};

} // namespace designer
