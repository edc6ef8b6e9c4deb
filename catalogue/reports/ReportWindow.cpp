/*
 * Shows one report in a stack of two faces, the page view and a problem text, under a toolbar and
 * above a status line. m_document decides which commands work: showReport() fills it,
 * showProblem() empties it, and both end in updateControls(), which sets the buttons and the page
 * number from it. Paging goes through showPage(). Printing and export run under withProgress(),
 * which holds its own share of the document and puts failures in the status line.
 */
#include "catalogue/reports/ReportWindow.h"

#include "catalogue/reports/ReportDialogs.h"
#include "catalogue/reports/ReportDocument.h"
#include "catalogue/reports/ReportLayout.h"
#include "catalogue/reports/ReportOutput.h"
#include "platform/Twips.h"

#include <exception>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPrinter>
#include <QProgressDialog>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace catalogue::reports {

namespace {

// The window's first size: a landscape sheet, whole, at a readable size.
const QSize kFirstSizeTwips(12000, 10500);

QString messageOf(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

} // namespace

// Keeps a reference to `layout`, which must therefore outlive the window. The toolbar has to be
// made before updateControls() runs, as that sets the state of the toolbar's actions; with no
// document yet, they start disabled.
ReportWindow::ReportWindow(const ReportLayout& layout, QWidget* parent)
    : QWidget(parent, Qt::Window), m_layout(layout)
{
    setObjectName(layout.name);

    m_pageView = new ReportPageView(this);
    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("ReportProblem"));
    m_problem->setWordWrap(true);
    m_problem->setAlignment(Qt::AlignCenter);
    m_problem->setMargin(24);
    m_problem->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_stack = new QStackedWidget(this);
    m_stack->addWidget(m_pageView);
    m_stack->addWidget(m_problem);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("ReportStatus"));
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(createToolbar());
    column->addWidget(m_stack, 1);
    column->addWidget(m_status);

    // Drawn after the page event is over: the window changes what it shows.
    connect(
        m_pageView, &ReportPageView::pageFailed, this,
        [this](const QString& problem) { showProblem(windowTitle(), problem); },
        Qt::QueuedConnection);
    // 12000 by 10500 twips are about 8.3 by 7.3 inches.
    resize(platform::Twips::toPixels(kFirstSizeTwips));
    updateControls();
}

ReportWindow::~ReportWindow() = default;

