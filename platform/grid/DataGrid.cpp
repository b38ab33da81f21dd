/*
 * Shows a Recordset in a Qt table built from a RecordsetModel and a GridView, and keeps the grid's
 * columns, current cell, selection and edits in step with that recordset. setDataSource and the
 * recordset's replace listeners lay out the columns and drop row state inside a model reset, then
 * apply column geometry and move to the first row once the reset has ended. Leaving a row writes
 * it back through the recordset; if that write throws, the view is moved back and rowWriteFailed
 * is emitted. An edited value passes through valueChanging and coerceForField, then goes either
 * into the recordset or into a pending text kept by the model. View selection is mirrored into
 * m_selected as bookmarks, and the reverse.
 */
#include "platform/grid/DataGrid.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <set>
#include <vector>

#include "platform/data/Recordset.h"
#include "platform/grid/CellValueCoercion.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridView.h"
#include "platform/grid/RecordsetModel.h"
#include "platform/values/Error.h"

namespace esd::grid {
namespace {

// Ends a model reset that began elsewhere, however the steps in between end.
struct EndOfReset {
    RecordsetModel& model;
    // Ending the reset from a destructor means the model's reset finishes even when the steps
    // inside it throw.
    ~EndOfReset() { model.endReset(); }
};

}  // namespace

DataGrid::DataGrid(QWidget* parent)
    : QWidget(parent), m_printInfo(std::make_unique<GridPrintInfo>(*this)) {
    m_model = new RecordsetModel(*this);
    m_view = new GridView(*this);
    m_view->setItemDelegate(new GridDelegate(*this));
    m_view->setModel(m_model);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    setFocusProxy(m_view);

    // The view's selection model exists only after setModel, so this connection must come after
    // it.
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DataGrid::onViewSelectionChanged);
    connect(m_view->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int newSize) {
                // m_applyingGeometry filters out the resizes that applyColumnGeometry causes
                // itself, so only a user's drag is stored as the column's width.
                if (!m_applyingGeometry && section < columnCount()) {
                    m_model->column(section).m_width = newSize;
                }
            });
    // The listener carries changes made to m_selected from outside into the view; the view's own
    // changes use the silent calls so that they do not come back here.
    m_selected.setListener(
        [this](const Variant& bookmark, bool selected) { onBookmarkSelection(bookmark, selected); });
}

DataGrid::~DataGrid() {
    if (m_recordset) {
        // The recordset is shared and may outlive the grid, so its callbacks into this grid are
        // cleared first.
        m_recordset->setRowsAboutToBeReplacedListener({});
        m_recordset->setRowsReplacedListener({});
    }
    // The view asks the model while it is torn down; the model and its columns outlive it.
    delete m_view;
    m_view = nullptr;
}

// --- data source ---------------------------------------------------------------------------------

void DataGrid::setDataSource(std::shared_ptr<data::Recordset> recordset) {
    {
        // The reset spans the swap, the column layout and the row-state drop; showNewRows runs
        // after the scope closes, so the view already knows the new row and column counts when
        // geometry and the current cell are applied.
        RecordsetModel::ResetScope reset(*m_model);
        if (m_recordset) {
            m_recordset->setRowsAboutToBeReplacedListener({});
            m_recordset->setRowsReplacedListener({});
        }
        m_recordset = std::move(recordset);
        // A new source ends any earlier holdFields request.
        m_holdFields = false;
        if (m_recordset) {
            m_recordset->setRowsAboutToBeReplacedListener([this] { onRowsAboutToBeReplaced(); });
            m_recordset->setRowsReplacedListener([this] { onRowsReplaced(); });
        }
        layOutColumns();
        dropRowState();
    }
    // With no columns, -1 makes moveViewTo clear the current index instead of selecting a cell.
    showNewRows(columnCount() > 0 ? 0 : -1);
}

std::int32_t DataGrid::rowCount() const {
    // A missing or closed recordset counts as zero rows, so range checks against rowCount also
    // reject those cases.
    return m_recordset && m_recordset->isOpen() ? m_recordset->recordCount() : 0;
}

void DataGrid::holdFields() {
    // While this flag is set, replaced rows keep the current columns and only rebind them to
    // fields by name.
    m_holdFields = true;
}

void DataGrid::refresh() {
    // Repaints the cells and the header without a model reset, so the current cell and selection
    // stay as they are.
    m_model->beginPaint();
    m_view->viewport()->update();
    m_view->horizontalHeader()->viewport()->update();
}

