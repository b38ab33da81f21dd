/*
 * Gives a fetched RowSet a current row, field access by number or name, optimistic edits and
 * bookmarks, with clones sharing the rows through a Group. Each public call checks its
 * preconditions through Impl, which throws RecordsetError naming the operation and the SQL. Every
 * move goes through moveTo, so a pending edit is written before the position changes. Edits
 * collect in the Impl's pending map until a move, update(), close() or requery() hands them to the
 * group's RowWriter, which is built lazily and dropped when the rows are replaced. requery() acts
 * on the whole group: it writes every member's edits, fetches once, swaps the shared rows, resets
 * every position and raises each member's listeners around the swap.
 */
#include "platform/data/Recordset.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/FieldName.h"
#include "platform/data/RowSet.h"
#include "platform/data/RowWriter.h"
#include "platform/values/Vb.h"

namespace esd::data {

namespace {

// A bookmark is (RowSet id, row) packed into the 53 exact bits of a Double: 25 bits of id and
// 28 of row. Ids wrap after 33 million requeries; a bookmark that old cannot still be held.
constexpr int RowBits = 28;
// Keeps the low 28 bits, the row part of a bookmark, so a bookmark can carry rows 0 through
// 268435455.
constexpr std::uint64_t RowMask = (std::uint64_t{1} << RowBits) - 1;
// Applied to the id both when packing and when comparing, so the two sides agree once ids pass 25
// bits.
constexpr std::uint64_t IdMask = (std::uint64_t{1} << 25) - 1;

}  // namespace

// What a recordset and its clones share: the rows, the knowledge of which columns can be
// written (asked of the engine once per set of rows), and the members, so that a requery by any
// of them reaches all.
struct Recordset::Group {
    // One pointer for the whole group, so requery() swapping it changes what every member reads.
    std::shared_ptr<RowSet> rows;
    // Null until a member first needs it (see Impl::writer) and reset by requery(), because what
    // it knows of writable columns belongs to the old rows.
    std::unique_ptr<RowWriter> writer;
    // Each Impl removes itself on close or destruction, so the list holds only members that are
    // still open.
    std::vector<Recordset::Impl*> members;
};

// Per-recordset state behind the public class: its own position and edit buffer, and the Group it
// reads rows through.
struct Recordset::Impl {
    std::shared_ptr<Connection> connection;
    std::string sql;
    std::vector<Variant> params;
    // Forward-only blocks MovePrevious, bookmarks and clone through requireStatic; nothing else in
    // this file tests it.
    CursorType cursor;
    // Only Optimistic allows setValue(); the constructor has already turned Unspecified into
    // ReadOnly.
    LockType lock;
    std::shared_ptr<Group> group;
    // -1 is BOF, rowCount() is EOF; an empty set is at both.
    std::int32_t position = 0;
    // Cleared only by close(), which also drops the group; calls that read rows check it first
    // because group is null afterwards.
    bool open = true;
    // Keyed by canonical column; each entry keeps the value first read and the value last entered,
    // and all entries concern the row at position.
    RowWriter::Changes pending;
    std::function<void()> rowsAboutToBeReplaced;
    std::function<void()> rowsReplaced;

    ~Impl() { leaveGroup(); }

    RowSet& rows() const { return *group->rows; }
    std::int32_t count() const { return group->rows->rowCount(); }
    bool atBof() const { return count() == 0 || position < 0; }
    bool atEof() const { return count() == 0 || position >= count(); }

    // Leaves any earlier group first so this Impl is never in two member lists; clone() relies on
    // this to move the copy from its own fresh Group into the source's.
    void join(std::shared_ptr<Group> newGroup) {
        leaveGroup();
        group = std::move(newGroup);
        group->members.push_back(this);
    }
    void leaveGroup() {
        if (group) {
            std::erase(group->members, this);
        }
    }

