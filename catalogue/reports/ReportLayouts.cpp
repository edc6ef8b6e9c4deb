/*
 * Builds the layouts of the two reports from tables of columns. Each table row becomes two
 * controls, a caption in the page header and a field in the detail band, so a column is changed in
 * one place. Each layout is built on first request and kept until the program ends, which lets a
 * document hold a plain pointer to it. Both list a section of every kind, since pagination and
 * painting look sections up by kind.
 */
#include "catalogue/reports/ReportLayouts.h"

namespace catalogue::reports {

namespace {

const QString kArial = QStringLiteral("Arial");
// The fonts copy kArial and must stay below it: the constants of one file are initialised from top
// to bottom.
const ReportFont kTitleFont{kArial, 20.25, false, true};
const ReportFont kCaptionFont{kArial, 9, true, false};
// The report's own font, which its field boxes use.
const ReportFont kFieldFont{kArial, 8.25, false, false};

const QString kCollectionTitle = QStringLiteral("Reelhaus Movie Collection");

// One column: its caption in the page header above its field in the detail band.
struct Column
{
    const char* label;
    const char* caption;
    // In twips from the report's left edge. Caption and field are placed separately: in the movie
    // list the Title caption starts at 288 and its field at 144.
    int labelLeft;
    int labelWidth;
    const char* fieldBox;
    // The name the value is read by, which may differ from the caption: the column headed Purchase
    // Price reads Purchase Cost.
    const char* field;
    int fieldLeft;
    int fieldWidth;
    // Applies to the field alone; labels() aligns every caption to the left.
    Qt::Alignment alignment;
    const char* format;
};

ReportControl title(int left, int top, int width, int height)
{
    return {QStringLiteral("Label9"),
            ControlKind::Label,
            QRect(left, top, width, height),
            kCollectionTitle,
            kTitleFont,
            Qt::AlignHCenter,
            {}};
}

// The rectangle has no height because the line follows its top edge, from 0 to `width`.
ReportControl line(int top, int width)
{
    return {QStringLiteral("Line1"), ControlKind::Line, QRect(0, top, width, 0), {}, {}, {}, {}};
}

ReportSection section(const char* name, SectionKind kind, int height,
                      QList<ReportControl> controls = {})
{
    return {QString::fromLatin1(name), kind, height, std::move(controls)};
}

QList<ReportControl> labels(const QList<Column>& columns, int height)
{
    QList<ReportControl> result;
    for (const Column& c : columns)
        result.append({QString::fromLatin1(c.label),
                       ControlKind::Label,
                       QRect(c.labelLeft, 0, c.labelWidth, height),
                       QString::fromUtf8(c.caption),
                       kCaptionFont,
                       Qt::AlignLeft,
                       {}});
    return result;
}

// The field name travels in the control's text, where the painter takes it to look up the row's
// value.
QList<ReportControl> fields(const QList<Column>& columns, int height)
{
    QList<ReportControl> result;
    for (const Column& c : columns)
        result.append({QString::fromLatin1(c.fieldBox), ControlKind::Field,
                       QRect(c.fieldLeft, 0, c.fieldWidth, height), QString::fromUtf8(c.field),
                       kFieldFont, c.alignment, QString::fromUtf8(c.format)});
    return result;
}

ReportLayout makeMovieList()
{
    constexpr Qt::Alignment left = Qt::AlignLeft;
    constexpr Qt::Alignment centred = Qt::AlignHCenter;
    const QList<Column> columns{
        {"Label1", "Title", 288, 2736, "txtTitle", "Title", 144, 2880, left, ""},
        {"Label2", "Rating", 3168, 720, "txtRating", "Rating", 3168, 720, centred, ""},
        {"Label3", "Genre", 4032, 1008, "txtGenre", "Genre", 4032, 1008, left, ""},
        {"Label4", "Length", 5184, 720, "txtLength", "Length", 5184, 720, left, ""},
        {"Label8", "Media", 6048, 585, "txtMedia", "Media", 6048, 585, centred, ""},
        {"Label6", "MyRating", 6768, 864, "txtMyRating", "MyRating", 6768, 864, centred, ""},
        {"Label5", "Location", 7776, 864, "txtLocation", "Location", 7776, 864, centred, ""},
        {"Label7", "MovieNumber", 8784, 1299, "txtMovieNumber", "MovieNumber", 8784, 1296, centred,
         ""},
    };
    // The detail band is 255 high, which leaves 15 twips between the boxes of one row and the
    // next.
    constexpr int columnHeight = 240;
    // The last caption ends at 8784 + 1299 = 10083, inside the report width of 10095. That width
    // is also the limit for text that runs past its box.
    return {QStringLiteral("Report"),
            10095,
            {},
            {section("ReportHeader", SectionKind::ReportHeader, 900,
                     {title(0, 144, 10080, 585), line(864, 10080)}),
             section("PageHeader", SectionKind::PageHeader, 270, labels(columns, columnHeight)),
             section("Command1_Detail", SectionKind::Detail, 255, fields(columns, columnHeight)),
             section("PageFooter", SectionKind::PageFooter, 360),
             section("ReportFooter", SectionKind::ReportFooter, 360)}};
}

ReportLayout makeLentOut()
{
    constexpr Qt::Alignment left = Qt::AlignLeft;
    const QList<Column> columns{
        {"Label3", "Title", 144, 3456, "Text1", "Title", 144, 3450, left, ""},
        {"Label1", "Lent To", 3744, 3024, "Text2", "Lent To", 3744, 3015, left, ""},
        {"Label2", "Date Lent", 6912, 1590, "Text3", "Date Lent", 6912, 1575, left,
         "dddd dd MMMM yyyy"},
        {"Label4", "Purchase Price", 8640, 1440, "Text4", "Purchase Cost", 8640, 1440,
         Qt::AlignHCenter, "\"$\"#,##0.00"},
    };
    constexpr int columnHeight = 285;
    // Both footers have height 0 yet must be listed, because the paginator asks for the height of
    // each. Taking no room, they leave all the space below the headers to the rows.
    return {QStringLiteral("LentOut"),
            10230,
            QStringLiteral("LentOut"),
            {section("Section4", SectionKind::ReportHeader, 810,
                     {title(144, 144, 10080, 585), line(720, 10230)}),
             section("Section2", SectionKind::PageHeader, 330, labels(columns, columnHeight)),
             section("Section1", SectionKind::Detail, 315, fields(columns, columnHeight)),
             section("Section3", SectionKind::PageFooter, 0),
             section("Section5", SectionKind::ReportFooter, 0)}};
}

} // namespace

const ReportLayout& ReportLayouts::movieList()
{
    static const ReportLayout layout = makeMovieList();
    return layout;
}

const ReportLayout& ReportLayouts::lentOut()
{
    static const ReportLayout layout = makeLentOut();
    return layout;
}

} // namespace catalogue::reports
