#pragma once

#include <QAbstractScrollArea>
#include <QImage>

namespace catalogue::reports {

class ReportDocument;

// Shows one page of a filled report as a sheet of paper on a grey desk, at a
// zoom: the whole page in the window, the page's width across the window, or
// its real size on the screen. Only the page shown is drawn, into one image
// that is drawn anew when the page or the zoom changes, so paging through
// thousands of pages takes no more memory than the first.
class ReportPageView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    enum class Zoom { WholePage, PageWidth, ActualSize };

    explicit ReportPageView(QWidget* parent = nullptr);

    // The report to show, or nullptr; the view does not own it.
    void setDocument(const ReportDocument* document);
    void setPage(int index);
    int page() const { return m_page; }
    void setZoom(Zoom zoom);
    Zoom zoom() const { return m_zoom; }
    // Screen pixels per twip at the present zoom and window size.
    double scale() const;
    // The sheet's place in the viewport, in pixels.
    QRect sheetRect() const;
    // Forgets the drawn page, after the document was laid out anew.
    void documentChanged();

signals:
    // A page could not be drawn: the message says why.
    void pageFailed(const QString& message);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QSize contentSize() const;
    void updateScrollBars();
    bool renderPage();

    const ReportDocument* m_document = nullptr;
    int m_page = 0;
    Zoom m_zoom = Zoom::WholePage;
    QImage m_image;
    int m_imagePage = -1;
};

} // namespace catalogue::reports