    // Every precondition failure goes through here, so the error names the operation and this
    // recordset's SQL.
    [[noreturn]] void fail(const char* operation, const std::string& message) const {
        throw RecordsetError("", sql, operation, message);
    }
    void requireOpen(const char* operation) const {
        if (!open) {
            fail(operation, "The recordset is closed.");
        }
    }
    void requireCurrent(const char* operation) const {
        requireOpen(operation);
        if (atBof() || atEof()) {
            fail(operation, "No current record.");
        }
    }
    // Checks open first, so a closed forward-only recordset reports being closed.
    void requireStatic(const char* operation) const {
        requireOpen(operation);
        if (cursor == CursorType::ForwardOnly) {
            fail(operation, "The operation needs a static cursor; the recordset is forward-only.");
        }
    }
    // Returns the field unchanged so callers can index columns() with the checked value in one
    // expression.
    std::int32_t checkField(std::int32_t field, const char* operation) const {
        requireOpen(operation);
        if (field < 0 || field >= static_cast<std::int32_t>(rows().columns().size())) {
            fail(operation, "There is no field number " + std::to_string(field) + ".");
        }
        return field;
    }
    // Linear scan that returns the first match, so two names sameFieldName treats as equal resolve
    // to the lower position.
    std::int32_t fieldIndex(std::string_view name) const {
        const auto& columns = rows().columns();
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (sameFieldName(columns[c].name, name)) {
                return static_cast<std::int32_t>(c);
            }
        }
        return -1;
    }
    std::int32_t namedField(std::string_view name, const char* operation) const {
        requireOpen(operation);
        const std::int32_t field = fieldIndex(name);
        if (field < 0) {
            fail(operation, "There is no field named '" + std::string(name) + "'.");
        }
        return field;
    }

    // Built on first use against the current rows and shared by the group; const members reach it
    // because m_impl's operator-> yields a non-const Impl.
    RowWriter& writer() {
        if (!group->writer) {
            group->writer = std::make_unique<RowWriter>(*connection, rows(), sql);
        }
        return *group->writer;
    }
    // Only the current row can have pending values; any other row, or an empty buffer, gives
    // nullptr and the caller reads the stored value. The lookup uses the canonical column, the
    // same key setValue stores under.
    const Variant* pendingValue(std::int32_t row, std::int32_t field) const {
        if (pending.empty() || row != position) {
            return nullptr;
        }
        const auto found = pending.find(group->writer->canonical(field));
        return found != pending.end() ? &found->second.entered : nullptr;
    }
    // Does nothing when no value is set, so moving over unedited rows never touches the
    // connection.
    void writePending() {
        if (!pending.empty()) {
            writer().write(*connection, rows(), position, pending);
        }
    }
    // Writing before assigning position keeps the user on the edited row when the write throws: a
    // ConflictError out of moveNext leaves position where it was.
    void moveTo(std::int32_t row) {
        writePending();
        position = row;
    }
};

// Each new recordset starts alone in a fresh Group at position 0; clone() then moves the copy into
// the source's group.
Recordset::Recordset(std::shared_ptr<Connection> connection, std::string sql, CursorType cursor,
                     LockType lock, std::shared_ptr<RowSet> rows, std::vector<Variant> params)
    : m_impl(std::make_unique<Impl>()) {
    m_impl->connection = std::move(connection);
    m_impl->sql = std::move(sql);
    m_impl->params = std::move(params);
    m_impl->cursor = cursor;
    m_impl->lock = lock == LockType::Unspecified ? LockType::ReadOnly : lock;
    auto group = std::make_shared<Group>();
    group->rows = std::move(rows);
    m_impl->join(std::move(group));
}

Recordset::~Recordset() {
    closeNoThrow();  // a destructor has nobody to tell of an unwritten row (see header)
}

bool Recordset::isOpen() const {
    return m_impl->open;
}

// If writePending throws, the recordset stays open and in its group with the edit still pending,
// so the caller can cancel or retry.
void Recordset::close() {
    if (!m_impl->open) {
        return;
    }
    m_impl->writePending();
    m_impl->open = false;
    m_impl->leaveGroup();
    m_impl->group.reset();
}

bool Recordset::closeNoThrow() noexcept {
    try {
        close();
        return true;
    } catch (const DataError&) {
        return false;
    }
}

// Order matters: edits are written while the old rows still exist, the fetch runs before any
// listener so a failing fetch changes nothing, and about-to-be-replaced fires while members still
// read the old rows.
void Recordset::requery() {
    Impl& self = *m_impl;
    self.requireOpen("requery");
    // self is also in members; its own write comes first and the loop meets it again.
    self.writePending();
    for (Impl* member : self.group->members) {
        member->writePending();
    }
    auto fresh = self.connection->fetch(self.connection->translate(self.sql), self.params);
    // Copies: a listener may change the group's listeners.
    std::vector<std::function<void()>> aboutToBeReplaced;
    std::vector<std::function<void()>> replaced;
    for (const Impl* member : self.group->members) {
        if (member->rowsAboutToBeReplaced) {
            aboutToBeReplaced.push_back(member->rowsAboutToBeReplaced);
        }
        if (member->rowsReplaced) {
            replaced.push_back(member->rowsReplaced);
        }
    }
    for (const auto& listener : aboutToBeReplaced) {
        listener();
    }
    self.group->rows = std::move(fresh);
    self.group->writer.reset();
    for (Impl* member : self.group->members) {
        // Position 0 on an empty result counts as both BOF and EOF.
        member->position = 0;
    }
    for (const auto& listener : replaced) {
        listener();
    }
}

