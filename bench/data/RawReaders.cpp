/*
 * Decodes the time-record join into RawTimeRow values directly through the sqlite3 and libpq C
 * APIs. Both readers walk the 13 columns in statement order. Each Null cell sets a bit in
 * nullMask, and other text cells go to putText, which chooses the decoding from columnKinds.
 * SQLite integers are read natively, but PostgreSQL returns every cell as text, so its integers
 * also go through putText. Each reader throws std::runtime_error when the statement fails.
 */
#include "bench/data/RawReaders.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string_view>

#include "bench/data/TimeRecordJoin.h"
#include "bench/support/SeededPractice.h"
#include "platform/data/IsoDateText.h"
#include "platform/data/PgTextDecoder.h"

namespace esd::bench {
namespace {

// Columns of TimeRecordJoin by kind, in its order.
enum class Kind { Int, Date, Time, Text };
// Must match TimeRecordJoin column for column: eleven time-record columns, then the last and first
// names.
constexpr Kind columnKinds[] = {Kind::Int,  Kind::Int,  Kind::Date, Kind::Time, Kind::Date,
                                Kind::Time, Kind::Int,  Kind::Int,  Kind::Int,  Kind::Int,
                                Kind::Int,  Kind::Text, Kind::Text};
// Thirteen columns: indexes 0 to 10 go to cells, and 11 and 12 go to the names.
constexpr int columnCount = sizeof columnKinds / sizeof columnKinds[0];

// One non-Null cell given as text (dates, times and names; PostgreSQL's integers too).
void putText(RawTimeRow& row, int column, std::string_view text) {
    switch (columnKinds[column]) {
        case Kind::Int:
            // Text that does not parse stores 0, the same value an untouched cell keeps.
            row.cells[column] =
                static_cast<std::int32_t>(data::pgtext::parseInteger(text).value_or(0));
            break;
        case Kind::Date:
            row.cells[column] = data::parseIsoDate(text).value_or(0);
            break;
        case Kind::Time:
            row.cells[column] = data::parseIsoTime(text).value_or(0);
            break;
        case Kind::Text:
            (column == 11 ? row.lastName : row.firstName).assign(text);
            break;
    }
}

}  // namespace

std::vector<RawTimeRow> readRawSqlite(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, TimeRecordJoin, -1, &statement, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(db));
    }
    std::vector<RawTimeRow> rows;
    // Reserved for the seeded record count, so the vector does not regrow while stepping.
    rows.reserve(BenchTimeRecords);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        RawTimeRow& row = rows.emplace_back();
        for (int c = 0; c < columnCount; ++c) {
            const int type = sqlite3_column_type(statement, c);
            if (type == SQLITE_NULL) {
                // e.g. a Null TimOutDat (column 4) sets bit value 16; 13 columns fit in the 16
                // bits.
                row.nullMask = static_cast<std::uint16_t>(row.nullMask | (1u << c));
            } else if (columnKinds[c] == Kind::Int) {
                row.cells[c] = sqlite3_column_int(statement, c);
            } else {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                // The length comes from sqlite3_column_bytes, which is called after
                // sqlite3_column_text so it counts the converted text.
                putText(row, c,
                        std::string_view(
                            text, static_cast<std::size_t>(sqlite3_column_bytes(statement, c))));
            }
        }
    }
    sqlite3_finalize(statement);
    return rows;
}

std::vector<RawTimeRow> readRawPg(pg_conn* connection) {
    // PQexec returns the whole result at once, so the row count is known before decoding starts.
    PGresult* result = PQexec(connection, TimeRecordJoin);
    if (PQresultStatus(result) != PGRES_TUPLES_OK) {
        const std::string message = PQresultErrorMessage(result);
        // The message is copied before the clear because it lives inside the result.
        PQclear(result);
        throw std::runtime_error(message);
    }
    const int rowCount = PQntuples(result);
    // Default-constructed rows are filled in place by index.
    std::vector<RawTimeRow> rows(static_cast<std::size_t>(rowCount));
    for (int r = 0; r < rowCount; ++r) {
        RawTimeRow& row = rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < columnCount; ++c) {
            // The cheapest correct use of the API: a Null reads as "", so only an empty value
            // needs the Null test.
            const char* value = PQgetvalue(result, r, c);
            if (*value == '\0' && PQgetisnull(result, r, c)) {
                row.nullMask = static_cast<std::uint16_t>(row.nullMask | (1u << c));
            } else {
                putText(row, c, value);
            }
        }
    }
    PQclear(result);
    return rows;
}

}  // namespace esd::bench
