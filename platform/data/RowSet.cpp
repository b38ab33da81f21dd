/*
 * Stores a fetched result column by column in compact typed vectors with one 64-bit null word per
 * 64 rows, and turns cells into Variants on read. Rows are filled in order: beginRow() opens a row
 * and each put call fills the next column, advancing a cursor through nextCell(). When a value
 * does not fit the column's kind, the column is widened in place, from 32-bit to 64-bit integers,
 * from integers to reals, or to interned text, converting the cells already stored. assign() later
 * overwrites single cells for edits, and every RowSet takes an id from a process-wide counter.
 */
#include "platform/data/RowSet.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "platform/data/IsoDateText.h"
#include "platform/data/TextPool.h"
#include "platform/values/Error.h"
#include "platform/values/Vb.h"

namespace esd::data {

namespace {

constexpr double SecondsPerDay = 86400.0;

}  // namespace

// Int64 is never chosen from a kind; a column reaches it only by widening when an integer does not
// fit 32 bits.
enum class RowSet::Storage : std::uint8_t { Int32, Int64, Real, TextId };

namespace {

using Storage = RowSet::Storage;

// Every other kind, Integer, BigInt, Boolean, Date and Time among them, starts with 32-bit cells
// and widens only if a value needs it.
Storage storageOf(ColumnKind kind) {
    switch (kind) {
        case ColumnKind::Real:
        case ColumnKind::DateTime:
            return Storage::Real;
        case ColumnKind::Text:
            return Storage::TextId;
        default:
            return Storage::Int32;
    }
}

bool fitsInt32(std::int64_t value) {
    return value >= std::numeric_limits<std::int32_t>::min() &&
           value <= std::numeric_limits<std::int32_t>::max();
}

// Atomic, so RowSets built on different threads still get distinct ids; the first id is 1.
std::uint64_t nextRowSetId() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

}  // namespace

// One result column's cells. Exactly one of the value vectors is in use, chosen by the storage;
// a null cell holds a zero there and its bit in `nulls`.
struct RowSet::Column {
    Storage storage = Storage::Int32;
    // Used by Int32 storage and by TextId storage, where each cell holds the pool's id for its
    // text.
    std::vector<std::int32_t> small;
    std::vector<std::int64_t> large;
    std::vector<double> reals;
    // Row r's bit is bit r % 64 of word r / 64: row 70 is bit 6 of word 1.
    std::vector<std::uint64_t> nulls;
    TextPool texts;

    // The word must already exist; beginRow() adds it when a row starts a new block of 64.
    void setNull(std::size_t row, bool isNull) {
        const std::uint64_t bit = std::uint64_t{1} << (row % 64);
        if (isNull) {
            nulls[row / 64] |= bit;
        } else {
            nulls[row / 64] &= ~bit;
        }
    }
};

// Storage follows each column's declared kind; rows come later through beginRow and the put calls.
RowSet::RowSet(std::vector<ColumnInfo> columns)
    : m_columns(std::move(columns)), m_storage(m_columns.size()), m_id(nextRowSetId()) {
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
        m_storage[c].storage = storageOf(m_columns[c].kind);
    }
}

RowSet::~RowSet() = default;
RowSet::RowSet(RowSet&&) noexcept = default;
RowSet& RowSet::operator=(RowSet&&) noexcept = default;

void RowSet::reserve(std::size_t rows) {
    for (auto& column : m_storage) {
        // Text ids live in small as well, so TextId reserves that vector; the extra null word
        // covers a partial block.
        column.nulls.reserve(rows / 64 + 1);
        switch (column.storage) {
            case Storage::Int32:
            case Storage::TextId:
                column.small.reserve(rows);
                break;
            case Storage::Int64:
                column.large.reserve(rows);
                break;
            case Storage::Real:
                column.reals.reserve(rows);
                break;
        }
    }
}

void RowSet::shrinkToFit() {
    for (auto& column : m_storage) {
        column.small.shrink_to_fit();
        column.large.shrink_to_fit();
        column.reals.shrink_to_fit();
        column.nulls.shrink_to_fit();
    }
}

void RowSet::beginRow() {
    // Rows 0, 64, 128 and so on each start a new null word for every column, zeroed so cells
    // default to not null.
    if (m_rows % 64 == 0) {
        for (auto& column : m_storage) {
            column.nulls.push_back(0);
        }
    }
    ++m_rows;
    m_nextColumn = 0;
}

RowSet::Column& RowSet::nextCell() {
    // Catches a put before the first beginRow() or more puts than columns in one row.
    if (m_rows == 0 || m_nextColumn >= static_cast<std::int32_t>(m_storage.size())) {
        throw std::logic_error("RowSet: a cell was put outside a row");
    }
    return m_storage[static_cast<std::size_t>(m_nextColumn++)];
}

