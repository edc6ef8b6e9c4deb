/*
 * Ties each print command to its query, layout and window, and shows the filled report. run()
 * passes a command's parts to OpenReport(), which keeps one source for all reports and one window
 * per kind. fill() is static and takes its source as an argument, so a report can also be made
 * without any window.
 */
#include "catalogue/reports/ReportCommands.h"

#include "catalogue/reports/ReportDocument.h"
#include "catalogue/reports/ReportLayouts.h"
#include "catalogue/reports/ReportPaper.h"
#include "catalogue/reports/ReportQuery.h"
#include "catalogue/reports/ReportSource.h"
#include "catalogue/reports/ReportWindow.h"

#include <exception>

namespace catalogue::reports {

namespace {

PrintCommand command(const char* entry, const char* caption, ReportKind report, const char* query,
                     const char* titleSuffix, const char* commandLineName)
{
    // The values fill PrintCommand's members in the order of their declaration, so both must
    // change together.
    return {QString::fromLatin1(entry),
            QString::fromUtf8(caption),
            report,
            QString::fromLatin1(query),
            QStringLiteral("Reelhaus Movie Collection (%1)").arg(QLatin1String(titleSuffix)),
            QString::fromLatin1(commandLineName)};
}

} // namespace

ReportCommands::ReportCommands(const QString& catalogueFile, QWidget* parent)
    : QObject(parent), m_catalogueFile(catalogueFile), m_parent(parent)
{}

// The windows belong to m_parent, not to this object, so they are deleted here. If the parent
// destroyed them earlier, the QPointers are null and delete does nothing. The source is a child of
// this object and goes after them, in QObject's destructor.
ReportCommands::~ReportCommands()
{
    closeWindows();
    delete m_movieList;
    delete m_lentOut;
}

const QList<PrintCommand>& ReportCommands::printCommands()
{
    using enum ReportKind;
    // Built once, on the first call, and never changed, so the pointers that commandNamed() hands
    // out stay valid while the program runs.
    static const QList<PrintCommand> commands{
        command("pbt", "By Title", MovieList, "ByTitle", "By Title", "by-title"),
        command("pbg", "By Genre", MovieList, "ByGenre", "By Genre", "by-genre"),
        command("pbl", "By Location", MovieList, "ByLocation", "By Location", "by-location"),
        command("pgr", "By Rating", MovieList, "ByRating", "By Rating", "by-rating"),
        command("pbm", "By Media", MovieList, "ByMedia", "By Media", "by-media"),
        command("pbmr", "By MyRating", MovieList, "ByMyRating", "By MyRating", "by-myrating"),
        command("bmn", "By Movie No.", MovieList, "ByMovieNo", "By Movie Number",
                "by-movie-number"),
        command("lo", "Lent Out", LentOut, "LentOut", "Lent Out", "lent-out"),
    };
    return commands;
}

const PrintCommand* ReportCommands::commandNamed(const QString& name)
{
    for (const PrintCommand& command : printCommands()) {
        if (command.entry == name || command.commandLineName == name)
            return &command;
    }
    return nullptr;
}

const ReportLayout& ReportCommands::layout(ReportKind report)
{
    return report == ReportKind::LentOut ? ReportLayouts::lentOut() : ReportLayouts::movieList();
}

ReportDocument ReportCommands::fill(ReportSource& source, ReportKind report, const QString& query)
{
    const ReportLayout& chosen = layout(report);
    return ReportDocument(chosen, source.run(query),
                          ReportPaper::layout(ReportPaper::forLocale(), chosen.width));
}

void ReportCommands::run(const PrintCommand& command)
{
    OpenReport(command.report, command.query, command.title);
}

void ReportCommands::OpenReport(ReportKind report, const QString& query, const QString& title)
{
    if (!m_source)
        m_source = new ReportSource(m_catalogueFile, this);
    // A reference to the member itself, so that a window made below is found again by the next
    // call.
    QPointer<ReportWindow>& window = windowSlot(report);
    // Null before the first showing, and again once the window has been deleted elsewhere.
    if (!window)
        window = new ReportWindow(layout(report), m_parent);
    try {
        // fill() finishes before showReport() is entered, so a query that fails never hands the
        // window a half-made document.
        window->showReport(fill(*m_source, report, query), title);
    } catch (const std::exception& error) {
        window->showProblem(title, QString::fromUtf8(error.what()));
    }
    window->show();
    window->raise();
    window->activateWindow();
}

ReportWindow* ReportCommands::window(ReportKind report) const
{
    return report == ReportKind::LentOut ? m_lentOut : m_movieList;
}

QPointer<ReportWindow>& ReportCommands::windowSlot(ReportKind report)
{
    return report == ReportKind::LentOut ? m_lentOut : m_movieList;
}

void ReportCommands::closeWindows()
{
    // A report that was never shown has a null window here.
    for (ReportWindow* open : {window(ReportKind::MovieList), window(ReportKind::LentOut)}) {
        if (open)
            open->close();
    }
}

} // namespace catalogue::reports
