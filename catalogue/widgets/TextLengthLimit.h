#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

namespace catalogue::widgets {

// The length limit of a text field, counted in UTF-16 units as the
// catalogue's column sizes are. What is typed, pasted or dropped beyond the
// limit is cut before the first character that would cross it, so a limit
// never falls inside a character: an emoji, a flag or a letter with its
// accents is kept whole or not at all.
//
// As the validator of a line edit (or of an editable combo box) it does the
// cutting itself; a QLineEdit's own maxLength would cut between the two
// halves of a character, so the field keeps its default maxLength.
class TextLengthLimit : public QValidator
{
    Q_OBJECT

public:
    TextLengthLimit(int units, QObject* parent);

    int units() const { return m_units; }

    // Gives a line edit a limit of `units`, or none for 0.
    static void limit(QLineEdit& field, int units);
    // The limit a line edit was given; 0 for none.
    static int unitsOf(const QLineEdit& field);

    State validate(QString& text, int& cursor) const override;

    // Where to cut `text`, which is longer than `limit` after the text between
    // `insertStart` and `insertEnd` was put in: the start of the part of the
    // insertion to take out again, which ends at `insertEnd`. Whole
    // characters go, the last ones put in first; text from before the
    // insertion stays.
    static qsizetype cutStart(const QString& text, qsizetype insertStart, qsizetype insertEnd,
                              qsizetype limit);

private:
    int m_units;
    // The text as last seen, to tell what an edit put in.
    mutable QString m_previous;
};

} // namespace catalogue::widgets
