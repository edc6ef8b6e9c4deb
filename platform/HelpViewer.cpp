/*
 * Wires a toolbar, a window title and shortcuts to one text browser. The constructor makes all the
 * connections, so showPage() only sets the source, and the browser's own signals then switch Back
 * and Forward and renew the title, for a followed link just as for a page set by the program. The
 * current page lives in the browser alone.
 */
#include "platform/HelpViewer.h"

#include <QAction>
#include <QFileInfo>
#include <QShortcut>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace platform {

HelpViewer::HelpViewer(QWidget* parent)
    : QWidget(parent, Qt::Window), m_browser(new QTextBrowser(this))
{
    setObjectName("HelpViewer");
    m_browser->setObjectName("HelpBrowser");
    m_browser->setOpenExternalLinks(true);

    auto* bar = new QToolBar(this);
    bar->setObjectName("HelpNavigation");
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_back = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), tr("&Back"));
    m_back->setObjectName("HelpBack");
    m_back->setShortcut(QKeySequence::Back);
    // Stays disabled until the browser reports, through backwardAvailable, a page to go back to.
    m_back->setEnabled(false);
    m_forward = bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), tr("&Forward"));
    m_forward->setObjectName("HelpForward");
    m_forward->setShortcut(QKeySequence::Forward);
    m_forward->setEnabled(false);
    connect(m_back, &QAction::triggered, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QAction::setEnabled);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_browser);
    resize(640, 520);
    connect(m_browser, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(m_browser->documentTitle()); });
    connect(new QShortcut(QKeySequence::Cancel, this), &QShortcut::activated, this,
            &HelpViewer::close);
}

bool HelpViewer::showPage(const QString& htmlFile)
{
    const QFileInfo info(htmlFile);
    // Tested before the browser is touched, so a failed call leaves the page already shown as it
    // was.
    if (!info.isFile() || !info.isReadable())
        return false;
    m_browser->setSearchPaths({info.absolutePath()});
    m_browser->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    // Comes before show(), so the window does not appear elsewhere first and then jump.
    placeOverOwner();
    show();
    raise();
    activateWindow();
    return true;
}

// A window of its own has no place of its own: without this it would open in
// the screen's corner, whatever window asked for help.
void HelpViewer::placeOverOwner()
{
    // Places the window once only; later calls leave it where the user has moved it.
    if (m_placed || !parentWidget())
        return;
    m_placed = true;
    QRect frame(QPoint(), size());
    // Uses window(), as a child widget's geometry is relative to its parent. A 640 by 520 frame
    // centred on (800, 500) starts at (481, 241).
    frame.moveCenter(parentWidget()->window()->geometry().center());
    move(frame.topLeft());
}

QString HelpViewer::currentPage() const
{
    return m_browser->source().toLocalFile();
}

QString HelpViewer::pageTitle() const
{
    return m_browser->documentTitle();
}

} // namespace platform
