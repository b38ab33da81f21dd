#pragma once
// A fresh database per test on the test's backend, with the practice tables, and small readers
// the suite's tests compare with: a table as text rows, one number, a recordset's row.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/values/Vb.h"
#include "suite/PracticeSchema.h"
#include "tests/support/TestDatabase.h"

namespace esd::test {

// Every row of a query, each as "v1|v2|..." with Null written as "Null".
inline std::vector<std::string> rowsAsText(data::Connection& connection, const std::string& sql) {
    auto rows = connection.openRecordset(sql);
    std::vector<std::string> texts;
    for (std::int32_t row = 0; row < rows->recordCount(); ++row) {
        std::string text;
        for (std::int32_t field = 0; field < rows->fieldCount(); ++field) {
            const Variant value = rows->valueAt(row, field);
            text += (field == 0 ? "" : "|") + (value.isNull() ? "Null" : vb::toText(value));
        }
        texts.push_back(std::move(text));
    }
    rows->close();
    return texts;
}

// The single number a query returns (a count, a key).
inline std::int32_t numberOf(data::Connection& connection, const std::string& sql) {
    auto result = connection.openRecordset(sql);
    const std::int32_t value = vb::toLong(result->value(0));
    result->close();
    return value;
}

class SuiteDatabase : public ::testing::TestWithParam<Backend> {
protected:
    SuiteDatabase() : m_database(GetParam()), m_connection(m_database.connect()) {
        suite::PracticeSchema::create(*m_connection);
    }

    TestDatabase& database() { return m_database; }
    data::Connection& connection() { return *m_connection; }
    const std::shared_ptr<data::Connection>& sharedConnection() { return m_connection; }

    std::vector<std::string> rows(const std::string& sql) { return rowsAsText(*m_connection, sql); }
    std::int32_t number(const std::string& sql) { return numberOf(*m_connection, sql); }

private:
    TestDatabase m_database;
    std::shared_ptr<data::Connection> m_connection;
};

}  // namespace esd::test