void DataGrid::setTableName(const QString& name) {
    // The grid widget is only the table's frame, but Qt gives it an accessible object of its own
    // between the host and the table; it carries the table's name rather than read as a blank.
    setAccessibleName(name);
    m_view->setAccessibleName(name);
}

void DataGrid::onRowsAboutToBeReplaced() {
    // Pairs with the EndOfReset in onRowsReplaced, which ends this reset.
    m_model->beginReset();
}

// The recordset replaced its rows after onRowsAboutToBeReplaced began the model's reset; the
// view's current cell is still the old one until the reset ends.
void DataGrid::onRowsReplaced() {
    std::int32_t column = -1;
    {
        const EndOfReset reset{*m_model};
        if (m_holdFields) {
            // Held columns keep the user's column: a current column of -1 with three columns
            // present becomes 0.
            column = std::max(currentColumn(), columnCount() > 0 ? 0 : -1);
            for (const auto& held : m_model->columns()) {
                // Each held column is looked up again by its dataField, and one whose field has
                // gone is left with index -1.
                bindColumnField(*held);
            }
        } else {
            // Without held fields the columns are rebuilt from the new fields and the cursor
            // returns to the first column.
            layOutColumns();
            column = columnCount() > 0 ? 0 : -1;
        }
        dropRowState();
    }
    showNewRows(column);
}

void DataGrid::layOutColumns() {
    std::vector<std::unique_ptr<GridColumn>> columns;
    if (m_recordset && m_recordset->isOpen()) {
        for (std::int32_t field = 0; field < m_recordset->fieldCount(); ++field) {
            auto column = std::make_unique<GridColumn>(
                *this, field, QString::fromStdString(m_recordset->fieldName(field)));
            column->m_fieldIndex = field;
            columns.push_back(std::move(column));
        }
    }
    m_model->setColumns(std::move(columns));
}

void DataGrid::dropRowState() {
    // Pending texts, the edited flag and the last editor text all belong to the old rows; the
    // selection is cleared silently so no select calls reach the view.
    m_model->dropPendingTexts();
    m_rowEdited = false;
    m_lastEdit.reset();
    m_selected.clearSilently();
}

void DataGrid::showNewRows(std::int32_t column) {
    for (const auto& shown : m_model->columns()) {
        applyColumnGeometry(*shown);
    }
    // The cursor moves to row 0, or clears when there are no rows.
    moveViewTo(rowCount() > 0 ? 0 : -1, column);
}

// --- columns -------------------------------------------------------------------------------------

std::int32_t DataGrid::columnCount() const {
    return m_model->columnCount();
}

GridColumn& DataGrid::column(std::int32_t index) {
    // The mutable overload reuses the const one, and the const_cast is sound because *this is not
    // const here.
    return const_cast<GridColumn&>(std::as_const(*this).column(index));
}

const GridColumn& DataGrid::column(std::int32_t index) const {
    return m_model->column(index);
}

GridColumn& DataGrid::column(const QString& name) {
    const std::int32_t index = columnIndex(name);
    // An unknown name is a subscript error, not a -1 index.
    if (index < 0) {
        throw standardError(errc::SubscriptOutOfRange, "Columns");
    }
    return column(index);
}

std::int32_t DataGrid::columnIndex(const QString& name) const {
    const auto& columns = m_model->columns();
    // Captions are searched across all columns before any data field, so a column's caption wins
    // over another column's field name.
    for (const auto& column : columns) {
        if (column->caption().compare(name, Qt::CaseInsensitive) == 0) {
            return column->index();
        }
    }
    for (const auto& column : columns) {
        if (column->dataField().compare(name, Qt::CaseInsensitive) == 0) {
            return column->index();
        }
    }
    return -1;
}

void DataGrid::columnHeaderChanged(std::int32_t column) {
    m_model->headerChanged(column);
}

void DataGrid::columnCellsChanged(std::int32_t) {
    refresh();
}

void DataGrid::columnGeometryChanged(std::int32_t column) {
    applyColumnGeometry(m_model->column(column));
}

void DataGrid::applyColumnGeometry(const GridColumn& column) {
    m_applyingGeometry = true;
    QHeaderView* header = m_view->horizontalHeader();
    header->setSectionResizeMode(column.index(), column.allowSizing() ? QHeaderView::Interactive
                                                                      : QHeaderView::Fixed);
    header->resizeSection(column.index(), column.width());
    m_view->setColumnHidden(column.index(), !column.isVisible());
    m_applyingGeometry = false;
}

