/*
 * Shows a column's text in a multi-line editor and trims an edit that makes the text too long. The
 * document's contentsChange signal drives the trimming, when the edit is already in the document.
 * One flag silences it both while a stored text is loaded and while the trim itself changes the
 * document.
 */
#include "catalogue/widgets/BoundPlainTextEdit.h"

#include "catalogue/data/ColumnValue.h"
#include "catalogue/widgets/TextLengthLimit.h"

#include <algorithm>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextDocument>

namespace catalogue::widgets {

BoundPlainTextEdit::BoundPlainTextEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    connect(document(), &QTextDocument::contentsChange, this, &BoundPlainTextEdit::keepWithinLimit);
}

void BoundPlainTextEdit::setMaxLength(int characters)
{
    m_maxLength = std::max(0, characters);
}

void BoundPlainTextEdit::display(const QVariant& value)
{
    const QScopedValueRollback showing(m_showingStoredText, true);
    setPlainText(catalogue::data::ColumnValue::displayText(value));
}

QVariant BoundPlainTextEdit::held() const
{
    const QString text = toPlainText();
    return text.isEmpty() ? QVariant() : QVariant(text);
}

void BoundPlainTextEdit::keepWithinLimit(int position, int, int charsAdded)
{
    if (m_maxLength == 0 || m_showingStoredText)
        return;
    const int end = position + charsAdded;
    // With a limit of 10, pasting 5 plain letters at position 3 into 8 gives 13 units: end is 8,
    // cut is 5, and units 5 to 7 go.
    const qsizetype cut = TextLengthLimit::cutStart(toPlainText(), position, end, m_maxLength);
    // Also the way out for a pure deletion, where nothing was added and cut equals end.
    if (cut >= end)
        return;
    // Drop the end of what was just inserted, so the text before and after
    // the insertion stays as it was.
    QTextCursor cursor(document());
    cursor.setPosition(int(cut));
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    const QScopedValueRollback trimming(m_showingStoredText, true);
    cursor.removeSelectedText();
}

} // namespace catalogue::widgets
