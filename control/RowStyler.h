#pragma once
// Answers the grid's row and cell style callbacks from the reason colour table: the row's value
// in the chosen field (a reason colour index) picks the colour pair.
//
// Rows are read through StyleRecordset, a clone of the grid's recordset kept between callbacks,
// so that painting never moves the grid's own current row. The clone is made on first need and
// made again only when it no longer knows a bookmark (after a requery); no recordset is opened
// per call, so a callback costs the same for 10 rows as for 200,000.
//
// Nothing is reported from a callback: a failure leaves the colours set so far.
#include <cstdint>
#include <memory>

#include "control/StyleSettings.h"
#include "platform/grid/GridStyle.h"

namespace esd::data {
class Recordset;
}
namespace esd::grid {
class DataGrid;
}

namespace esd {

class RowStyler : public grid::GridStyleCallbacks {
public:
    RowStyler(const grid::DataGrid& grid, const StyleSettings& settings);
    ~RowStyler() override;

    void rowStyle(const Variant& bookmark, grid::RowStyle& style) override;
    // Every asked-for cell gets its row's colours; condition and column are not looked at.
    void cellStyle(std::int32_t condition, const Variant& bookmark, std::int32_t column,
                   grid::CellStyle& style) override;

    // Closes and drops the clone (before a new load, and when the control goes).
    void releaseStyleRecordset() noexcept;
    const std::shared_ptr<data::Recordset>& StyleRecordset() const { return m_styleRecordset; }

private:
    void applyPair(std::int32_t field, const Variant& bookmark, grid::CellStyle& style);
    bool positionOn(const Variant& bookmark);
    std::int32_t colourIndex(std::int32_t field) const;

    const grid::DataGrid& m_grid;
    const StyleSettings& m_settings;
    std::shared_ptr<data::Recordset> m_styleRecordset;
};

}  // namespace esd
