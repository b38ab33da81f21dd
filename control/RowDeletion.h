#pragma once
// Deletes the grid's selected rows, each with the later records of its person's day
// (DeleteSelectedRows, run by the context menu's "&Delete"), through the control's context
// (timecard/ControlContext.h).
//
// Nothing happens on an empty grid or without a date in CurrentDate; without a selection the
// user is told to select a row. Otherwise the user confirms (No is the default), and the rows
// are processed in the order they were selected, through a clone of GridRecordset so that the
// grid's current row stays where it is. A row's deletion is the later records of its day (with
// their AbsTable rows), the reopening of the latest remaining record, the row itself, and the
// removal of a typed record left alone on the day.
//
// Each row's deletion is one transaction on the host's connection: a row whose deletion fails
// anywhere is rolled back whole, so no day is left with half a chain deleted, and the next row
// is processed. After the walk GridRecordset is requeried (also after failures, so the grid shows
// what is stored), one message under "Delete" names every row that could not be deleted with the
// engine's reason, and AfterChangeMade tells the host when any row was deleted. A failure of the
// requery itself reaches the caller after that. After a deletion the current row is the one
// above the first deleted row (the record reopened when they were the day's last), not the
// grid's first.
//
// Pending window messages run before each row; a handler that runs then must not reload the
// grid. Only rows selected when the user confirmed are deleted, each while it is still selected:
// a row the selection gains meanwhile (a click, a host's handler) stays, as does one it loses.
// The rights are not consulted here: the menu enables the entry from RightToDeleteRow.
//
// User-interface thread only.
#include <QString>
#include <QStringList>
#include <cstdint>

#include "platform/values/DateTime.h"
#include "platform/values/Variant.h"

namespace esd {

class ControlContext;

namespace data {
class Recordset;
}

class RowDeletion {
public:
    // The context must outlive this object.
    explicit RowDeletion(ControlContext& context);

    void DeleteSelectedRows();

    // The confirmation asked before rows are deleted (selectedRows > 0).
    static QString question(std::int32_t selectedRows);

private:
    // One selected row: lets pending messages run, reads the row's record through walk and
    // deletes its chain; a failure is added to notDeleted. True when the row still existed.
    bool deleteSelectedRow(data::Recordset& walk, const Variant& bookmark, DateTime day,
                           QStringList& notDeleted);
    // Deletes one row's chain in its own transaction; true when the row still existed.
    bool deleteRow(std::int32_t timId, std::int32_t pid, DateTime day);
    // The row as the user sees it in the grid: its visible cells' texts.
    QString rowLabel(const Variant& bookmark) const;

    ControlContext& m_context;
};

}  // namespace esd
