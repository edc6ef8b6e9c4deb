#pragma once

#include <QList>
#include <QRect>
#include <QString>

namespace catalogue::reports {

// The bands of a report, in the order they stand in its layout.
enum class SectionKind { ReportHeader, PageHeader, Detail, PageFooter, ReportFooter };

enum class ControlKind {
    Label, // shows its text
    Field, // shows the named field of the current row in its format
    Line,  // a horizontal line along the top edge of its place
};

struct ReportFont
{
    QString family;
    double pointSize = 8.25;
    bool bold = false;
    bool italic = false;
};

// One control of a section. Places are in twips (1440 to the inch) within
// the section, left and top from the section's top-left corner.
struct ReportControl
{
    QString name;
    ControlKind kind = ControlKind::Label;
    QRect place;
    QString text; // the caption of a label, the field name of a field
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    QString format; // a field's format; empty for the general format of its type
};

struct ReportSection
{
    QString name;
    SectionKind kind = SectionKind::Detail;
    int height = 0; // twips
    QList<ReportControl> controls;
};

// A banded report: a report header once at the top of the first page, a page
// header at the top of every page, a detail band for each row, a page footer
// at the bottom of every page and a report footer once after the last row.
struct ReportLayout
{
    QString name;
    int width = 0; // twips
    // The query the report is bound to when it is made; empty until a print
    // command names one.
    QString boundQuery;
    QList<ReportSection> sections; // one of each kind

    const ReportSection& section(SectionKind kind) const;
    int height(SectionKind kind) const { return section(kind).height; }
};

} // namespace catalogue::reports
