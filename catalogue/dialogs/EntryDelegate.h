#pragma once

#include <QStyledItemDelegate>

namespace catalogue::dialogs {

class LookupGrid;

// Edits the cells of the lookup editor's grid: it tells the grid which editor
// is open and which entry the table refused, and opens a refused entry's cell
// again with the entry in place of the stored value.
class EntryDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit EntryDelegate(LookupGrid& grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    LookupGrid& m_grid;
};

} // namespace catalogue::dialogs
