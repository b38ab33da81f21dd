#pragma once
// The grid's table model: one row per recordset row, one column per grid column. Every cell is
// read through the recordset (valueAt) when asked; nothing is copied or cached except the styles
// of the row and cell last painted, so the cost of a paint does not depend on the row count.
//
// The model owns the grid's columns and its edit buffer: the pending texts of the current row
// (typed texts that are no value of their field). Rows, bookmarks and the style callbacks are
// read through the grid's public interface.
//
// Display texts: a value-list translation when the column translates and has an entry for the
// value, else the value formatted with the column's number format, else its standard text; Null
// shows as "". A pending text shows as typed. Styles: Foreground/Background roles from the grid's
// style callbacks (GridStyle.h); a callback that fails leaves the normal style.
//
// For assistive technology a cell reads as its column's caption and its display text ("Clock In,
// 08:00 AM", "blank" for an empty cell), and its description says how it is edited from the
// keyboard (F4 for a cell with a button) or that it is read only.
#include <QAbstractTableModel>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/grid/GridColumn.h"
#include "platform/grid/GridStyle.h"
#include "platform/values/Variant.h"

namespace esd::grid {

class DataGrid;

class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit RecordsetModel(DataGrid& grid);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // --- columns ---
    // Out of range: esd::Error 9.
    GridColumn& column(std::int32_t index) const;
    const std::vector<std::unique_ptr<GridColumn>>& columns() const { return m_columns; }
    // Inside a reset only.
    void setColumns(std::vector<std::unique_ptr<GridColumn>> columns);

    // --- edit buffer: pending texts of one row, by column ---
    const QString* pendingText(std::int32_t row, std::int32_t column) const;
    void setPendingText(std::int32_t row, std::int32_t column, const QString& text);
    void dropPendingText(std::int32_t column);
    void dropPendingTexts();
    bool hasPendingTexts() const { return !m_pendingTexts.empty(); }

    // The cell's value as the grid holds it (a pending text included); Empty when the column has
    // no field.
    Variant cellValue(std::int32_t row, std::int32_t column) const;
    QString displayText(std::int32_t row, std::int32_t column) const;
    QString accessibleText(std::int32_t row, std::int32_t column) const;
    QString accessibleDescription(std::int32_t column) const;

    // Rows or columns are replaced wholesale (new data source, requery, column layout) between
    // these two: views hear of the reset before anything they read changes. ResetScope pairs them.
    void beginReset();
    void endReset();
    class ResetScope {
    public:
        explicit ResetScope(RecordsetModel& model) : m_model(model) { m_model.beginReset(); }
        ~ResetScope() { m_model.endReset(); }
        ResetScope(const ResetScope&) = delete;
        ResetScope& operator=(const ResetScope&) = delete;

    private:
        RecordsetModel& m_model;
    };
    void cellChanged(std::int32_t row, std::int32_t column);
    void headerChanged(std::int32_t column);
    // A new paint starts: styles are asked afresh.
    void beginPaint();

    // How often data() was asked, for tests that check the model reads only what is shown.
    std::uint64_t dataRequests() const { return m_dataRequests; }

private:
    std::optional<QColor> styleColor(std::int32_t row, std::int32_t column, bool foreground) const;
    const CellStyle& rowStyle(std::int32_t row) const;

    DataGrid& m_grid;
    std::vector<std::unique_ptr<GridColumn>> m_columns;
    std::int32_t m_pendingRow = -1;
    std::map<std::int32_t, QString> m_pendingTexts;
    mutable std::uint64_t m_dataRequests = 0;
    // Style of the row / cell painted last; rows and cells are painted one after another.
    mutable std::int32_t m_styledRow = -1;
    mutable CellStyle m_rowStyle;
    mutable std::int32_t m_styledCellRow = -1;
    mutable std::int32_t m_styledCellColumn = -1;
    mutable CellStyle m_cellStyle;
};

}  // namespace esd::grid
