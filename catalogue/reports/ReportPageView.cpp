/*
 * Shows one page of a document in a scrollable viewport and keeps its drawn image between paint
 * events. The setters only change state and request an update; drawing waits for paintEvent, which
 * calls renderPage. Zoom and viewport size give the scale, the scale gives the content size, and
 * from that follow the scroll ranges and the sheet's place. The document is borrowed and must stay
 * alive while it is set.
 */
#include "catalogue/reports/ReportPageView.h"

#include "catalogue/reports/ReportDocument.h"
#include "catalogue/reports/ReportPainter.h"
#include "platform/Twips.h"

#include <algorithm>
#include <exception>
#include <QPainter>
#include <QScrollBar>

namespace catalogue::reports {

namespace {

// The desk shown around the sheet, in pixels.
constexpr int kDeskMargin = 12;
constexpr int kShadow = 3;

} // namespace

ReportPageView::ReportPageView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("ReportPage"));
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
}

void ReportPageView::setDocument(const ReportDocument* document)
{
    m_document = document;
    m_page = 0;
    documentChanged();
}

// Must be called when the document behind the pointer changes: page number and image size may stay
// the same, and the old image would then pass as current. The page shown is kept where the new
// page count allows; that count is at least 1, so the clamp's bounds are in order.
void ReportPageView::documentChanged()
{
    m_image = QImage();
    m_imagePage = -1;
    if (m_document)
        m_page = std::clamp(m_page, 0, m_document->pageCount() - 1);
    updateScrollBars();
    viewport()->update();
}

void ReportPageView::setPage(int index)
{
    if (!m_document)
        return;
    index = std::clamp(index, 0, m_document->pageCount() - 1);
    if (index == m_page)
        return;
    m_page = index;
    // A new page starts at its top. The image need not be dropped here, as renderPage compares
    // m_imagePage.
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

void ReportPageView::setZoom(Zoom zoom)
{
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    m_image = QImage();
    updateScrollBars();
    viewport()->update();
}

double ReportPageView::scale() const
{
    if (!m_document)
        return 1.0;
    const QSize sheet = m_document->sheet();
    const double actual = 1.0 / platform::Twips::perPixelX();
    const QSize room = viewport()->size() - QSize(2 * kDeskMargin, 2 * kDeskMargin);
    switch (m_zoom) {
    case Zoom::WholePage:
        // A sheet of 12240 by 15840 twips in a viewport of 816 by 816 pixels has 792 by 792 left
        // inside the desk. The smaller of 0.0647 and 0.05 wins, giving 612 by 792 pixels. The
        // floor keeps the scale positive when the window is smaller than the desk.
        return std::max(0.001, std::min(double(room.width()) / sheet.width(),
                                        double(room.height()) / sheet.height()));
    case Zoom::PageWidth:
        // Leaves room for the vertical scroll bar the height will need.
        return std::max(0.001, double(room.width() - verticalScrollBar()->sizeHint().width()) /
                                   sheet.width());
    case Zoom::ActualSize:
        break;
    }
    return actual;
}

QSize ReportPageView::contentSize() const
{
    if (!m_document)
        return {};
    const QSize sheet = m_document->sheet();
    const double s = scale();
    return {qRound(sheet.width() * s) + 2 * kDeskMargin,
            qRound(sheet.height() * s) + 2 * kDeskMargin};
}

QRect ReportPageView::sheetRect() const
{
    const QSize content = contentSize();
    const QSize room = viewport()->size();
    // Centred while the sheet is smaller than the window, scrolled otherwise.
    const int x = content.width() < room.width() ? (room.width() - content.width()) / 2
                                                 : -horizontalScrollBar()->value();
    const int y = content.height() < room.height() ? (room.height() - content.height()) / 2
                                                   : -verticalScrollBar()->value();
    // In the example of scale(), the content is 636 wide, so x is (816 - 636) / 2 = 90 and the
    // sheet starts at 102.
    return {x + kDeskMargin, y + kDeskMargin, content.width() - 2 * kDeskMargin,
            content.height() - 2 * kDeskMargin};
}

void ReportPageView::updateScrollBars()
{
    const QSize content = contentSize();
    const QSize room = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - room.width()));
    horizontalScrollBar()->setPageStep(room.width());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setRange(0, std::max(0, content.height() - room.height()));
    verticalScrollBar()->setPageStep(room.height());
    verticalScrollBar()->setSingleStep(20);
}

bool ReportPageView::renderPage()
{
    const QRect sheet = sheetRect();
    const qreal ratio = devicePixelRatioF();
    // The size is compared in device pixels, so a new zoom, window size or screen ratio redraws
    // the page when it alters the sheet, while scrolling reuses the image.
    if (m_imagePage == m_page && m_image.size() == sheet.size() * ratio)
        return true;
    m_image = QImage(sheet.size() * ratio, QImage::Format_RGB32);
    m_image.setDevicePixelRatio(ratio);
    m_image.fill(Qt::white);
    m_imagePage = m_page;
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The image carries the device ratio, so the painter works in logical pixels here. Scaling
    // turns them into twips, and the origin then moves to the body's corner, which paintPage takes
    // as its 0, 0.
    const double s = double(sheet.width()) / m_document->sheet().width();
    painter.scale(s, s);
    painter.translate(m_document->body().topLeft());
    try {
        ReportPainter(QLocale()).paintPage(painter, *m_document, m_page);
    } catch (const std::exception& error) {
        // The painter must let go of the image before it is replaced. With m_imagePage reset, the
        // next paint event tries the page again.
        painter.end();
        m_image = QImage();
        m_imagePage = -1;
        emit pageFailed(QString::fromUtf8(error.what()));
        return false;
    }
    return true;
}

void ReportPageView::paintEvent(QPaintEvent*)
{
    if (!m_document || !renderPage())
        return;
    QPainter painter(viewport());
    const QRect sheet = sheetRect();
    painter.fillRect(sheet.translated(kShadow, kShadow), palette().shadow());
    painter.drawImage(sheet.topLeft(), m_image);
}

void ReportPageView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Whole page and page width follow the viewport, so the content size and the ranges change
    // with it.
    updateScrollBars();
}

// The distances are not needed, because sheetRect reads the bars' positions when the viewport is
// painted.
void ReportPageView::scrollContentsBy(int, int)
{
    viewport()->update();
}

} // namespace catalogue::reports
