#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace platform {

// The program's help window: HTML help pages shown in a text browser with
// back/forward through the links. Links to web addresses open in the
// desktop's browser.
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

private:
    QTextBrowser* m_browser;
};

} // namespace platform
