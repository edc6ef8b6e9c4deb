/*
 * Turns a chosen field and a typed text into a LIKE condition and moves the shared movie list to
 * the rows that meet it. Opening the dialog first resets the list to all movies. "Find" builds the
 * condition, stores it in the caller's string and searches from the first row; "Find Next" reuses
 * the stored string. Both go through search(), which handles errors, closes the dialog when
 * nothing matches and otherwise enables "Find Next".
 */
#include "catalogue/dialogs/Find.h"

#include "catalogue/data/DataError.h"
#include "catalogue/data/DataSource.h"
#include "catalogue/data/FieldConflict.h"
#include "catalogue/data/RecordSet.h"
#include "catalogue/dialogs/DialogFrame.h"
#include "catalogue/main/MessageBox.h"
#include "platform/WidgetPlacement.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace catalogue::dialogs {

using main::MessageBox;

namespace {

// One radio button of "Search By:" and the field it searches; caption and field can differ, as in
// "My Rating" and MyRating.
struct Choice
{
    const char* caption;
    const char* field;
    QRect twips; // within the frame "Search By:"
};

// Must agree with the size of m_choices in the class, which is filled and read up to this count.
constexpr int kChoiceCount = 6;
// The order matters: a choice's number is its index plus one, and the first entry is the one
// checked at the start.
const Choice kChoices[kChoiceCount] = {
    {"Title", "Title", {240, 360, 975, 255}},
    {"Rating", "Rating", {240, 600, 975, 255}},
    {"Genre", "Genre", {240, 840, 855, 255}},
    {"Location", "Location", {240, 1080, 975, 255}},
    {"My Rating", "MyRating", {240, 1320, 1095, 195}},
    {"Movie #", "MovieNumber", {240, 1560, 975, 255}},
};

const QString kTip = QStringLiteral(
    "Tip: You can search using partial search criteria; i.e.  searching for \"The M\" will "
    "find movies containing \"The M\"");

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& twips)
{
    auto* result = new QPushButton(caption, parent);
    result->setObjectName(QString::fromLatin1(name));
    platform::placeInTwips(*result, twips);
    return result;
}

} // namespace

Find::Find(data::DataSource& movies, QString& searchCriteria, QWidget* parent)
    : QDialog(parent), m_movies(movies), m_searchCriteria(searchCriteria)
{
    setObjectName(QStringLiteral("Find"));
    setWindowTitle(QStringLiteral("Search"));
    DialogFrame::apply(*this, {6585, 2055});
    setAttribute(Qt::WA_DeleteOnClose);
    createControls();

    showAllMovies();
    m_choices[0]->setChecked(true);
    // The caller's string may still hold the condition of an earlier dialog, so "Find Next" waits
    // until a "Find" here has matched.
    m_findNext->setEnabled(false);
}

