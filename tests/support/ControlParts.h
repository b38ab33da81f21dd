#pragma once
// The control's inner parts as a test reaches them: its grid and pop-up menu as the child widgets
// they are, the grid's rows as the grid's data source and the row styler as the grid's style
// callbacks. These are the ways any code holding the widget has, so the control keeps no members
// for its tests. A part that is missing fails the test that asked for it (std::logic_error).
#include <QMenu>
#include <memory>
#include <stdexcept>

#include "control/EmpSch_Detail.h"
#include "control/RowStyler.h"
#include "platform/data/Recordset.h"
#include "platform/grid/DataGrid.h"

namespace esd::test {

template <class Part>
Part& childOf(const EmpSch_Detail& control) {
    auto* part = control.findChild<Part*>(QString(), Qt::FindDirectChildrenOnly);
    if (part == nullptr) {
        throw std::logic_error("the control has no such child");
    }
    return *part;
}

// The grid filling the control (IO_TDBG).
inline grid::DataGrid& gridOf(const EmpSch_Detail& control) {
    return childOf<grid::DataGrid>(control);
}

// The control's pop-up menu (MnuRightClick).
inline QMenu& menuOf(const EmpSch_Detail& control) { return childOf<QMenu>(control); }

// The rows of the last load (GridRecordset); null before it and after a failed one.
inline std::shared_ptr<data::Recordset> gridRowsOf(const EmpSch_Detail& control) {
    return gridOf(control).dataSource();
}

// The styler answering the grid's row and cell style callbacks.
inline RowStyler& stylerOf(const EmpSch_Detail& control) {
    auto* styler = dynamic_cast<RowStyler*>(gridOf(control).styleCallbacks());
    if (styler == nullptr) {
        throw std::logic_error("the grid has no row styler");
    }
    return *styler;
}

}  // namespace esd::test
