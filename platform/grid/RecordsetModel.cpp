/*
 * Serves recordset rows to Qt views on demand. data() sends display and edit roles to displayText,
 * which reads cellValue: a pending typed text first, else the recordset through the column's
 * field. Colour roles go to styleColor, which asks the grid's row and cell style callbacks and
 * caches the last row and the last cell. beginPaint and endReset drop those caches. Column access
 * throws error 9 when out of range, and locked columns lose the editable flag.
 */
#include "platform/grid/RecordsetModel.h"

#include <QFont>

#include "platform/data/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/values/Error.h"
#include "platform/values/Vb.h"

namespace esd::grid {
namespace {

// Any alignment other than Right or Center maps to left, and every case is centred vertically.
Qt::Alignment qtAlignment(Alignment alignment) {
    switch (alignment) {
    case Alignment::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case Alignment::Center: return Qt::AlignCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

template <typename Callback>
void callStyleCallback(const Callback& callback) {
    try {
        callback();
    } catch (...) {
        // A style callback that fails leaves the normal style: painting must go on.
    }
}

}  // namespace

RecordsetModel::RecordsetModel(DataGrid& grid) : QAbstractTableModel(&grid), m_grid(grid) {}

int RecordsetModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: only the invisible root has rows.
    return parent.isValid() ? 0 : m_grid.rowCount();
}

int RecordsetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

GridColumn& RecordsetModel::column(std::int32_t index) const {
    // columnCount() with its default parent is the number of owned columns.
    if (index < 0 || index >= columnCount()) {
        throw standardError(errc::SubscriptOutOfRange, "Columns");
    }
    return *m_columns[static_cast<std::size_t>(index)];
}

void RecordsetModel::setColumns(std::vector<std::unique_ptr<GridColumn>> columns) {
    m_columns = std::move(columns);
}

const QString* RecordsetModel::pendingText(std::int32_t row, std::int32_t column) const {
    // Pending texts belong to one row only. Every other row sees none, in every column.
    if (row != m_pendingRow) {
        return nullptr;
    }
    const auto found = m_pendingTexts.find(column);
    return found == m_pendingTexts.end() ? nullptr : &found->second;
}

void RecordsetModel::setPendingText(std::int32_t row, std::int32_t column, const QString& text) {
    // The row is recorded on each call. Texts already held for other columns are kept.
    m_pendingRow = row;
    m_pendingTexts[column] = text;
}

void RecordsetModel::dropPendingText(std::int32_t column) {
    // Only the map changes. m_pendingRow stays as it was.
    m_pendingTexts.erase(column);
}

void RecordsetModel::dropPendingTexts() {
    m_pendingTexts.clear();
}

Variant RecordsetModel::cellValue(std::int32_t row, std::int32_t column) const {
    if (const QString* pending = pendingText(row, column)) {
        // A pending text comes back as a string Variant, so it shows as typed even when it is no
        // valid value of the field.
        return Variant(pending->toStdString());
    }
    const std::int32_t field = this->column(column).fieldIndex();
    // A column without a field (negative index), or a grid without a data source, gives an Empty
    // Variant, which displays as blank.
    if (field < 0 || !m_grid.dataSource()) {
        return {};
    }
    return m_grid.dataSource()->valueAt(row, field);
}

QString RecordsetModel::displayText(std::int32_t row, std::int32_t column) const {
    const GridColumn& col = this->column(column);
    const Variant value = cellValue(row, column);
    if (value.isNull() || value.isEmpty()) {
        return {};
    }
    // Translation is tried first. A translating column whose list has no entry for the value falls
    // through to formatting.
    if (col.valueList().translate()) {
        if (auto display = col.valueList().displayOf(value)) {
            return *display;
        }
    }
    // A number format applies to every non-blank value, not only numbers. Without one, vb::toText
    // gives the standard text.
    if (!col.numberFormatUtf8().empty()) {
        return QString::fromStdString(vb::format(value, col.numberFormatUtf8()));
    }
    return QString::fromStdString(vb::toText(value));
}

QString RecordsetModel::accessibleText(std::int32_t row, std::int32_t column) const {
    // A screen reader moving along a row reads no header; the caption tells what the value is.
    const QString caption = this->column(column).caption();
    QString shown = displayText(row, column);
    // Example: caption "Rate" on an empty cell reads "Rate, blank". An empty caption over "12"
    // reads just "12".
    if (shown.isEmpty()) {
        shown = QStringLiteral("blank");
    }
    return caption.isEmpty() ? shown : caption + QStringLiteral(", ") + shown;
}

QString RecordsetModel::accessibleDescription(std::int32_t column) const {
    const GridColumn& col = this->column(column);
    // A button takes precedence over the lock: a locked button column still reads "Press F4 to
    // choose".
    if (col.button()) {
        return QStringLiteral("Press F4 to choose");
    }
    return col.isLocked() ? QStringLiteral("Read only") : QString();
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const {
    // Counted before the validity check, so tests see every call, invalid indexes included.
    ++m_dataRequests;
    if (!index.isValid()) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
    // The edit role gives the same display text, so an editor starts with what the cell shows,
    // translated or formatted.
    case Qt::EditRole: return displayText(index.row(), index.column());
    case Qt::AccessibleTextRole: return accessibleText(index.row(), index.column());
    case Qt::AccessibleDescriptionRole: return accessibleDescription(index.column());
    case Qt::ForegroundRole:
    case Qt::BackgroundRole: {
        // Both colour roles share styleColor's caches. No colour gives an invalid QVariant, and
        // the view keeps its normal colour.
        const auto color = styleColor(index.row(), index.column(), role == Qt::ForegroundRole);
        return color ? QVariant(*color) : QVariant();
    }
    case Qt::FontRole:
        // A bold column gets a default-constructed font with bold set. Other columns return
        // nothing for this role.
        if (column(index.column()).bold()) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    default: return {};
    }
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The vertical header and out-of-range sections get no data.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) {
        return {};
    }
    const GridColumn& col = column(section);
    switch (role) {
    case Qt::DisplayRole: return col.caption();
    case Qt::TextAlignmentRole: return QVariant::fromValue(qtAlignment(col.headingAlignment()));
    default: return {};
    }
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Locked columns stay selectable but lose ItemIsEditable.
    if (!column(index.column()).isLocked()) {
        result |= Qt::ItemIsEditable;
    }
    return result;
}

void RecordsetModel::beginReset() {
    beginResetModel();
}

void RecordsetModel::endReset() {
    // -1 matches no row, so the first paint after a reset asks the callbacks again.
    // m_styledCellColumn needs no reset, because the row check already fails.
    m_styledRow = -1;
    m_styledCellRow = -1;
    endResetModel();
}

void RecordsetModel::cellChanged(std::int32_t row, std::int32_t column) {
    const QModelIndex cell = index(row, column);
    Q_EMIT dataChanged(cell, cell);
}

void RecordsetModel::headerChanged(std::int32_t column) {
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

void RecordsetModel::beginPaint() {
    m_styledRow = -1;
    m_styledCellRow = -1;
}

const CellStyle& RecordsetModel::rowStyle(std::int32_t row) const {
    // Example: painting row 7 across four columns calls the row callback once, because every later
    // colour lookup in that row hits this cache.
    if (row != m_styledRow) {
        m_styledRow = row;
        m_rowStyle = {};
        // The callback runs only when fetchRowStyle is on and callbacks exist. Otherwise the empty
        // style keeps normal colours.
        if (m_grid.fetchRowStyle() && m_grid.styleCallbacks() != nullptr) {
            callStyleCallback([&] {
                m_grid.styleCallbacks()->rowStyle(m_grid.rowBookmark(row), m_rowStyle);
            });
        }
    }
    return m_rowStyle;
}

std::optional<QColor> RecordsetModel::styleColor(std::int32_t row, std::int32_t column,
                                                 bool foreground) const {
    const GridColumn& col = this->column(column);
    // A copy, so the cached row style stays as the row callback left it.
    CellStyle style = rowStyle(row);
    if (col.fetchStyle() != fetchStyleNone && m_grid.styleCallbacks() != nullptr) {
        // Foreground and Background of one cell arrive as two data() calls. This cache makes them
        // cost one callback.
        if (row != m_styledCellRow || column != m_styledCellColumn) {
            m_styledCellRow = row;
            m_styledCellColumn = column;
            // The cell style is seeded from the row style, so the callback overrides only the
            // entries it sets. Condition is always passed as 0.
            m_cellStyle = style;
            callStyleCallback([&] {
                m_grid.styleCallbacks()->cellStyle(0, m_grid.rowBookmark(row), column, m_cellStyle);
            });
        }
        style = m_cellStyle;
    }
    const auto& classic = foreground ? style.foreground : style.background;
    // An unset entry means no colour of its own for that role.
    if (!classic) {
        return std::nullopt;
    }
    return toQColor(*classic);
}

}  // namespace esd::grid