void Find::createControls()
{
    auto* searchBy = new QGroupBox(QStringLiteral("Search By:"), this);
    searchBy->setObjectName(QStringLiteral("Frame1"));
    platform::placeInTwips(*searchBy, {120, 120, 1335, 1815});
    for (int i = 0; i < kChoiceCount; ++i) {
        // Being children of the same group box, the radio buttons exclude one another without a
        // button group.
        m_choices[i] = new QRadioButton(QString::fromUtf8(kChoices[i].caption), searchBy);
        m_choices[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        platform::placeInTwips(*m_choices[i], kChoices[i].twips);
    }

    auto* searchFor = new QGroupBox(QStringLiteral("Search For:"), this);
    searchFor->setObjectName(QStringLiteral("Frame2"));
    platform::placeInTwips(*searchFor, {1560, 240, 4815, 735});
    m_text = new QLineEdit(searchFor);
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setAccessibleName(QStringLiteral("Search For:"));
    platform::placeInTwips(*m_text, {240, 240, 4455, 285});

    auto* tip = new QLabel(kTip, this);
    tip->setObjectName(QStringLiteral("Label1"));
    tip->setTextFormat(Qt::PlainText);
    tip->setWordWrap(true);
    tip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette darkRed = tip->palette();
    darkRed.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
    tip->setPalette(darkRed);
    platform::placeInTwips(*tip, {1680, 1080, 4575, 495});

    QPushButton* find = button(this, "Command1", QStringLiteral("Find"), {2880, 1680, 1095, 375});
    m_findNext = button(this, "Command2", QStringLiteral("Find Next"), {4080, 1680, 1095, 375});
    QPushButton* close = button(this, "Command3", QStringLiteral("Close"), {5400, 1680, 1095, 375});
    // Enter in the search text finds.
    find->setDefault(true);
    connect(find, &QPushButton::clicked, this, &Find::findFirst);
    connect(m_findNext, &QPushButton::clicked, this, &Find::findNext);
    connect(close, &QPushButton::clicked, this, &Find::close);
}

QString Find::fieldOfChoice(int number)
{
    // Numbers count from 1: choice 5 reads kChoices[4] and gives MyRating, while 0 and 7 give an
    // empty string.
    if (number < 1 || number > kChoiceCount)
        return {};
    return QString::fromLatin1(kChoices[number - 1].field);
}

QString Find::criteriaFor(const QString& field, const QString& text)
{
    // Doubled, an apostrophe stays inside the quoted pattern; every other
    // character keeps its meaning in the pattern.
    QString quoted = text;
    quoted.replace(u'\'', QStringLiteral("''"));
    // Field Title and text Schindler's give Title LIKE 'Schindler''s*'; an empty text leaves the
    // bare pattern '*'. Both arguments go in with one arg() call, so a "%1" typed by the user is
    // not taken for a place marker.
    return QStringLiteral("%1 LIKE '%2*'").arg(field, quoted);
}

bool Find::event(QEvent* event)
{
    // The dialog is not modal, so the user can come back to it from the main window; each return
    // puts the cursor in the search text. The event still goes on to QDialog.
    if (event->type() == QEvent::WindowActivate)
        m_text->setFocus(Qt::ActiveWindowFocusReason);
    return QDialog::event(event);
}

// The movie list shows every movie, in the table's own order, from its first.
void Find::showAllMovies()
{
    // Kept so that a failed refresh can put the old source back, and a later refresh does not run
    // the query that failed.
    const QString previous = m_movies.recordSource();
    m_movies.setRecordSource(QStringLiteral("Select * From ") + m_movies.caption());
    try {
        m_movies.refresh();
        m_movies.showCurrent();
    } catch (const data::FieldConflict&) {
        // The typed values could not be written first: the owner of the
        // data source asks the user about them.
        m_movies.setRecordSource(previous);
    } catch (const data::DataError& error) {
        m_movies.setRecordSource(previous);
        // This runs in the constructor, before the dialog is shown, so the message belongs to the
        // parent window.
        MessageBox::information(
            parentWidget(),
            QStringLiteral("The movie list could not be read from the catalogue.\n\n%1\n\n"
                           "The search goes through the movies the list shows.")
                .arg(error.message()));
    }
}

QString Find::chosenField() const
{
    for (int i = 0; i < kChoiceCount; ++i) {
        if (m_choices[i]->isChecked())
            return fieldOfChoice(i + 1);
    }
    // Reached only if no button is checked; the search then falls back to Title.
    return fieldOfChoice(1);
}

void Find::findFirst()
{
    // The condition is stored before searching. Text or choice changed afterwards has no effect on
    // "Find Next" until "Find" is pressed again.
    m_searchCriteria = criteriaFor(chosenField(), m_text->text());
    search(true);
}

void Find::findNext()
{
    search(false);
}

void Find::search(bool fromFirst)
{
    data::RecordSet& rows = m_movies.recordset();
    try {
        if (fromFirst)
            rows.findFirst(m_searchCriteria);
        else
            rows.findNext(m_searchCriteria);
    } catch (const data::FieldConflict&) {
        // As with any other error, the dialog stays open and "Find Next" keeps its state.
        return; // asked about by the owner of the data source
    } catch (const data::DataError& error) {
        MessageBox::information(
            this,
            QStringLiteral("The search could not be carried out.\n\n%1").arg(error.message()));
        return;
    }
    if (rows.noMatch()) {
        MessageBox::information(this, fromFirst ? QStringLiteral("No Match Found")
                                                : QStringLiteral("No More Matches Found"));
        // The dialog deletes itself on closing, so nothing of it is touched after this call.
        close();
        return;
    }
    m_findNext->setEnabled(true);
}

} // namespace catalogue::dialogs
