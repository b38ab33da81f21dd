#pragma once
// A fully fetched result with a current row: the stand-in for the classic recordsets.
//
// Rows are kept once, compactly (typed columns and a null mask, see RowSet.h), and shared with
// every clone; each recordset and clone has its own current row and its own edit buffer. Values
// are turned into Variants on read. Fields are found by position or by name, names compared
// without regard to case (so PostgreSQL's folded names are found by the names the SQL wrote).
//
// Bookmarks are Double Variants that stay valid for the life of the fetched rows and identify
// them across clones. requery() fetches a new set of rows: bookmarks taken before it are unknown
// afterwards, to this recordset and to every clone, never silently mapped to another row.
//
// Optimistic write-back: setValue() on a recordset opened with LockType::Optimistic marks the row.
// Leaving it (any move, setBookmark, requery, close) or update() writes the changed columns to
// their base table as "UPDATE t SET c = ? ... WHERE key = ? AND c = <value read> ...", all bound.
// Zero rows affected throws ConflictError naming the table and key; the recordset keeps the
// user's values (nothing typed is lost) and stays on the row. The value read is the one this
// recordset showed when the field was first set, so of two clones that set the same field of
// one row the second to write gets the conflict, as a second workstation would. A column that does not come from a
// base table with a primary key in the result is read-only: writing it throws RecordsetError.
//
// Not thread-safe: one recordset, its clones and its connection belong to one thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Types.h"
#include "platform/values/Variant.h"

namespace esd::data {

class Connection;
class RowSet;

class Recordset {
public:
    // Made by Connection::openRecordset and Database::openRecordset; sql is the text as the
    // caller wrote it and params its bound values, both kept for requery(). Lock Unspecified is
    // ReadOnly.
    Recordset(std::shared_ptr<Connection> connection, std::string sql, CursorType cursor,
              LockType lock, std::shared_ptr<RowSet> rows, std::vector<Variant> params = {});
    // Closes; a pending row is written, and a failure of that write cannot be reported from a
    // destructor: call close() or update() first where it matters.
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    bool isOpen() const;
    void close();  // writes a pending row first; closing twice is harmless
    // close() for a recordset being let go: a DataError from writing the pending row is dropped
    // (the row stays pending and the recordset open) and reported by returning false. Anything
    // else a close may raise is no failure to drop and ends the program (noexcept).
    bool closeNoThrow() noexcept;
    void requery();

    bool bof() const;
    bool eof() const;
    bool isEmpty() const { return bof() && eof(); }
    void moveFirst();
    void moveLast();
    void moveNext();      // at EOF: RecordsetError
    void movePrevious();  // at BOF, or forward-only cursor: RecordsetError
    // Every row is fetched on open, so this is the full count at once (never -1), whatever the
    // cursor and the position.
    std::int32_t recordCount() const;
    // 0-based current row, or -1 at BOF/EOF; setting it moves there (with write-back).
    std::int32_t currentRow() const;
    void setCurrentRow(std::int32_t row);

    std::int32_t fieldCount() const;
    const std::string& fieldName(std::int32_t field) const;
    ColumnKind fieldKind(std::int32_t field) const;
    // -1 when there is no such field.
    std::int32_t fieldIndex(std::string_view name) const;
    // Whether setValue() may write this field (optimistic lock and a keyed base column).
    bool isFieldWritable(std::int32_t field) const;

    // Current row's values; unknown name, or no current row: RecordsetError.
    Variant value(std::int32_t field) const;
    Variant value(std::string_view name) const;
    void setValue(std::int32_t field, const Variant& value);
    void setValue(std::string_view name, const Variant& value);
    bool isRowChanged() const;  // a value was set and not yet written
    void update();              // writes the pending row now
    void cancelUpdate();        // drops the pending values

    // Random access without moving, for views: the edit buffer's value on the pending row.
    Variant valueAt(std::int32_t row, std::int32_t field) const;
    bool isNullAt(std::int32_t row, std::int32_t field) const;

    Variant bookmark() const;  // current row's bookmark; no current row: RecordsetError
    void setBookmark(const Variant& bookmark);  // unknown bookmark: RecordsetError
    Variant bookmarkAt(std::int32_t row) const;
    std::int32_t rowOfBookmark(const Variant& bookmark) const;  // -1 when unknown

    // A recordset over the same rows with its own current row (at the first row) and edit
    // buffer; lock Unspecified keeps this recordset's lock type. Bookmarks and clones need a
    // static cursor (RecordsetError on forward-only). A requery() by any member of the group
    // writes every member's pending row, replaces the rows of all, and puts each at its first
    // row; closing one leaves the others open.
    std::shared_ptr<Recordset> clone(LockType lock = LockType::Unspecified) const;

    const std::string& sql() const;
    CursorType cursorType() const;
    LockType lockType() const;

    // Raised around requery() of this recordset or of a clone replacing the rows, so that a view
    // announces its reset while it still reads the old rows: about-to-be-replaced once the new
    // rows are fetched and before they take the old ones' place, replaced afterwards. A requery
    // that fails raises neither. Not copied by clone.
    void setRowsAboutToBeReplacedListener(std::function<void()> listener);
    void setRowsReplacedListener(std::function<void()> listener);

private:
    struct Group;
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace esd::data
