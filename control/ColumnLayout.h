#pragma once
// Carries the column model across to the grid and back.
//
// describeGrid: after a load, one descriptor per grid column, in grid order (caption as key,
// width in twips, current value, lock, format, visibility); ColType and Button start at 0/False.
//
// apply (UpdateCols): each grid column i takes descriptor i + 1's caption, width, visibility,
// format, button and lock, then the editing set-up of its kind: dates get the date format and
// mask and a calendar button unless locked; times the "HH:MM AM/PM" format, the time mask, a
// button unless locked, and are always locked for typing (the pop-up editor changes them);
// reason columns a translating value list of the reasons (value 0 first). Last, the grid holds
// the layout across requeries.
//
// Failures of apply reach the caller and stop the layout where they happen: a missing descriptor
// is error 91, and a grid setting the grid refuses is the grid's error; the columns before keep
// their new settings and the layout is not held.
#include <cstdint>
#include <functional>
#include <memory>

namespace esd::data {
class Recordset;
}
namespace esd::grid {
class DataGrid;
class GridColumn;
}  // namespace esd::grid

namespace esd {

class Col;
class Cols;

class ColumnLayout {
public:
    // The opened reason list of a reason column: in-reasons when inReason is true, else the
    // out-reasons. Opening a list that was never opened may lay the columns out once more.
    using ReasonListSource = std::function<std::shared_ptr<data::Recordset>(bool inReason)>;

    explicit ColumnLayout(grid::DataGrid& grid);

    void describeGrid(Cols& columns) const;
    void apply(const Cols* columns, const ReasonListSource& reasonList) const;

private:
    void applyKind(grid::GridColumn& column, Col& descriptor,
                   const ReasonListSource& reasonList) const;

    grid::DataGrid& m_grid;
};

}  // namespace esd
