#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace catalogue::reports {

class ReportDocument;
class ReportSource;
class ReportWindow;
struct ReportLayout;

// Which of the program's two reports.
enum class ReportKind { MovieList, LentOut };

// One entry of File > Print: the report it shows, the query it fills it
// from and the title of the report's window; and the name the command line
// knows it by.
struct PrintCommand
{
    QString entry;   // the menu entry's name: pbt, pbg, ...
    QString caption; // "By Title", ...
    ReportKind report;
    QString query;
    QString title;
    QString commandLineName; // by-title, ...
};

// The print commands. Each opens its report's window, one window per report
// reused by every command that names it, filled anew from its query, so the
// window shows the catalogue as it is at that moment. The report data source
// `Source` is made when a report first needs it and lives as long as this.
class ReportCommands : public QObject
{
    Q_OBJECT

public:
    // `catalogueFile` is the file the report data source opens; the windows
    // are children of `parent`.
    ReportCommands(const QString& catalogueFile, QWidget* parent);
    ~ReportCommands() override;

    static const QList<PrintCommand>& printCommands();
    // The command of a menu entry or of a command-line name; nullptr when none.
    static const PrintCommand* commandNamed(const QString& name);
    static const ReportLayout& layout(ReportKind report);

    // Fills `report` from the query named `query` and shows it in the
    // report's window titled `title`, brought forward, not modal. A report
    // that cannot be made shows why in the same window.
    void OpenReport(ReportKind report, const QString& query, const QString& title);
    void run(const PrintCommand& command);

    // The report's window, or nullptr before its first showing.
    ReportWindow* window(ReportKind report) const;
    ReportSource* source() const { return m_source; }
    void closeWindows();

    // Fills a report from the named query of `source`, laid out on the paper
    // of the locale. Throws data::DataError when the query cannot be run.
    static ReportDocument fill(ReportSource& source, ReportKind report, const QString& query);

private:
    QPointer<ReportWindow>& windowSlot(ReportKind report);

    QString m_catalogueFile;
    QWidget* m_parent;
    ReportSource* m_source = nullptr;
    QPointer<ReportWindow> m_movieList;
    QPointer<ReportWindow> m_lentOut;
};

} // namespace catalogue::reports
