/*
 * Each setter stores its setting and then tells the owning grid what to redraw: the header, this
 * column's cells, or the column geometry. Setters that validate throw an InvalidProcedureCall
 * error before storing, so rejected input leaves the old setting in place. Value and text reads
 * and writes carry no row of their own; they pass this column's index to the grid, which works on
 * its current row.
 */
#include "platform/grid/GridColumn.h"

#include "platform/grid/DataGrid.h"
#include "platform/grid/EditMask.h"
#include "platform/values/Error.h"

namespace esd::grid {

GridColumn::GridColumn(DataGrid& grid, std::int32_t index, QString dataField)
    : m_grid(grid), m_index(index), m_dataField(dataField), m_caption(std::move(dataField)) {}

void GridColumn::setCaption(const QString& caption) {
    m_caption = caption;
    m_grid.columnHeaderChanged(m_index);
}

void GridColumn::setHeadingAlignment(Alignment alignment) {
    m_headingAlignment = alignment;
    m_grid.columnHeaderChanged(m_index);
}

void GridColumn::setBold(bool bold) {
    m_bold = bold;
    m_grid.columnCellsChanged(m_index);
}

void GridColumn::setWidth(std::int32_t pixels) {
    if (pixels < 0) {
        throw standardError(errc::InvalidProcedureCall, "Column.Width");
    }
    m_width = pixels;
    m_grid.columnGeometryChanged(m_index);
}

void GridColumn::setAllowSizing(bool allow) {
    m_allowSizing = allow;
    m_grid.columnGeometryChanged(m_index);
}

void GridColumn::setVisible(bool visible) {
    m_visible = visible;
    m_grid.columnGeometryChanged(m_index);
}

void GridColumn::setNumberFormat(const QString& format) {
    m_numberFormat = format;
    m_numberFormatUtf8 = format.toStdString();
    m_grid.columnCellsChanged(m_index);
}

void GridColumn::setButton(bool on) {
    m_button = on;
    m_grid.columnCellsChanged(m_index);
}

void GridColumn::setLocked(bool locked) {
    // Only stored; no redraw is requested.
    m_locked = locked;
}

void GridColumn::setEditMask(const QString& mask) {
    if (!isKnownEditMask(mask)) {
        throw standardError(errc::InvalidProcedureCall, "Column.EditMask");
    }
    m_editMask = mask;
}

void GridColumn::setDataField(const QString& field) {
    m_dataField = field;
    // Rebinds before the redraw so the redrawn cells read the new field.
    m_grid.bindColumnField(*this);
    m_grid.columnCellsChanged(m_index);
}

void GridColumn::setFetchStyle(std::int32_t mode) {
    if (mode != fetchStyleNone && mode != fetchStyleEveryCell) {
        throw standardError(errc::InvalidProcedureCall, "Column.FetchStyle");
    }
    m_fetchStyle = mode;
    m_grid.columnCellsChanged(m_index);
}

Variant GridColumn::value() const {
    return m_grid.currentCellValue(m_index);
}

void GridColumn::setValue(const Variant& value) {
    m_grid.writeCurrentCell(m_index, value);
}

QString GridColumn::text() const {
    return m_grid.currentCellText(m_index);
}

}  // namespace esd::grid
