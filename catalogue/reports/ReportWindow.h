#pragma once

#include "catalogue/reports/ReportPageView.h"

#include <memory>
#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QSpinBox;
class QStackedWidget;

namespace catalogue::reports {

class ReportDocument;
struct ReportLayout;

// The window of one report: its pages, one at a time, with paging, zoom,
// printing and export to PDF. It is not modal; the program's other windows
// stay usable while it is open.
//
// When the report could not be made (the catalogue cannot be opened, the
// query fails, a page cannot be read) the window says so in place of the
// pages, and printing and export wait for a report that can be made.
class ReportWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ReportWindow(const ReportLayout& layout, QWidget* parent = nullptr);
    ~ReportWindow() override;

    // Shows the pages of `document` from the first, with the window titled
    // `title`.
    void showReport(const ReportDocument& document, const QString& title);
    // Shows why the report titled `title` could not be made.
    void showProblem(const QString& title, const QString& problem);

    const ReportLayout& layout() const { return m_layout; }
    const ReportDocument* document() const { return m_document.get(); }
    ReportPageView& pageView() const { return *m_pageView; }
    // The page shown, from 0, and the number of pages; 0 without a report.
    int currentPage() const;
    int pageCount() const;
    // The text of the window's problem or of the last thing it reported.
    QString problemText() const;
    QString statusText() const;

    void showPage(int index);
    void firstPage() { showPage(0); }
    void previousPage() { showPage(currentPage() - 1); }
    void nextPage() { showPage(currentPage() + 1); }
    void lastPage() { showPage(pageCount() - 1); }
    void setZoom(ReportPageView::Zoom zoom);

    // "Print…": the system's print dialog, then the pages it names.
    void print();
    // "Export PDF…": a file chooser, then the whole report into that file.
    void exportPdf();

private:
    QWidget* createToolbar();
    void updateControls();
    void reportStatus(const QString& text);
    // Runs long output behind a progress dialog the user may cancel.
    template <typename Output> void withProgress(const QString& label, Output output);

    const ReportLayout& m_layout;
    // Shared with a print run or export in progress, which a new report
    // shown meanwhile must not pull from under it.
    std::shared_ptr<ReportDocument> m_document;
    QStackedWidget* m_stack = nullptr;
    ReportPageView* m_pageView = nullptr;
    QLabel* m_problem = nullptr;
    QLabel* m_status = nullptr;
    QAction* m_first = nullptr;
    QAction* m_previous = nullptr;
    QAction* m_next = nullptr;
    QAction* m_last = nullptr;
    QSpinBox* m_pageNumber = nullptr;
    QComboBox* m_zoom = nullptr;
    QAction* m_print = nullptr;
    QAction* m_export = nullptr;
};

} // namespace catalogue::reports
