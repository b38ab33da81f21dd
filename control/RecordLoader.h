#pragma once
// Opens the control's recordsets on the host's connection: the grid's rows from the host's SQL
// (GridRecordset: static cursor, optimistic lock, so that bookmarks, clones, requeries and cell
// write-back work) and the two reason lists of the reason columns (static, read-only).
//
// Loading first lets the engine release its read locks and refresh its cache and refreshes the
// host's connection, pending window messages running after each, so the new rows include every
// change committed before. Host code may therefore run during a load; it must not load again
// from there.
//
// Failures: a statement that cannot be opened reaches the caller (esd::Error, from the data
// layer). Closing the recordsets that are being replaced never fails a load.
#include <memory>
#include <string>

namespace esd::data {
class Recordset;
}
namespace esd::grid {
class DataGrid;
}

namespace esd {

class GlobalServices;
class RowStyler;

class RecordLoader {
public:
    RecordLoader(grid::DataGrid& grid, RowStyler& styler);
    ~RecordLoader();

    // Replaces GridRecordset with the rows of sql and binds them to the grid. When the statement
    // fails the old rows are gone already: the grid is unbound (it shows nothing rather than a
    // closed recordset) and the error is rethrown.
    void loadGrid(GlobalServices& services, const std::string& sql);

    // Reopens InReasonRecordset and ReasonTypeRecordset; a failure reaches the caller and leaves
    // the lists that did not open empty (null).
    void openReasonLists(GlobalServices& services);

    const std::shared_ptr<data::Recordset>& GridRecordset() const { return m_gridRecordset; }
    const std::shared_ptr<data::Recordset>& InReasonRecordset() const { return m_inReasons; }
    const std::shared_ptr<data::Recordset>& ReasonTypeRecordset() const { return m_outReasons; }

private:
    grid::DataGrid& m_grid;
    RowStyler& m_styler;
    std::shared_ptr<data::Recordset> m_gridRecordset;
    std::shared_ptr<data::Recordset> m_inReasons;
    std::shared_ptr<data::Recordset> m_outReasons;
};

}  // namespace esd
