#include "control/RowStyler.h"

#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/values/Vb.h"

namespace esd {

RowStyler::RowStyler(const grid::DataGrid& grid, const StyleSettings& settings)
    : m_grid(grid), m_settings(settings) {}

RowStyler::~RowStyler() { releaseStyleRecordset(); }

void RowStyler::rowStyle(const Variant& bookmark, grid::RowStyle& style) {
    applyPair(m_settings.rowStyleBaseOnCol, bookmark, style);
}

void RowStyler::cellStyle(std::int32_t, const Variant& bookmark, std::int32_t,
                          grid::CellStyle& style) {
    applyPair(m_settings.cellStyleBaseOnCol, bookmark, style);
}

void RowStyler::applyPair(std::int32_t field, const Variant& bookmark, grid::CellStyle& style) {
    if (field < 0) {
        return;
    }
    // A row that cannot be found paints with the default pair rather than another row's.
    const std::int32_t index = positionOn(bookmark) ? colourIndex(field) : 0;
    style.foreground = static_cast<std::uint32_t>(m_settings.colors.foreColor(index));
    style.background = static_cast<std::uint32_t>(m_settings.colors.backColor(index));
}

bool RowStyler::positionOn(const Variant& bookmark) {
    if (m_styleRecordset && m_styleRecordset->rowOfBookmark(bookmark) >= 0) {
        m_styleRecordset->setBookmark(bookmark);
        return true;
    }
    const auto& gridRecordset = m_grid.dataSource();
    if (!gridRecordset || gridRecordset->rowOfBookmark(bookmark) < 0) {
        return false;
    }
    releaseStyleRecordset();
    m_styleRecordset = gridRecordset->clone();
    m_styleRecordset->setBookmark(bookmark);
    return true;
}

std::int32_t RowStyler::colourIndex(std::int32_t field) const {
    if (field >= m_styleRecordset->fieldCount()) {
        return 0;
    }
    const Variant value = m_styleRecordset->value(field);
    if (value.isNull()) {
        return 0;
    }
    try {
        return vb::toInteger(value);
    } catch (const Error&) {
        // A value that is no 16-bit number names no colour pair.
        return 0;
    }
}

void RowStyler::releaseStyleRecordset() noexcept {
    if (m_styleRecordset) {
        // The clone never holds edits: a failed close loses nothing, and the release goes on.
        m_styleRecordset->closeNoThrow();
        m_styleRecordset.reset();
    }
}

}  // namespace esd
