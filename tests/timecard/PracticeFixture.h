#pragma once
// A fresh practice database per test, on the backend of the test's parameter, with the suite's
// services over it and helpers to lay out a person's day of time records. Statements the
// component sends can be recorded as they reach the connection.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/data/Types.h"
#include "platform/values/DateTime.h"
#include "platform/values/Variant.h"
#include "platform/values/Vb.h"
#include "suite/PracticeSchema.h"
#include "suite/PracticeServices.h"
#include "tests/support/TestDatabase.h"

namespace esd::test {

// One TimTable row as a test describes it; unset fields are an ordinary, closed-less record of
// the fixture's person, day and office.
struct TimeRow {
    std::int32_t pid = 42;
    DateTime day = DateTime::fromDate(2026, 3, 5);
    const char* in = "8:00 AM";
    Variant outDay = Variant::Null;
    Variant outTime = Variant::Null;
    std::int32_t inReason = 0;
    Variant outReason = std::int32_t{0};
    Variant typ = Variant::Null;
    std::int32_t recSeq = -1;
    std::int32_t office = 7;
};

class PracticeFixture : public ::testing::TestWithParam<Backend> {
protected:
    static constexpr std::int32_t Office = 7;
    static constexpr std::int32_t Pid = 42;
    static DateTime day() { return DateTime::fromDate(2026, 3, 5); }  // a Thursday

    PracticeFixture()
        : m_database(GetParam()),
          m_connection(m_database.connect()),
          m_services(makeServices()) {}

    data::Connection& connection() { return *m_connection; }
    // Another workstation on the same data: a new connection of its own.
    std::shared_ptr<data::Connection> otherWorkstation() { return m_database.connect(); }
    GlobalServices& services() { return *m_services; }
    const std::shared_ptr<GlobalServices>& sharedServices() { return m_services; }

    static DateTime time(const char* text) { return vb::parseDateTime(text).value(); }

    std::int32_t addTimeRecord(const TimeRow& row) {
        const Variant params[] = {row.pid,      row.day,       time(row.in), row.outDay,
                                  row.outTime,  row.inReason,  row.outReason, row.typ,
                                  row.recSeq,   row.office};
        m_connection->execute(
            "INSERT INTO TimTable (TimPid, TimInDat, TimInTim, TimOutDat, TimOutTim, "
            "TimInReaIdx, TimOutReaIdx, TimTyp, TimRecSeq, OffLocID) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            params);
        return number("SELECT MAX(TimID) FROM TimTable");
    }

    void addReason(std::int32_t id, const char* description, std::int32_t type,
                   const char* category) {
        const Variant params[] = {id, description, type, category, std::int32_t{1}};
        m_connection->execute(
            "INSERT INTO ReaTable (ReaID, ReaDes, ReaTyp, ReaCat, ReaDisSeq) "
            "VALUES (?, ?, ?, ?, ?)",
            params);
    }

    void addAbsenceRow(std::int32_t timId) {
        const Variant params[] = {timId};
        m_connection->execute("INSERT INTO AbsTable (AbsTimID, AbsTyp, AbsMin) VALUES (?, 1, 60)",
                              params);
    }

    // The single number a query returns (a count, a key).
    std::int32_t number(const std::string& sql) {
        auto result = m_connection->openRecordset(sql);
        const std::int32_t value = vb::toLong(result->value(0));
        result->close();
        return value;
    }

    // The TimIDs of a person's records, ascending.
    std::vector<std::int32_t> timIdsOf(std::int32_t pid) {
        auto rows = m_connection->openRecordset("SELECT TimID FROM TimTable WHERE TimPid = " +
                                                std::to_string(pid) + " ORDER BY TimID");
        std::vector<std::int32_t> ids;
        for (; !rows->eof(); rows->moveNext()) {
            ids.push_back(vb::toLong(rows->value(0)));
        }
        rows->close();
        return ids;
    }

    std::int32_t absenceRowsOf(std::int32_t timId) {
        return number("SELECT COUNT(*) FROM AbsTable WHERE AbsTimID = " + std::to_string(timId));
    }

    // One column of one time record.
    Variant timeRecordValue(std::int32_t timId, const std::string& column) {
        auto row = m_connection->openRecordset("SELECT " + column +
                                               " FROM TimTable WHERE TimID = " +
                                               std::to_string(timId));
        const Variant value = row->value(0);
        row->close();
        return value;
    }

    // From now on every statement that reaches the connection is kept, in order.
    void recordStatements() {
        m_sent.clear();
        m_connection->setStatementObserver(
            [this](std::string_view sql) { m_sent.emplace_back(sql); });
    }
    std::vector<std::string> sentStatements() {
        m_connection->setStatementObserver({});
        return m_sent;
    }

private:
    std::shared_ptr<GlobalServices> makeServices() {
        suite::PracticeSchema::create(*m_connection);
        return std::make_shared<suite::PracticeServices>(m_connection, Office);
    }

    TestDatabase m_database;
    std::shared_ptr<data::Connection> m_connection;
    std::shared_ptr<GlobalServices> m_services;
    std::vector<std::string> m_sent;
};

}  // namespace esd::test