QWidget* ReportWindow::createToolbar()
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ReportToolbar"));
    const auto action = [this, bar](const QString& text, QStyle::StandardPixmap icon,
                                    const QKeySequence& key, auto slot) {
        QAction* result = bar->addAction(style()->standardIcon(icon), text);
        result->setShortcut(key);
        result->setToolTip(
            QStringLiteral("%1 (%2)").arg(text, key.toString(QKeySequence::NativeText)));
        connect(result, &QAction::triggered, this, slot);
        return result;
    };
    m_first = action(QStringLiteral("First Page"), QStyle::SP_MediaSkipBackward,
                     QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { firstPage(); });
    m_previous = action(QStringLiteral("Previous Page"), QStyle::SP_MediaSeekBackward,
                        QKeySequence(Qt::Key_PageUp), [this] { previousPage(); });

    m_pageNumber = new QSpinBox(bar);
    m_pageNumber->setObjectName(QStringLiteral("PageNumber"));
    m_pageNumber->setAccessibleName(QStringLiteral("Page"));
    m_pageNumber->setPrefix(QStringLiteral("Page "));
    // With tracking on, typing 12 would go to page 1 on the way to page 12.
    m_pageNumber->setKeyboardTracking(false);
    // The box counts from 1 and showPage() from 0, so "Page 3" shows index 2.
    connect(m_pageNumber, &QSpinBox::valueChanged, this,
            [this](int number) { showPage(number - 1); });
    bar->addWidget(m_pageNumber);

    m_next = action(QStringLiteral("Next Page"), QStyle::SP_MediaSeekForward,
                    QKeySequence(Qt::Key_PageDown), [this] { nextPage(); });
    m_last = action(QStringLiteral("Last Page"), QStyle::SP_MediaSkipForward,
                    QKeySequence(Qt::CTRL | Qt::Key_End), [this] { lastPage(); });
    bar->addSeparator();

    m_zoom = new QComboBox(bar);
    m_zoom->setObjectName(QStringLiteral("Zoom"));
    m_zoom->setAccessibleName(QStringLiteral("Zoom"));
    m_zoom->addItem(QStringLiteral("Whole Page"), int(ReportPageView::Zoom::WholePage));
    m_zoom->addItem(QStringLiteral("Page Width"), int(ReportPageView::Zoom::PageWidth));
    m_zoom->addItem(QStringLiteral("100 %"), int(ReportPageView::Zoom::ActualSize));
    // The activated signal comes only from a choice by the user, so setZoom() can move the box
    // itself without being called again.
    connect(m_zoom, &QComboBox::activated, this,
            [this](int index) { setZoom(ReportPageView::Zoom(m_zoom->itemData(index).toInt())); });
    bar->addWidget(m_zoom);
    bar->addSeparator();

    // The paging buttons show their pictures (their names are their tooltips);
    // the two commands say what they do.
    const auto command = [this, bar](const QString& text, const char* themeIcon,
                                     const QKeySequence& key, void (ReportWindow::*slot)()) {
        QAction* result = bar->addAction(QIcon::fromTheme(QLatin1String(themeIcon)), text);
        result->setShortcut(key);
        connect(result, &QAction::triggered, this, slot);
        // The toolbar makes the button when the action is added, so its style can be set only
        // afterwards.
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(result)))
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        return result;
    };
    m_print = command(QStringLiteral("Print…"), "document-print", QKeySequence::Print,
                      &ReportWindow::print);
    m_print->setObjectName(QStringLiteral("Print"));
    m_export = command(QStringLiteral("Export PDF…"), "document-export",
                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), &ReportWindow::exportPdf);
    m_export->setObjectName(QStringLiteral("ExportPdf"));
    return bar;
}

// The window makes its own copy under a new shared pointer; an output still running keeps the
// earlier document through its own share.
void ReportWindow::showReport(const ReportDocument& document, const QString& title)
{
    m_document = std::make_shared<ReportDocument>(document);
    setWindowTitle(title);
    // The view gets a plain pointer, so it must be told each time m_document changes.
    m_pageView->setDocument(m_document.get());
    m_stack->setCurrentWidget(m_pageView);
    m_problem->clear();
    m_status->clear();
    updateControls();
}

// Also reached from the page view's pageFailed signal, so a report already on show can give way to
// the problem text. Dropping m_document brings the page count to 0 and disables printing and
// export until showReport() is called again.
void ReportWindow::showProblem(const QString& title, const QString& problem)
{
    m_document.reset();
    m_pageView->setDocument(nullptr);
    setWindowTitle(title);
    m_problem->setText(QStringLiteral("The report could not be made.\n\n%1\n\nPrint the report "
                                      "again from the File menu once this is put right.")
                           .arg(problem));
    m_stack->setCurrentWidget(m_problem);
    updateControls();
}

// 0 means either the first page or no report; document() tells the two apart.
int ReportWindow::currentPage() const
{
    return m_document ? m_pageView->page() : 0;
}

int ReportWindow::pageCount() const
{
    return m_document ? m_document->pageCount() : 0;
}

QString ReportWindow::problemText() const
{
    return m_problem->text();
}

QString ReportWindow::statusText() const
{
    return m_status->text();
}

// The controls are updated after the view has moved, because updateControls() reads the page back
// from the view and not from `index`.
void ReportWindow::showPage(int index)
{
    m_pageView->setPage(index);
    updateControls();
}

void ReportWindow::setZoom(ReportPageView::Zoom zoom)
{
    m_pageView->setZoom(zoom);
    // Finds the entry by the zoom value stored as its data, so the box also follows a zoom set
    // from code.
    m_zoom->setCurrentIndex(m_zoom->findData(int(zoom)));
}