void DataGrid::bindColumnField(GridColumn& column) {
    column.m_fieldIndex = -1;
    if (m_recordset && m_recordset->isOpen() && !column.dataField().isEmpty()) {
        column.m_fieldIndex = m_recordset->fieldIndex(column.dataField().toStdString());
    }
}

// --- position ------------------------------------------------------------------------------------

std::int32_t DataGrid::currentRow() const {
    // While an edit is ending, the row reported is the edited cell's, because the view's current
    // index may already point elsewhere.
    if (m_endingEdit) {
        return m_endingEdit->row;
    }
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? current.row() : -1;
}

std::int32_t DataGrid::currentColumn() const {
    if (m_endingEdit) {
        return m_endingEdit->column;
    }
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? current.column() : -1;
}

void DataGrid::setCurrentRow(std::int32_t row) {
    // This check also rejects a call with no recordset, since rowCount is then 0.
    if (row < 0 || row >= rowCount()) {
        throw standardError(errc::InvalidProcedureCall, "DataGrid.Row");
    }
    // Write-back happens here, so that its failure reaches the caller.
    if (m_recordset->currentRow() != row) {
        m_recordset->setCurrentRow(row);
    }
    // The current column is kept, or 0 when none is current.
    moveViewTo(row, std::max(currentColumn(), 0));
}

void DataGrid::setCurrentColumn(std::int32_t column) {
    if (column < 0 || column >= columnCount()) {
        throw standardError(errc::InvalidProcedureCall, "DataGrid.Col");
    }
    // An empty result gives row -1, and moveViewTo then clears the current cell.
    moveViewTo(std::max(currentRow(), rowCount() > 0 ? 0 : -1), column);
}

void DataGrid::moveViewTo(std::int32_t row, std::int32_t column) {
    if (row < 0 || column < 0) {
        // NoUpdate clears the current index without touching the selection.
        m_view->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    m_view->moveCurrent(m_model->index(row, column));
}

Variant DataGrid::bookmark() const {
    const std::int32_t row = currentRow();
    return row < 0 ? Variant(Variant::Null) : rowBookmark(row);
}

void DataGrid::setBookmark(const Variant& bookmark) {
    // A bookmark that the recordset cannot find, or the absence of a recordset, gives -1 and so an
    // error.
    const std::int32_t row = m_recordset ? m_recordset->rowOfBookmark(bookmark) : -1;
    if (row < 0) {
        throw standardError(errc::InvalidProcedureCall, "DataGrid.Bookmark");
    }
    setCurrentRow(row);
}

Variant DataGrid::rowBookmark(std::int32_t row) const {
    if (!m_recordset || row < 0 || row >= rowCount()) {
        throw standardError(errc::InvalidProcedureCall, "DataGrid.RowBookmark");
    }
    return m_recordset->bookmarkAt(row);
}

void DataGrid::onCurrentCellChanged(std::int32_t previousRow, std::int32_t previousColumn) {
    const std::int32_t row = currentRow();
    if (row != previousRow) {
        // Pending texts and the last editor text belonged to the row just left.
        m_model->dropPendingTexts();
        m_lastEdit.reset();
        // Moving back with moveViewTo calls this handler again; m_restoringRow keeps that inner
        // call from writing a row or emitting rowColChange.
        if (row >= 0 && !m_restoringRow && m_recordset && m_recordset->currentRow() != row) {
            try {
                m_recordset->setCurrentRow(row);
            } catch (const std::exception& e) {
                // The recordset keeps the user's values and stays on its row; so does the grid.
                m_restoringRow = true;
                // The grid returns to the cell it came from, matching the recordset, which stays
                // on its own row.
                moveViewTo(previousRow, previousColumn);
                m_restoringRow = false;
                Q_EMIT rowWriteFailed(QString::fromUtf8(e.what()));
                return;
            }
        }
        if (!m_restoringRow) {
            // The edited flag clears only on a real move, not while the view is being restored.
            m_rowEdited = false;
        }
    }
    if (!m_restoringRow) {
        Q_EMIT rowColChange(previousRow, previousColumn);
    }
}

// --- selection -----------------------------------------------------------------------------------

void DataGrid::onViewSelectionChanged(const QItemSelection& added, const QItemSelection& removed) {
    // m_syncingSelection ignores the changes that onBookmarkSelection makes itself.
    if (m_syncingSelection || !m_recordset) {
        return;
    }
    QItemSelectionModel* selection = m_view->selectionModel();
    if (!selection->hasSelection()) {
        m_selected.clearSilently();
        return;
    }
    // Work on the change only, with row sets, so that selecting all of a large result stays
    // linear in the rows selected.
    std::set<std::int32_t> gone;
    for (const QItemSelectionRange& range : removed) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            // A removed range can overlap a range that is still selected, so a row counts as gone
            // only if it is no longer selected at all.
            if (!selection->isRowSelected(row)) {
                gone.insert(row);
            }
        }
    }
    if (!gone.empty()) {
        m_selected.removeSilentlyIf([&](const Variant& bookmark) {
            return gone.count(m_recordset->rowOfBookmark(bookmark)) > 0;
        });
    }
    std::set<std::int32_t> present;
    // The rows already held are collected so additions skip them: with row 3 present, an added
    // range of rows 2 to 4 appends only the bookmarks of rows 2 and 4.
    for (std::int32_t i = 0; i < m_selected.count(); ++i) {
        present.insert(m_recordset->rowOfBookmark(m_selected.item(i)));
    }
    for (const QItemSelectionRange& range : added) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            if (present.insert(row).second) {
                m_selected.appendSilently(rowBookmark(row));
            }
        }
    }
}

