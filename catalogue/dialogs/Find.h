#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace catalogue::data {
class DataSource;
} // namespace catalogue::data

namespace catalogue::dialogs {

// `Find`, the search dialog "Search": finds the movies whose chosen field
// begins with the search text, whatever the case of its letters, by moving
// the main window's movie list to them. It has no record set of its own and
// is not modal.
//
// Opening it lists all movies again in the table's own order. "Find" searches
// from the first movie of the list as it is then, "Find Next" from the current
// movie towards the end, without wrapping round, with the condition of the
// last "Find". A search that finds nothing says so and closes the dialog; the
// current movie stays where it was.
class Find : public QDialog
{
    Q_OBJECT

public:
    // `searchCriteria` is the program's SearchCriteria, which outlives the
    // dialog: each "Find" writes it and "Find Next" reads it.
    Find(data::DataSource& movies, QString& searchCriteria, QWidget* parent = nullptr);

    // The field of Movies that choice `number` (1 to 6) searches.
    static QString fieldOfChoice(int number);
    // The condition that finds the values of `field` beginning with `text`.
    static QString criteriaFor(const QString& field, const QString& text);

protected:
    bool event(QEvent* event) override;

private:
    void createControls();
    void showAllMovies();
    QString chosenField() const;
    void findFirst();
    void findNext();
    // Moves the movie list to the first match from its first row, or from
    // the row after the current one.
    void search(bool fromFirst);

    data::DataSource& m_movies;
    QString& m_searchCriteria;
    QRadioButton* m_choices[6] = {};
    QLineEdit* m_text = nullptr;
    QPushButton* m_findNext = nullptr;
};

} // namespace catalogue::dialogs
