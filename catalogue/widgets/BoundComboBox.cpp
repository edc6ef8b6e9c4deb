/*
 * Keeps the text field and the drop-down list apart: display() and held() deal only in the text,
 * while reloadList() replaces the entries and puts the typed text back. setListSource() ties the
 * reloading to the source's refreshed signal.
 */
#include "catalogue/widgets/BoundComboBox.h"

#include "catalogue/data/ColumnValue.h"
#include "catalogue/data/DataError.h"
#include "catalogue/data/DataSource.h"
#include "catalogue/widgets/TextLengthLimit.h"

#include <QCompleter>
#include <QLineEdit>

namespace catalogue::widgets {

using catalogue::data::ColumnValue;
using catalogue::data::DataSource;

BoundComboBox::BoundComboBox(QWidget* parent) : QComboBox(parent)
{
    // Must come first: completer() and lineEdit() are null until the box is editable.
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    completer()->setCaseSensitivity(Qt::CaseInsensitive);
    // An entry picked from the list shows from its start, as a shown value does.
    connect(this, &QComboBox::textActivated, this, [this] { lineEdit()->home(false); });
}

void BoundComboBox::setListSource(DataSource* source, const QString& column)
{
    // Otherwise a refresh of the former source would still reload the list.
    if (m_listSource)
        disconnect(m_listSource, nullptr, this, nullptr);
    m_listSource = source;
    m_listColumn = column;
    if (source)
        connect(source, &DataSource::refreshed, this, &BoundComboBox::reloadList);
    reloadList();
}

void BoundComboBox::setLengthLimit(int units)
{
    TextLengthLimit::limit(*lineEdit(), units);
}

int BoundComboBox::lengthLimit() const
{
    return TextLengthLimit::unitsOf(*lineEdit());
}

void BoundComboBox::reloadList()
{
    if (!m_listSource || !m_listSource->isOpen())
        return;
    // Gathered in full before the box is cleared, so a failure midway leaves the old list whole.
    QStringList items;
    try {
        const auto& rows = m_listSource->recordset();
        for (int row = 0; row < rows.rowCount(); ++row) {
            const QString text = ColumnValue::displayText(rows.value(row, m_listColumn));
            if (!text.isEmpty())
                items << text;
        }
    } catch (const catalogue::data::DataError&) {
        return; // the list stays as it was; the list source reports its own failures
    }
    // clear() empties the text field too, and adding to an empty box selects its first entry;
    // hence the saved text and the index of -1.
    const QString typed = currentText();
    clear();
    addItems(items);
    setCurrentIndex(-1);
    setEditText(typed);
}

void BoundComboBox::display(const QVariant& value)
{
    const QString text = ColumnValue::displayText(value);
    // A text not in the list gives index -1, which blanks the field, so the text is set
    // afterwards.
    setCurrentIndex(findText(text));
    setEditText(text);
    lineEdit()->home(false);
}

QVariant BoundComboBox::held() const
{
    const QString text = currentText();
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace catalogue::widgets
