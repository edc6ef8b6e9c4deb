/*
 * Draws one page of a document in twips, with the origin at the top-left corner of the body; the
 * caller sets the scale. paintPage stacks the sections downwards, and paintSection draws each
 * one's lines and then its texts. Texts are first measured and placed as a group, since a long
 * left-aligned text may run past its box up to its neighbour. Fonts and their metrics are kept
 * between sections and pages, so one painter should serve a whole output run.
 */
#include "catalogue/reports/ReportPainter.h"

#include "catalogue/reports/FieldFormat.h"
#include "catalogue/reports/ReportDocument.h"
#include "catalogue/reports/ReportPaper.h"
#include "catalogue/reports/ReportQuery.h"
#include "platform/ClassicFonts.h"

#include <algorithm>
#include <QFontMetricsF>
#include <QPainter>

namespace catalogue::reports {

ReportPainter::ReportPainter(const QLocale& locale) : m_locale(locale) {}

// With 20 twips to the point, 8.25 points become a pixel size of 165.
QFont ReportPainter::font(const ReportFont& font)
{
    platform::ClassicFonts::install();
    QFont result(font.family);
    result.setStyleHint(QFont::SansSerif);
    // Sizes in twips, the painter's unit; unhinted, so that text takes the
    // same room on the screen as on paper.
    result.setPixelSize(qRound(font.pointSize * ReportPaper::TwipsPerPoint));
    result.setHintingPreference(QFont::PreferNoHinting);
    result.setBold(font.bold);
    result.setItalic(font.italic);
    return result;
}

// Entries are found by the address of the layout's font, not by its content, so the layout must
// outlive the painter and its fonts must not be changed in place. Each entry is held by a shared
// pointer, so a reference to it stays valid while further fonts are added.
const ReportPainter::FontInUse& ReportPainter::fontInUse(const ReportFont& font)
{
    auto found = m_fonts.find(&font);
    if (found == m_fonts.end()) {
        const QFont drawn = ReportPainter::font(font);
        const QFontMetricsF metrics(drawn);
        found = m_fonts.insert(&font, std::make_shared<const FontInUse>(FontInUse{
                                          drawn, metrics, metrics.horizontalAdvance(u' ')}));
    }
    return **found;
}

void ReportPainter::paintPage(QPainter& painter, const ReportDocument& document, int index)
{
    const ReportLayout& layout = document.layout();
    const ReportPageContent content = document.page(index);
    // roomFor takes this as the right limit, so it must be set before a section is painted.
    m_reportWidth = layout.width;
    // On the first page of the movie list the report header stands at 0, the page header at 900
    // and the rows at 1170, 1425 and so on.
    int top = 0;
    if (content.reportHeader) {
        paintSection(painter, layout.section(SectionKind::ReportHeader), top);
        top += layout.height(SectionKind::ReportHeader);
    }
    paintSection(painter, layout.section(SectionKind::PageHeader), top);
    top += layout.height(SectionKind::PageHeader);
    const ReportSection& detail = layout.section(SectionKind::Detail);
    for (int row = content.firstRow; row < content.firstRow + content.rowCount; ++row) {
        paintSection(painter, detail, top, &document.rows(), row);
        top += detail.height;
    }
    if (content.reportFooter)
        paintSection(painter, layout.section(SectionKind::ReportFooter), top);
    const ReportSection& pageFooter = layout.section(SectionKind::PageFooter);
    // Measured up from the bottom of the body, wherever the rows ended.
    paintSection(painter, pageFooter, document.body().height() - pageFooter.height);
}

void ReportPainter::paintSection(QPainter& painter, const ReportSection& section, int top,
                                 const ReportQuery* rows, int row)
{
    for (const ReportControl& control : section.controls) {
        if (control.kind != ControlKind::Line)
            continue;
        const QRect place = control.place.translated(0, top);
        // A hairline: the thinnest line the device draws.
        painter.setPen(QPen(Qt::black, 0));
        // The end is left + width because QRect::right() is one unit less.
        painter.drawLine(place.left(), place.top(), place.left() + place.width(), place.top());
    }
    // The whole band is placed before its first text is drawn, because roomFor needs to know where
    // the neighbours' text begins.
    const QList<PlacedText> line = placeTexts(section, top, rows, row);
    for (const PlacedText& text : line)
        paintText(painter, text, roomFor(text, line));
}

QList<ReportPainter::PlacedText> ReportPainter::placeTexts(const ReportSection& section, int top,
                                                           const ReportQuery* rows, int row)
{
    QList<PlacedText> line;
    for (const ReportControl& control : section.controls) {
        QString text;
        if (control.kind == ControlKind::Label)
            text = control.text;
        else if (control.kind == ControlKind::Field && rows)
            text = FieldFormat::apply(rows->value(row, control.text), control.format, m_locale);
        // An empty text is left out of the line, so a text to its left may run across its box.
        if (text.isEmpty())
            continue;
        const FontInUse& font = fontInUse(control.font);
        const QRect box = control.place.translated(0, top);
        const double width = font.metrics.horizontalAdvance(text);
        // Where the text itself begins, as opposed to its box: 264 twips centred in a box of 864
        // start 300 in. Text wider than its box starts at the box's left edge.
        double inkLeft = box.left();
        if (control.alignment & Qt::AlignHCenter)
            inkLeft += std::max(0.0, (box.width() - width) / 2);
        else if (control.alignment & Qt::AlignRight)
            inkLeft += std::max(0.0, box.width() - width);
        line.append({&control, &font, box, text, width, inkLeft});
    }
    return line;
}

// Only left-aligned text that is too wide gets more than its box. Take a box at 144, 2880 wide, a
// next text beginning at 3468 and a blank of 46: the limit is 3468 - 46 - 144 = 3278. A text of
// 3100 is then shown whole, and one of 4000 is cut to 3278.
double ReportPainter::roomFor(const PlacedText& text, const QList<PlacedText>& line) const
{
    const double box = text.box.width();
    if (text.width <= box || !(text.control->alignment & Qt::AlignLeft))
        return box;
    const double blank = text.font->blank;
    // The added blank cancels the one subtracted below, so the last text may reach the report's
    // right edge.
    double nextText = m_reportWidth + blank;
    for (const PlacedText& other : line) {
        const bool sameLine =
            other.box.top() < text.box.bottom() && text.box.top() < other.box.bottom();
        // The strict comparison also leaves out the text itself, whose own start equals its box's
        // left edge.
        if (sameLine && other.inkLeft > text.box.left())
            nextText = std::min(nextText, other.inkLeft);
    }
    return std::max(box, std::min(text.width, nextText - blank - text.box.left()));
}

void ReportPainter::paintText(QPainter& painter, const PlacedText& text, double room)
{
    const QFontMetricsF& metrics = text.font->metrics;
    QString shown = text.text;
    double width = text.width;
    if (width > room) {
        // The shortened text is measured again, since the alignment below depends on the width
        // really drawn.
        shown = metrics.elidedText(text.text, Qt::ElideRight, room);
        width = metrics.horizontalAdvance(shown);
    }
    // Drawn at its baseline, without the layout engine a text rectangle
    // would need: a report draws many thousands of short texts.
    double x = text.box.left();
    if (text.control->alignment & Qt::AlignHCenter)
        x += (room - width) / 2;
    else if (text.control->alignment & Qt::AlignRight)
        x += room - width;
    painter.setFont(text.font->font);
    painter.setPen(Qt::black);
    // Drawing at a point takes the baseline, so the ascent is added to bring the top of the text
    // to the top of its box.
    painter.drawText(QPointF(x, text.box.top() + metrics.ascent()), shown);
}

} // namespace catalogue::reports
