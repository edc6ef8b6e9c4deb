/*
 * Carries entries between the grid's editors and its model, and leaves word of open editors and
 * refusals in the grid's own members. A refusal goes to entryRefused(); when the grid later
 * reopens that cell, setEditorData() fills in the refused text.
 */
#include "catalogue/dialogs/EntryDelegate.h"

#include "catalogue/dialogs/LookupGrid.h"

#include <QMetaProperty>

namespace catalogue::dialogs {

namespace {

QByteArray valueProperty(const QWidget* editor)
{
    // The user property is the one Qt marks as an editor's value, "text" for a QLineEdit.
    return editor->metaObject()->userProperty().name();
}

} // namespace

EntryDelegate::EntryDelegate(LookupGrid& grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

QWidget* EntryDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    m_grid.m_openEditor = editor;
    return editor;
}

void EntryDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // Both tests are needed: the cell stays marked as refused until the grid has reopened it, and
    // only that reopening may replace the stored value.
    if (m_grid.m_reopening && index == m_grid.m_refusedCell)
        editor->setProperty(valueProperty(editor), m_grid.m_refusedEntry);
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void EntryDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                 const QModelIndex& index) const
{
    const QVariant entry = editor->property(valueProperty(editor));
    if (!model->setData(index, entry, Qt::EditRole))
        m_grid.entryRefused(index, entry.toString());
}

} // namespace catalogue::dialogs
