#pragma once

#include "catalogue/dialogs/CoverViewer.h"
#include "platform/widgets/CommonDialog.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

namespace catalogue::main {

class MainWindow;

// The commands on the main window's current movie: adding a movie, deleting
// the current one, giving it a cover picture or taking it away, viewing the
// cover in a window of its own, and the IMDb title search for its title.
// They are attached to the Edit menu, the toolbar's buttons 3, 4 and 8 and
// the details panel's buttons and cover picture.
//
// A command that replaces the list first keeps what was typed into the
// current movie; when that cannot be stored, a message says why and the
// command does not go on. A failure of the catalogue is reported with what
// failed and what to do.
class RecordCommands : public QObject
{
    Q_OBJECT

public:
    explicit RecordCommands(MainWindow& main);

    // All movies in the table's own order, a new blank movie stored at once
    // at their end and made current, the focus in its title, the count.
    void addNewMovie();
    // After a Yes to the question: the current movie deleted and the list
    // read again from its first movie; a view of one movie leaves a blank
    // movie behind, so the catalogue is never emptied this way. Nothing at
    // all on an empty view.
    void deleteMovie();
    // A picture file chosen in the Open dialog becomes the current movie's
    // cover (stored with the movie's next save). Cancel, or a file that is
    // not a picture, leaves the cover as it was.
    void addCover();
    // The placeholder Covers/None.jpg becomes the cover, stored at once.
    void deleteCover();
    // The cover in the window "View Cover", one window brought to the front.
    void viewCover();
    // The IMDb title search for the title as it stands in the title box.
    void lookupOnImdb();

    // https://www.imdb.com/Tsearch?title=... with the title, UTF-8 and
    // percent-encoded, as the one value of the query key `title`.
    static QUrl imdbSearch(const QString& title);
    // The chooser's five file types, in their order.
    static QList<platform::CommonDialog::FileType> coverTypes();

    dialogs::CoverViewer* coverViewer() const { return m_coverViewer; }

private:
    void attach();
    bool hasCurrentMovie() const;
    // Shows the picture of the current movie's stored cover path.
    void showStoredCover(const QString& storedPath);

    MainWindow& m_main;
    QPointer<dialogs::CoverViewer> m_coverViewer;
};

} // namespace catalogue::main