void RowSet::putNull() {
    Column& column = nextCell();
    switch (column.storage) {
        case Storage::Int32:
        case Storage::TextId:
            column.small.push_back(0);
            break;
        case Storage::Int64:
            column.large.push_back(0);
            break;
        case Storage::Real:
            column.reals.push_back(0.0);
            break;
    }
    // The zero keeps every vector at one entry per row; the bit is what marks the cell null.
    column.setNull(static_cast<std::size_t>(m_rows - 1), true);
}

void RowSet::putInteger(std::int64_t value) {
    // The index is read before nextCell() advances the cursor; the retries below undo that advance
    // with --m_nextColumn.
    const auto c = static_cast<std::size_t>(m_nextColumn);
    Column& column = nextCell();
    switch (m_columns[c].kind) {
        case ColumnKind::Integer:
        case ColumnKind::BigInt:
            // Example: 3000000000 arriving in an Int32 column first converts every earlier cell to
            // 64 bits, then is stored among them.
            if (column.storage == Storage::Int32 && !fitsInt32(value)) {
                widen(c, Storage::Int64);
            }
            if (column.storage == Storage::Int64) {
                column.large.push_back(value);
            } else {
                column.small.push_back(static_cast<std::int32_t>(value));
            }
            return;
        case ColumnKind::Boolean:
            if (value == 0 || value == 1) {
                column.small.push_back(static_cast<std::int32_t>(value));
                return;
            }
            // A value other than 0 or 1 turns the column to Integer and is put again; the earlier
            // 0 and 1 cells are already 32-bit integers and stay as they are.
            m_columns[c].kind = ColumnKind::Integer;
            --m_nextColumn;
            putInteger(value);
            return;
        case ColumnKind::Real:
            column.reals.push_back(static_cast<double>(value));
            return;
        // Text and date kinds get the decimal text; a Text column just interns it, any other turns
        // to text first.
        default:
            --m_nextColumn;
            putWidenedText(std::to_string(value));
            return;
    }
}

void RowSet::putReal(double value) {
    const auto c = static_cast<std::size_t>(m_nextColumn);
    Column& column = nextCell();
    switch (m_columns[c].kind) {
        case ColumnKind::Integer:
        case ColumnKind::BigInt:
        case ColumnKind::Boolean:
            // Example: 1 and 2 already stored become 1.0 and 2.0 before 2.5 is added, and the kind
            // becomes Real.
            widen(c, Storage::Real);
            column.reals.push_back(value);
            return;
        case ColumnKind::Real:
            column.reals.push_back(value);
            return;
        default:
            --m_nextColumn;
            putWidenedText(realText(value));
            return;
    }
}

void RowSet::putBoolean(bool value) {
    const auto c = static_cast<std::size_t>(m_nextColumn);
    if (m_columns[c].kind == ColumnKind::Boolean) {
        nextCell().small.push_back(value ? 1 : 0);
        return;
    }
    // Outside a Boolean column the value is the integer 0 or 1, so a Text column gets "1" or "0".
    putInteger(value ? 1 : 0);
}

void RowSet::putText(std::string_view value) {
    const auto c = static_cast<std::size_t>(m_nextColumn);
    // nextCell() is called only once the value is accepted, so putWidenedText still sees the
    // cursor on this column.
    switch (m_columns[c].kind) {
        case ColumnKind::Text: {
            Column& column = nextCell();
            column.small.push_back(column.texts.intern(value));
            return;
        }
        case ColumnKind::Date:
            // Text that parseIsoDate, parseIsoTime or parseIsoDateTime gives no value for falls
            // through to putWidenedText and turns the whole column to text.
            if (const auto day = parseIsoDate(value)) {
                nextCell().small.push_back(*day);
                return;
            }
            break;
        case ColumnKind::Time:
            if (const auto second = parseIsoTime(value)) {
                nextCell().small.push_back(*second);
                return;
            }
            break;
        case ColumnKind::DateTime:
            if (const auto serial = parseIsoDateTime(value)) {
                nextCell().reals.push_back(*serial);
                return;
            }
            break;
        default:
            break;
    }
    putWidenedText(value);
}

void RowSet::putDate(std::int32_t dayNumber) {
    const auto c = static_cast<std::size_t>(m_nextColumn);
    switch (m_columns[c].kind) {
        case ColumnKind::Date:
            nextCell().small.push_back(dayNumber);
            return;
        case ColumnKind::DateTime:
            // The day number is stored as the serial of that day with no time part.
            nextCell().reals.push_back(dayNumber);
            return;
        default:
            putWidenedText(isoDateText(dayNumber));
            return;
    }
}

