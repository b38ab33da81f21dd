#pragma once
// A small time-record table for the data-layer tests, made the same way on both engines.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "tests/support/TestDatabase.h"

namespace esd::test {

class TimeRecordsTest : public ::testing::TestWithParam<Backend> {
protected:
    TimeRecordsTest() : m_db(GetParam()), m_conn(m_db.connect()) {}

    // TimTable with `rows` records: TimID 1..rows, TimPid 7, TimInDat 12/5/2026, TimInTim
    // 8:00 plus one hour per row, Note "note <TimID>".
    void createTimTable(int rows) {
        m_conn->execute(
            "CREATE TABLE TimTable (TimID INTEGER PRIMARY KEY, TimPid INTEGER, TimInDat DATE, "
            "TimInTim TIME, TimOutTim TIME, Note VARCHAR(40))");
        for (int id = 1; id <= rows; ++id) {
            const Variant params[] = {
                Variant(id), Variant(std::int32_t{7}), Variant(DateTime(46361.0)),
                Variant(DateTime((8 + id - 1) / 24.0)), Variant::Null,
                Variant("note " + std::to_string(id))};
            m_conn->execute("INSERT INTO TimTable VALUES (?, ?, ?, ?, ?, ?)", params);
        }
    }

    std::shared_ptr<data::Recordset> openStatic(const std::string& sql,
                                                data::LockType lock = data::LockType::ReadOnly) {
        return m_conn->openRecordset(sql, data::CursorType::Static, lock);
    }

    TestDatabase m_db;
    std::shared_ptr<data::Connection> m_conn;
};

}  // namespace esd::test