// With 3 pages and index 2 shown, 2 < 3 - 1 is false, so Next and Last go off while the box reads
// "Page 3 of 3". Without a report the box is held at 0 by a range of 0 to 0.
void ReportWindow::updateControls()
{
    const bool shown = m_document != nullptr;
    const int page = currentPage();
    const int count = pageCount();
    m_first->setEnabled(shown && page > 0);
    m_previous->setEnabled(shown && page > 0);
    m_next->setEnabled(shown && page < count - 1);
    m_last->setEnabled(shown && page < count - 1);
    m_print->setEnabled(shown);
    m_export->setEnabled(shown);
    m_zoom->setEnabled(shown);
    m_pageNumber->setEnabled(shown);
    // A changed value would emit valueChanged, which calls showPage() and through it this method
    // again.
    const QSignalBlocker quiet(m_pageNumber);
    // The range comes before the value, as setValue() clamps to the range in force.
    m_pageNumber->setRange(shown ? 1 : 0, count);
    m_pageNumber->setSuffix(QStringLiteral(" of %1").arg(count));
    m_pageNumber->setValue(shown ? page + 1 : 0);
}

void ReportWindow::reportStatus(const QString& text)
{
    m_status->setText(text);
}

// Runs `output` on the calling thread and returns when it ends. A std::exception it throws ends as
// text in the status line, and the pages stay on show.
template <typename Output> void ReportWindow::withProgress(const QString& label, Output output)
{
    // Held here, so that a report shown meanwhile leaves this one whole.
    const std::shared_ptr<ReportDocument> document = m_document;
    QProgressDialog progress(label, QStringLiteral("Cancel"), 0, document->pageCount(), this);
    progress.setWindowTitle(QStringLiteral("Reelhaus Movies"));
    progress.setWindowModality(Qt::WindowModal);
    // Output expected to take less than half a second shows no dialog.
    progress.setMinimumDuration(500);
    // The total may differ from the page count given above, so the maximum is set at each call. On
    // a modal dialog setValue() also handles pending events: this lets a click on Cancel arrive
    // before wasCanceled() is asked, and it is also how another report can be shown during the
    // run. Returning false asks the output to stop.
    const ReportOutput::Progress tell = [&progress](int done, int total) {
        progress.setMaximum(total);
        progress.setValue(done);
        return !progress.wasCanceled();
    };
    try {
        output(*document, tell);
    } catch (const std::exception& error) {
        reportStatus(messageOf(error));
    }
}

void ReportWindow::print()
{
    if (!m_document)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    // Set before the dialog opens, so that it starts from the report's own paper and orientation.
    printer.setPageLayout(m_document->pageLayout());
    if (!ReportDialogs::choosePrinter(this, printer, pageCount()))
        return;
    withProgress(QStringLiteral("Printing…"),
                 [&](const ReportDocument& document, const ReportOutput::Progress& tell) {
                     // A cancelled run comes back as false and gets its own message; a failure is
                     // thrown and left to withProgress().
                     const bool printed = ReportOutput::print(document, printer, QLocale(), tell);
                     reportStatus(printed ? QStringLiteral("The report went to the printer.")
                                          : QStringLiteral("Printing was cancelled."));
                 });
}

void ReportWindow::exportPdf()
{
    if (!m_document)
        return;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Suggests the window's title as the file name, in the user's documents folder.
    const QString file = ReportDialogs::choosePdfFile(
        this, QDir(folder).filePath(windowTitle() + QStringLiteral(".pdf")));
    // No file was chosen: the status line keeps its earlier text.
    if (file.isEmpty())
        return;
    withProgress(QStringLiteral("Writing the PDF file…"), [&](const ReportDocument& document,
                                                              const ReportOutput::Progress& tell) {
        const bool written = ReportOutput::writePdf(document, file, windowTitle(), QLocale(), tell);
        // Both texts go in with one arg() call, so a "%2" inside the file name is not taken for
        // the place of the page count.
        reportStatus(written ? QStringLiteral("The report was saved as \"%1\" (%2 pages).")
                                   .arg(QDir::toNativeSeparators(file),
                                        QLocale().toString(document.pageCount()))
                             : QStringLiteral("The PDF file was not written: export was "
                                              "cancelled."));
    });
}

} // namespace catalogue::reports
