#pragma once

#include "catalogue/reports/ReportLayout.h"

#include <memory>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QLocale>

class QPainter;

namespace catalogue::reports {

class ReportDocument;
class ReportQuery;

// Draws the pages of a filled report: labels, field boxes and lines where the
// layout places them, in their fonts and alignments. A left-aligned text
// wider than its box runs on into the empty room to its right, as far as the
// next text on the line (with a blank between them); only when that room is
// too short is it cut short with an ellipsis. So a long date prints whole
// beside a price centred in its box, and a long title never overprints the
// next column.
//
// The painter's units must be twips, with the origin at the top-left corner
// of the page's body (inside the margins); the caller scales it to the
// device, so the same drawing serves the screen, the printer and PDF.
class ReportPainter
{
public:
    explicit ReportPainter(const QLocale& locale = QLocale());

    // Throws data::DataError when a row of the page cannot be read.
    void paintPage(QPainter& painter, const ReportDocument& document, int index);

    // A report font in twips: Arial is drawn with a metric look-alike.
    static QFont font(const ReportFont& font);

private:
    // A font as drawn, with what placing its texts needs.
    struct FontInUse
    {
        QFont font;
        QFontMetricsF metrics;
        double blank; // the width of a blank
    };
    // A text of a section on its line.
    struct PlacedText
    {
        const ReportControl* control;
        const FontInUse* font;
        QRect box;
        QString text;
        double width;
        double inkLeft;
    };

    void paintSection(QPainter& painter, const ReportSection& section, int top,
                      const ReportQuery* rows = nullptr, int row = -1);
    QList<PlacedText> placeTexts(const ReportSection& section, int top, const ReportQuery* rows,
                                 int row);
    // The width `text` may take: its box, or more up to the next text on its
    // line or the report's right edge.
    double roomFor(const PlacedText& text, const QList<PlacedText>& line) const;
    static void paintText(QPainter& painter, const PlacedText& text, double room);
    const FontInUse& fontInUse(const ReportFont& font);

    QLocale m_locale;
    int m_reportWidth = 0;
    // By the layout's own font records, which live as long as the program.
    QHash<const ReportFont*, std::shared_ptr<const FontInUse>> m_fonts;
};

} // namespace catalogue::reports
