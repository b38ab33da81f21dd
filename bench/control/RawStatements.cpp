/*
 * Wraps one SQLite connection for the raw side of the control benchmarks. The constructor opens an
 * existing file and prepares the connection, and run compiles one statement, steps it to the end
 * and copies every cell out as text. The object owns the handle, closes it in the destructor and
 * cannot be copied.
 */
#include "bench/control/RawStatements.h"

#include <sqlite3.h>

#include <stdexcept>

namespace esd::bench {

RawSqlite::RawSqlite(const std::string& file) {
    // Without SQLITE_OPEN_CREATE, a missing file is an error rather than a new empty database.
    // SQLite can return a handle even when opening fails, so it is closed before the throw; m_db
    // is null only when SQLite could not allocate one.
    if (sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        throw std::runtime_error(message);
    }
    // A step on a locked database waits up to 5000 ms before it reports busy.
    sqlite3_busy_timeout(m_db, 5000);
    // The practice schema declares foreign keys; a program that deletes from it checks them as
    // our connection does, so the engine compiles the same work into each DELETE.
    if (sqlite3_exec(m_db, "PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const std::string message = sqlite3_errmsg(m_db);
        sqlite3_close(m_db);
        throw std::runtime_error(message);
    }
}

RawSqlite::~RawSqlite() {
    sqlite3_close(m_db);
}

std::vector<std::vector<std::string>> RawSqlite::run(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    // With -1 the text is read up to its terminating NUL, and only the first statement in it is
    // compiled.
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(m_db) + std::string(": ") + sql);
    }
    std::vector<std::vector<std::string>> rows;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        auto& row = rows.emplace_back();
        const int columns = sqlite3_column_count(statement);
        row.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            const auto* text = sqlite3_column_text(statement, c);
            // A Null cell becomes an empty string, so Null and '' look the same in the result.
            row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
    }
    // The statement is finalized before the last step result is checked, so it is released on the
    // error path too.
    sqlite3_finalize(statement);
    if (step != SQLITE_DONE) {
        throw std::runtime_error(sqlite3_errmsg(m_db) + std::string(": ") + sql);
    }
    return rows;
}

}  // namespace esd::bench