bool Recordset::bof() const {
    m_impl->requireOpen("BOF");
    return m_impl->atBof();
}

bool Recordset::eof() const {
    m_impl->requireOpen("EOF");
    return m_impl->atEof();
}

void Recordset::moveFirst() {
    m_impl->requireOpen("MoveFirst");
    m_impl->moveTo(0);
}

void Recordset::moveLast() {
    m_impl->requireOpen("MoveLast");
    // max keeps an empty set at 0, which atBof and atEof both treat as no record; with 10 rows
    // this gives position 9.
    m_impl->moveTo(std::max(m_impl->count() - 1, 0));
}

void Recordset::moveNext() {
    m_impl->requireOpen("MoveNext");
    if (m_impl->atEof()) {
        m_impl->fail("MoveNext", "No current record: the recordset is at its end.");
    }
    // From the last row this reaches count(), the EOF position: with 3 rows, position 2 becomes 3.
    m_impl->moveTo(m_impl->position + 1);
}

void Recordset::movePrevious() {
    m_impl->requireStatic("MovePrevious");
    if (m_impl->atBof()) {
        m_impl->fail("MovePrevious", "No current record: the recordset is at its beginning.");
    }
    // From row 0 this gives -1, BOF; from EOF (count()) it lands on the last row.
    m_impl->moveTo(m_impl->position - 1);
}

std::int32_t Recordset::recordCount() const {
    m_impl->requireOpen("RecordCount");
    return m_impl->count();
}

std::int32_t Recordset::currentRow() const {
    m_impl->requireOpen("current row");
    return m_impl->atBof() || m_impl->atEof() ? -1 : m_impl->position;
}

void Recordset::setCurrentRow(std::int32_t row) {
    m_impl->requireOpen("current row");
    // Only real rows are accepted; BOF and EOF are reached through the moves.
    if (row < 0 || row >= m_impl->count()) {
        m_impl->fail("current row", "There is no row " + std::to_string(row) + ".");
    }
    m_impl->moveTo(row);
}

std::int32_t Recordset::fieldCount() const {
    m_impl->requireOpen("Fields");
    return static_cast<std::int32_t>(m_impl->rows().columns().size());
}

const std::string& Recordset::fieldName(std::int32_t field) const {
    return m_impl->rows().columns()[m_impl->checkField(field, "Fields")].name;
}

ColumnKind Recordset::fieldKind(std::int32_t field) const {
    return m_impl->rows().columns()[m_impl->checkField(field, "Fields")].kind;
}

std::int32_t Recordset::fieldIndex(std::string_view name) const {
    m_impl->requireOpen("Fields");
    return m_impl->fieldIndex(name);
}

bool Recordset::isFieldWritable(std::int32_t field) const {
    m_impl->checkField(field, "Fields");
    // The lock is tested first, so a read-only recordset never builds a writer just to answer.
    return m_impl->lock == LockType::Optimistic && m_impl->writer().isWritable(field);
}

Variant Recordset::value(std::int32_t field) const {
    m_impl->requireCurrent("Fields");
    return valueAt(m_impl->position, field);
}

Variant Recordset::value(std::string_view name) const {
    return value(m_impl->namedField(name, "Fields"));
}

void Recordset::setValue(std::int32_t field, const Variant& value) {
    Impl& self = *m_impl;
    self.requireCurrent("Value");
    self.checkField(field, "Value");
    if (self.lock != LockType::Optimistic) {
        self.fail("Value", "The recordset is read-only.");
    }
    RowWriter& writer = self.writer();
    if (!writer.isWritable(field)) {
        self.fail("Value", "The field '" + fieldName(field) +
                               "' cannot be written: " + writer.readOnlyReason(field) + ".");
    }
    // Converted before anything is stored, so if columnValue throws, the buffer is left as it was.
    Variant entered = writer.columnValue(self.rows(), field, value);
    const std::int32_t column = writer.canonical(field);
    // try_emplace keeps an existing entry, so read is captured only the first time the column is
    // set on this row; setting it again replaces entered but keeps the value the UPDATE compares
    // against.
    const auto [change, first] = self.pending.try_emplace(column);
    if (first) {
        change->second.read = self.rows().value(self.position, column);
    }
    change->second.entered = std::move(entered);
}

void Recordset::setValue(std::string_view name, const Variant& value) {
    setValue(m_impl->namedField(name, "Value"), value);
}