void RowSet::putTime(std::int32_t secondOfDay) {
    const auto c = static_cast<std::size_t>(m_nextColumn);
    switch (m_columns[c].kind) {
        case ColumnKind::Time:
            nextCell().small.push_back(secondOfDay);
            return;
        case ColumnKind::DateTime:
            // Seconds become a fraction of a day: 43200 gives 0.5.
            nextCell().reals.push_back(secondOfDay / SecondsPerDay);
            return;
        default:
            putWidenedText(isoTimeText(secondOfDay));
            return;
    }
}

void RowSet::putDateTime(double serial) {
    const auto c = static_cast<std::size_t>(m_nextColumn);
    if (m_columns[c].kind == ColumnKind::DateTime) {
        nextCell().reals.push_back(serial);
        return;
    }
    putWidenedText(isoDateTimeText(serial));
}

// A value the column's kind cannot hold (a text in an INTEGER column of SQLite, a malformed
// date): the column becomes a text column so that nothing read is lost or altered.
void RowSet::putWidenedText(std::string_view value) {
    const auto c = static_cast<std::size_t>(m_nextColumn);
    if (m_columns[c].kind != ColumnKind::Text) {
        widen(c, Storage::TextId);
    }
    Column& column = nextCell();
    column.small.push_back(column.texts.intern(value));
}

// The caller's new cell is not stored yet; widen converts only the filled cells and switches
// storage, then the caller pushes into the new vector.
void RowSet::widen(std::size_t c, Storage to) {
    Column& column = m_storage[c];
    ColumnInfo& info = m_columns[c];
    // Counted from the vector the column uses now, before anything moves.
    const std::size_t filled = column.storage == Storage::Int64  ? column.large.size()
                               : column.storage == Storage::Real ? column.reals.size()
                                                                 : column.small.size();
    switch (to) {
        case Storage::Int64:
            // Reached only from Int32 storage, so small is the source; the kind stays Integer or
            // BigInt.
            column.large.assign(column.small.begin(), column.small.end());
            column.small = {};
            break;
        case Storage::Real:
            if (column.storage == Storage::Int64) {
                column.reals.assign(column.large.begin(), column.large.end());
                column.large = {};
            } else {
                column.reals.assign(column.small.begin(), column.small.end());
                column.small = {};
            }
            // A Boolean column becomes Real too, its cells 0.0 and 1.0.
            info.kind = ColumnKind::Real;
            break;
        case Storage::TextId: {
            // Null cells keep id 0; their bit in nulls is untouched and still marks them.
            std::vector<std::int32_t> ids(filled, 0);
            for (std::size_t row = 0; row < filled; ++row) {
                if (!isNull(static_cast<std::int32_t>(row), static_cast<std::int32_t>(c))) {
                    // cellText still reads the old kind and vectors, which is why the kind changes
                    // and small is replaced only after this loop.
                    ids[row] = column.texts.intern(cellText(row, c));
                }
            }
            column.small = std::move(ids);
            column.large = {};
            column.reals = {};
            info.kind = ColumnKind::Text;
            break;
        }
        case Storage::Int32:
            break;
    }
    column.storage = to;
}

