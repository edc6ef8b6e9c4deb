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

const QFont& ReportPainter::cachedFont(const ReportFont& font)
{
    const QString key = QStringLiteral("%1/%2/%3%4")
                            .arg(font.family)
                            .arg(font.pointSize)
                            .arg(font.bold ? u'b' : u'-')
                            .arg(font.italic ? u'i' : u'-');
    auto found = m_fonts.find(key);
    if (found == m_fonts.end())
        found = m_fonts.insert(key, ReportPainter::font(font));
    return *found;
}

void ReportPainter::paintPage(QPainter& painter, const ReportDocument& document, int index)
{
    const ReportLayout& layout = document.layout();
    const ReportPageContent content = document.page(index);
    m_reportWidth = layout.width;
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
        painter.drawLine(place.left(), place.top(), place.left() + place.width(), place.top());
    }
    const QList<PlacedText> line = placeTexts(section, top, rows, row);
    for (const PlacedText& text : line) {
        const double blank = QFontMetricsF(cachedFont(text.control->font)).horizontalAdvance(u' ');
        paintText(painter, text, roomFor(text, line, blank, m_reportWidth));
    }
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
        if (text.isEmpty())
            continue;
        const QRect box = control.place.translated(0, top);
        const double width = QFontMetricsF(cachedFont(control.font)).horizontalAdvance(text);
        double inkLeft = box.left();
        if (control.alignment & Qt::AlignHCenter)
            inkLeft += std::max(0.0, (box.width() - width) / 2);
        else if (control.alignment & Qt::AlignRight)
            inkLeft += std::max(0.0, box.width() - width);
        line.append({&control, box, text, width, inkLeft});
    }
    return line;
}

double ReportPainter::roomFor(const PlacedText& text, const QList<PlacedText>& line, double blank,
                              int reportWidth)
{
    const double box = text.box.width();
    if (text.width <= box || !(text.control->alignment & Qt::AlignLeft))
        return box;
    double nextText = reportWidth + blank;
    for (const PlacedText& other : line) {
        const bool sameLine =
            other.box.top() < text.box.bottom() && text.box.top() < other.box.bottom();
        if (sameLine && other.inkLeft > text.box.left())
            nextText = std::min(nextText, other.inkLeft);
    }
    return std::max(box, std::min(text.width, nextText - blank - text.box.left()));
}

void ReportPainter::paintText(QPainter& painter, const PlacedText& text, double room)
{
    const QFont& font = cachedFont(text.control->font);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QString shown = text.width <= room
                              ? text.text
                              : QFontMetricsF(font).elidedText(text.text, Qt::ElideRight, room);
    const QRectF place(text.box.left(), text.box.top(), room, text.box.height());
    painter.drawText(
        place, int(text.control->alignment | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip),
        shown);
}

} // namespace catalogue::reports