bool Recordset::isRowChanged() const {
    return !m_impl->pending.empty();
}

void Recordset::update() {
    m_impl->requireOpen("Update");
    m_impl->writePending();
}

// Clears without writing or moving; the stored rows were never changed, so reads show the old
// values again.
void Recordset::cancelUpdate() {
    m_impl->pending.clear();
}

Variant Recordset::valueAt(std::int32_t row, std::int32_t field) const {
    m_impl->checkField(field, "Fields");
    // The edit buffer is checked before the row range, so on the current row the entered value
    // wins over the stored one.
    if (const Variant* entered = m_impl->pendingValue(row, field)) {
        return *entered;
    }
    if (row < 0 || row >= m_impl->count()) {
        m_impl->fail("Fields", "There is no row " + std::to_string(row) + ".");
    }
    return m_impl->rows().value(row, field);
}

bool Recordset::isNullAt(std::int32_t row, std::int32_t field) const {
    m_impl->checkField(field, "Fields");
    if (const Variant* entered = m_impl->pendingValue(row, field)) {
        return entered->isNull();
    }
    if (row < 0 || row >= m_impl->count()) {
        m_impl->fail("Fields", "There is no row " + std::to_string(row) + ".");
    }
    return m_impl->rows().isNull(row, field);
}

Variant Recordset::bookmark() const {
    m_impl->requireStatic("Bookmark");
    m_impl->requireCurrent("Bookmark");
    return bookmarkAt(m_impl->position);
}

void Recordset::setBookmark(const Variant& bookmark) {
    m_impl->requireStatic("Bookmark");
    const std::int32_t row = rowOfBookmark(bookmark);
    if (row < 0) {
        m_impl->fail("Bookmark", "The bookmark is not one of this recordset's rows.");
    }
    m_impl->moveTo(row);
}

Variant Recordset::bookmarkAt(std::int32_t row) const {
    m_impl->requireStatic("Bookmark");
    if (row < 0 || row >= m_impl->count()) {
        m_impl->fail("Bookmark", "There is no row " + std::to_string(row) + ".");
    }
    // Example: RowSet id 3 and row 5 pack to 3 × 2^28 + 5 = 805306373, below 2^53 and so exact as
    // a Double.
    const std::uint64_t packed =
        ((m_impl->rows().id() & IdMask) << RowBits) | static_cast<std::uint64_t>(row);
    return Variant(static_cast<double>(packed));
}

std::int32_t Recordset::rowOfBookmark(const Variant& bookmark) const {
    // Booleans are numeric Variants but are never taken as bookmarks; a closed recordset
    // recognises none.
    if (!m_impl->open || !bookmark.isNumeric() || bookmark.type() == VarType::Boolean) {
        return -1;
    }
    const double number = vb::toDouble(bookmark);
    // 9007199254740992 is 2^53; with !(number >= 0.0), which also rejects NaN, and the
    // whole-number test, only values a bookmark could have packed go on.
    if (!(number >= 0.0) || number >= 9007199254740992.0 || std::floor(number) != number) {
        return -1;
    }
    const auto packed = static_cast<std::uint64_t>(number);
    const auto row = static_cast<std::int32_t>(packed & RowMask);
    // The id part must match the current rows, so after requery every older bookmark fails here;
    // 805306373 unpacks to id 3, row 5, accepted only while the rows' id is 3 and they hold more
    // than 5 rows.
    if ((packed >> RowBits) != (m_impl->rows().id() & IdMask) || row >= m_impl->count()) {
        return -1;
    }
    return row;
}

std::shared_ptr<Recordset> Recordset::clone(LockType lock) const {
    const Impl& self = *m_impl;
    self.requireStatic("Clone");
    auto copy = std::make_shared<Recordset>(self.connection, self.sql, self.cursor,
                                            lock == LockType::Unspecified ? self.lock : lock,
                                            self.group->rows, self.params);
    // join moves the copy out of the fresh Group its constructor made into this one, so both read
    // the same rows and a requery reaches both.
    copy->m_impl->join(self.group);
    return copy;
}

const std::string& Recordset::sql() const {
    return m_impl->sql;
}
CursorType Recordset::cursorType() const {
    return m_impl->cursor;
}
LockType Recordset::lockType() const {
    return m_impl->lock;
}

// Kept per member; requery() copies all members' listeners before calling any.
void Recordset::setRowsAboutToBeReplacedListener(std::function<void()> listener) {
    m_impl->rowsAboutToBeReplaced = std::move(listener);
}

void Recordset::setRowsReplacedListener(std::function<void()> listener) {
    m_impl->rowsReplaced = std::move(listener);
}

}  // namespace esd::data
