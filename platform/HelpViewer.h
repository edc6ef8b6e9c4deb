#pragma once

#include <QString>
#include <QWidget>

class QAction;
class QTextBrowser;

namespace platform {

// The program's help window: HTML help pages shown in a text browser, with
// Back and Forward through the pages followed. Links to web addresses open in
// the desktop's browser. It first opens centred over the window it belongs
// to, and Escape closes it.
class HelpViewer : public QWidget
{
    Q_OBJECT

public:
    explicit HelpViewer(QWidget* parent = nullptr);

    // Shows the page (normally the contents page) and raises the window.
    // Returns false, showing nothing, when the file cannot be read.
    bool showPage(const QString& htmlFile);
    QString currentPage() const;
    QString pageTitle() const;

    QAction* backAction() const { return m_back; }
    QAction* forwardAction() const { return m_forward; }

private:
    void placeOverOwner();

    QTextBrowser* m_browser;
    QAction* m_back;
    QAction* m_forward;
    bool m_placed = false;
};

} // namespace platform