void DataGrid::onBookmarkSelection(const Variant& bookmark, bool selected) {
    const std::int32_t row = m_recordset ? m_recordset->rowOfBookmark(bookmark) : -1;
    if (row < 0) {
        return;
    }
    m_syncingSelection = true;
    // The Rows flag extends selection of the first cell to the whole row.
    m_view->selectionModel()->select(
        m_model->index(row, 0),
        (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
            QItemSelectionModel::Rows);
    m_syncingSelection = false;
}

// --- cell values ---------------------------------------------------------------------------------

std::int32_t DataGrid::requireCurrentRow() const {
    const std::int32_t row = currentRow();
    if (row < 0) {
        throw standardError(errc::InvalidProcedureCall, "Column.Value");
    }
    return row;
}

Variant DataGrid::currentCellValue(std::int32_t column) const {
    const std::int32_t row = requireCurrentRow();
    // During valueChanging, the proposed value is what Column.Value returns for that column, while
    // the handler receives the stored value as oldValue.
    if (m_changing && m_changing->column == column) {
        return m_changing->value;
    }
    // An unbound column can be read only while it holds a pending text.
    if (this->column(column).fieldIndex() < 0 && !m_model->pendingText(row, column)) {
        throw standardError(errc::InvalidProcedureCall, "Column.Value");
    }
    return m_model->cellValue(row, column);
}

void DataGrid::writeCurrentCell(std::int32_t column, const Variant& value) {
    const std::int32_t row = requireCurrentRow();
    const std::int32_t field = this->column(column).fieldIndex();
    if (field < 0) {
        throw standardError(errc::InvalidProcedureCall, "Column.Value");
    }
    if (m_recordset->currentRow() != row) {
        // Write-back of the row being left can throw here; the exception reaches the caller, and
        // acceptEditedValue turns it into rowWriteFailed.
        m_recordset->setCurrentRow(row);
    }
    // What an earlier editor of the cell held no longer tells what the cell holds.
    if (m_lastEdit && m_lastEdit->row == row && m_lastEdit->column == column) {
        m_lastEdit.reset();
    }
    // A coerced value goes into the recordset and replaces any pending text; a text the field
    // cannot take is kept as pending, and the recordset is left untouched.
    if (auto coerced = coerceForField(m_recordset->fieldKind(field), value)) {
        m_recordset->setValue(field, *coerced);
        m_model->dropPendingText(column);
        m_rowEdited = true;
    } else {
        m_model->setPendingText(row, column, QString::fromStdString(value.asString()));
    }
    m_model->cellChanged(row, column);
}

QString DataGrid::currentCellText(std::int32_t column) const {
    const std::int32_t row = requireCurrentRow();
    // The editor's closing text is shown until the cell is written again or the row changes.
    if (m_lastEdit && m_lastEdit->row == row && m_lastEdit->column == column) {
        return m_lastEdit->text;
    }
    return m_model->displayText(row, column);
}

bool DataGrid::dataChanged() const {
    // Text still open in an editor counts as a change even before it is accepted.
    if (m_model->hasPendingTexts() || m_view->editorHoldsChangedText()) {
        return true;
    }
    // The row's write (leaving it, a commit) ends the change without the grid hearing of it.
    return m_rowEdited && m_recordset && m_recordset->isOpen() && m_recordset->isRowChanged();
}

void DataGrid::resetDataChanged() {
    m_model->dropPendingTexts();
    m_rowEdited = false;
    refresh();
}

// --- editing -------------------------------------------------------------------------------------

bool DataGrid::editAboutToStart(std::int32_t column, int keyAscii) {
    bool cancel = false;
    // Handlers cancel by setting the flag through its reference; only an edit that goes ahead
    // forgets the earlier editor text.
    Q_EMIT editStarting(column, keyAscii, cancel);
    if (!cancel) {
        m_lastEdit.reset();
    }
    return !cancel;
}

void DataGrid::acceptEditedValue(std::int32_t column, const Variant& value) {
    Variant oldValue;
    try {
        // The old value is read before m_changing is set, so it is the stored value rather than
        // the proposed one.
        oldValue = currentCellValue(column);
    } catch (const Error&) {
        return;  // no current row or no field: nothing to accept the value into
    }
    bool cancel = false;
    // m_changing lives only for the duration of the signal, for handlers that read Column.Value.
    m_changing = ChangingValue{column, value};
    Q_EMIT valueChanging(column, oldValue, cancel);
    m_changing.reset();
    if (cancel) {
        // The repaint shows the stored value again in place of the cancelled one.
        refresh();
        return;
    }
    try {
        // valueChanged is emitted on success, which includes a text kept as pending.
        writeCurrentCell(column, value);
    } catch (const std::exception& e) {
        Q_EMIT rowWriteFailed(QString::fromUtf8(e.what()));
        return;
    }
    Q_EMIT valueChanged(column);
}

void DataGrid::editorClosed(const QString& text) {
    // Acts only inside an EndingEdit scope whose edited cell is valid.
    if (!m_endingEdit || m_endingEdit->row < 0 || m_endingEdit->column < 0) {
        return;
    }
    m_lastEdit = EditText{m_endingEdit->row, m_endingEdit->column, text};
    Q_EMIT editEnded(m_endingEdit->column);
}

DataGrid::EndingEdit::EndingEdit(DataGrid& grid, const QModelIndex& edited)
    : m_grid(grid), m_outer(grid.m_endingEdit) {
    grid.m_endingEdit = edited.isValid() ? Cell{edited.row(), edited.column()} : Cell{-1, -1};
}

DataGrid::EndingEdit::~EndingEdit() {
    m_grid.m_endingEdit = m_outer;
}

// --- geometry ------------------------------------------------------------------------------------

std::int32_t DataGrid::columnAtX(double x) const {
    // x is in grid coordinates: with the viewport's left edge at 40, x = 30 gives -10, which lies
    // over the row header and returns -1.
    const double viewportX = x - m_view->viewport()->geometry().left();
    if (viewportX < 0) {
        return -1;
    }
    return m_view->columnAt(static_cast<int>(viewportX));
}

std::int32_t DataGrid::rowAtY(double y) const {
    const double viewportY = y - m_view->viewport()->geometry().top();
    if (viewportY < 0) {
        return -1;
    }
    return m_view->rowAt(static_cast<int>(viewportY));
}

std::int32_t DataGrid::rowTop(std::int32_t row) const {
    // Adds the viewport's offset so the result is in grid coordinates, like the x and y taken by
    // columnAtX and rowAtY.
    return m_view->viewport()->geometry().top() + m_view->rowViewportPosition(row);
}

std::int32_t DataGrid::rowHeight() const {
    return m_view->verticalHeader()->defaultSectionSize();
}

std::int32_t DataGrid::columnLeft(std::int32_t column) const {
    return m_view->viewport()->geometry().left() + m_view->columnViewportPosition(column);
}

// --- styles --------------------------------------------------------------------------------------

void DataGrid::setFetchRowStyle(bool on) {
    m_fetchRowStyle = on;
    // Style changes only repaint; no data is reloaded.
    refresh();
}

void DataGrid::setStyleCallbacks(GridStyleCallbacks* callbacks) {
    m_styleCallbacks = callbacks;
    refresh();
}

}  // namespace esd::grid