std::string RowSet::realText(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

std::string RowSet::cellText(std::size_t row, std::size_t c) const {
    const Column& column = m_storage[c];
    switch (m_columns[c].kind) {
        case ColumnKind::Integer:
        case ColumnKind::BigInt:
        case ColumnKind::Boolean:
            // Int64 storage arises only for Integer and BigInt kinds; a Boolean column always
            // reads from small.
            return std::to_string(column.storage == Storage::Int64 ? column.large[row]
                                                                   : column.small[row]);
        case ColumnKind::Real:
            return realText(column.reals[row]);
        case ColumnKind::Text:
            return column.texts.text(column.small[row]);
        case ColumnKind::Date:
            return isoDateText(column.small[row]);
        case ColumnKind::Time:
            return isoTimeText(column.small[row]);
        case ColumnKind::DateTime:
            return isoDateTimeText(column.reals[row]);
    }
    // Reached only for a kind outside the cases above.
    return {};
}

void RowSet::checkCell(std::int32_t row, std::int32_t column) const {
    if (row < 0 || row >= m_rows || column < 0 ||
        column >= static_cast<std::int32_t>(m_columns.size())) {
        throw std::out_of_range("RowSet: no cell at row " + std::to_string(row) + ", column " +
                                std::to_string(column));
    }
}

bool RowSet::isNull(std::int32_t row, std::int32_t column) const {
    checkCell(row, column);
    return nullBit(static_cast<std::size_t>(row), static_cast<std::size_t>(column));
}

// No bounds check: isNull and value check the cell first, and widen walks only filled rows.
bool RowSet::nullBit(std::size_t row, std::size_t column) const {
    return (m_storage[column].nulls[row / 64] >> (row % 64)) & 1U;
}

Variant RowSet::value(std::int32_t row, std::int32_t column) const {
    checkCell(row, column);
    const auto r = static_cast<std::size_t>(row);
    if (nullBit(r, static_cast<std::size_t>(column))) {
        return Variant::Null;
    }
    const Column& cells = m_storage[static_cast<std::size_t>(column)];
    switch (m_columns[static_cast<std::size_t>(column)].kind) {
        case ColumnKind::Integer:
        case ColumnKind::BigInt:
            // A value past 32 bits has no classic integer type; it is handed out as a Double.
            if (cells.storage == Storage::Int64) {
                const std::int64_t wide = cells.large[r];
                // Example: 5000000000 comes back as a Double, while 7 in a widened column is still
                // an int32 Variant.
                return fitsInt32(wide) ? Variant(static_cast<std::int32_t>(wide))
                                       : Variant(static_cast<double>(wide));
            }
            return Variant(cells.small[r]);
        case ColumnKind::Real:
            return Variant(cells.reals[r]);
        case ColumnKind::Boolean:
            return Variant(cells.small[r] != 0);
        case ColumnKind::Text:
            return Variant(cells.texts.text(cells.small[r]));
        case ColumnKind::Date:
            // The day number is itself the serial of that day, the same mapping putDate uses for
            // DateTime columns.
            return Variant(DateTime(static_cast<double>(cells.small[r])));
        case ColumnKind::Time:
            // Seconds of day to a fraction: 21600 gives 0.25.
            return Variant(DateTime(cells.small[r] / SecondsPerDay));
        case ColumnKind::DateTime:
            return Variant(DateTime(cells.reals[r]));
    }
    return Variant::Null;
}

// Overwrites one existing cell for an edit; Null or Empty only sets the null bit and leaves the
// stored value, which a later non-null assign overwrites.
void RowSet::assign(std::int32_t row, std::int32_t column, const Variant& value) {
    checkCell(row, column);
    const auto r = static_cast<std::size_t>(row);
    const auto c = static_cast<std::size_t>(column);
    Column& cells = m_storage[c];
    if (value.isNull() || value.isEmpty()) {
        cells.setNull(r, true);
        return;
    }
    switch (m_columns[c].kind) {
        case ColumnKind::Integer:
        case ColumnKind::BigInt: {
            // std::nearbyint under the default rounding mode sends halves to even: 2.5 gives 2,
            // 3.5 gives 4.
            const auto whole = static_cast<std::int64_t>(std::nearbyint(vb::toDouble(value)));
            if (cells.storage == Storage::Int32 && !fitsInt32(whole)) {
                widen(c, Storage::Int64);
            }
            if (cells.storage == Storage::Int64) {
                cells.large[r] = whole;
            } else {
                cells.small[r] = static_cast<std::int32_t>(whole);
            }
            break;
        }
        case ColumnKind::Real:
            cells.reals[r] = vb::toDouble(value);
            break;
        case ColumnKind::Boolean:
            // Any nonzero number is stored as true.
            cells.small[r] = vb::toDouble(value) != 0.0 ? 1 : 0;
            break;
        case ColumnKind::Text:
            cells.small[r] = cells.texts.intern(vb::toText(value));
            break;
        case ColumnKind::Date:
        case ColumnKind::Time: {
            const DateTime date = vb::toDate(value);
            // A Date cell keeps only the day and a Time cell only the second of day; the other
            // part of the value is dropped.
            cells.small[r] =
                m_columns[c].kind == ColumnKind::Date ? date.dayNumber() : date.secondOfDay();
            break;
        }
        case ColumnKind::DateTime:
            cells.reals[r] = vb::toDate(value).serial();
            break;
    }
    // Cleared last, so a conversion that throws above leaves the cell and its null state as they
    // were.
    cells.setNull(r, false);
}

// Counts capacities rather than sizes, so reserved but unused space is included; shrinkToFit
// lowers the figure.
std::size_t RowSet::memoryUsage() const {
    std::size_t bytes = sizeof(RowSet) + m_columns.capacity() * sizeof(ColumnInfo);
    for (const auto& column : m_storage) {
        bytes += sizeof(Column) + column.small.capacity() * sizeof(std::int32_t) +
                 column.large.capacity() * sizeof(std::int64_t) +
                 column.reals.capacity() * sizeof(double) +
                 column.nulls.capacity() * sizeof(std::uint64_t);
        bytes += column.texts.memoryUsage();
    }
    return bytes;
}

}  // namespace esd::data
