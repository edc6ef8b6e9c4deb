#pragma once

#include <functional>
#include <QDialog>

class QLabel;

namespace lanebar {

// frmAbout, the control's about box: its artwork on white with the control's
// name and version, without a title bar. A click anywhere or Enter closes it.
class FrmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit FrmAbout(QWidget* parent);

    // Tests act on the box once it is up instead of looking for it: every box
    // shown calls the handler from its own event loop, until the handler is
    // set back to nothing.
    static void setShownHandlerForTests(std::function<void(FrmAbout&)> handler);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* m_lblTitle;
    QLabel* m_lblVersion;
    QImage m_artwork;
};

} // namespace lanebar
