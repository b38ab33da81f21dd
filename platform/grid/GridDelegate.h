#pragma once
// Paints cell buttons and makes the cell editors: a drop-down of the value list's display texts
// for drop-down columns, else a line edit with the column's edit mask. An edited value goes to
// DataGrid::acceptEditedValue only when the editor's text differs from what it started with.
// Internal to the grid.
#include <QStyledItemDelegate>

namespace esd::grid {

class DataGrid;

class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit GridDelegate(DataGrid& grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

    // Whether an editor this delegate made holds a text other than the one it started with.
    static bool holdsChangedText(const QWidget* editor);
    // The text such an editor started with.
    static QString startText(const QWidget* editor);
    // The cell such an editor edits. The view's current cell is no stand-in: when the user ends
    // an edit by moving to another cell, the editor is committed and closed after the move.
    static QModelIndex editedCell(const QWidget* editor);

private:
    QWidget* makeEditor(QWidget* parent, const QModelIndex& index) const;

    DataGrid& m_grid;
};

}  // namespace esd::grid
