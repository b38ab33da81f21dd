#pragma once
// How an edit of the grid reaches the database: GridRecordset writes a changed row when it leaves
// it (optimistic write-back, platform/data/Recordset.h). The editing handlers commit a row by
// moving GridRecordset one row forward, letting pending window messages run, and moving it back.
//
// A move that finds no row (at the end) is ignored, as the editing handlers always did; a row
// the database refuses is never dropped unnoticed:
// - a row that another workstation changed or deleted since it was read (ConflictError) is never
//   overwritten. The user is told which time record it is, the change is dropped, and
//   GridRecordset is requeried so that the grid shows the stored values, still on the same
//   record. The same recovery runs when the grid reports that a row it left could not be written
//   (DataGrid::rowWriteFailed).
// - a database that cannot take the row now (ConnectionError: unreachable, the server restarted;
//   BusyError: another workstation is saving) keeps the change: the user is told so in plain
//   words and may retry at once; otherwise the next move writes it.
// - any other refusal of the engine (a constraint) is shown with the engine's description under
//   "Schedule Details" and the change is dropped, so the cell shows what is stored.
//
// User-interface thread only.
#include <QString>
#include <memory>

namespace esd {

namespace data {
class Recordset;
}

class ControlContext;

// The title of the messages of editing in the grid.
inline constexpr const char* ScheduleDetailsTitle = "Schedule Details";

// Commits GridRecordset's current row by leaving it and coming back; a move that fails is not
// undone by a move back (the recordset stays on its row).
void commitGridRow(ControlContext& context);

// For DataGrid::rowWriteFailed: writes the pending row again; a conflict recovers as above, any
// other failure is shown to the user with its description and keeps what was entered.
void retryFailedGridWrite(ControlContext& context, const QString& description);

// When the user hears of a change lost by closeGridRecordset.
enum class UnsavedNotice {
    // At once, in a message box (a new Sql: the host's call is running).
    Now,
    // From the application's event loop once it runs again: the control is being destroyed, and
    // no window may run inside a destructor. The notice is logged as well, for an application
    // that quits before its loop runs again.
    Deferred
};

// Closes and releases the grid's recordset (a new Sql, the control's destruction). A pending
// change that cannot be written then is dropped with the recordset, and the user is told which
// record's change was not saved; the caller goes on as if the close had succeeded.
void closeGridRecordset(std::shared_ptr<data::Recordset>& recordset,
                        UnsavedNotice notice = UnsavedNotice::Now) noexcept;

}  // namespace esd
