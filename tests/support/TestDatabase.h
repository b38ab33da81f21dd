#pragma once
// A fresh, empty database for one test, on SQLite or PostgreSQL, removed at the end.
//
//   class MyTest : public ::testing::TestWithParam<esd::test::Backend> {};
//   TEST_P(MyTest, Something) {
//       esd::test::TestDatabase db(GetParam());
//       auto conn = db.connect();          // every call opens a NEW connection to the same data
//       ...
//   }
//   INSTANTIATE_TEST_SUITE_P(Engines, MyTest, esd::test::AllBackends, esd::test::BackendName());
//
// SQLite: a file in a private temporary folder. PostgreSQL: a schema "esd_t_<random>" created in
// the server named by the environment variable ESD_PG_URL; every connection reaches it through
// options=-csearch_path=<schema>, so unqualified names land there. The schema is dropped
// (CASCADE) by the destructor; close the test's connections before it runs.
//
// A PostgreSQL test without ESD_PG_URL FAILS (it does not skip): the constructor records a
// failure and throws.
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/data/Connection.h"

namespace esd::test {

enum class Backend { SQLite, PostgreSQL };

class TestDatabase {
public:
    explicit TestDatabase(Backend backend);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    // A new connection to this test's database.
    std::shared_ptr<data::Connection> connect();
    // The text Connection::open takes for this database.
    std::string target() const { return m_target; }
    Backend backend() const { return m_backend; }

private:
    Backend m_backend;
    std::string m_target;
    std::string m_folder;     // SQLite: the private temporary folder
    std::string m_serverUrl;  // PostgreSQL: ESD_PG_URL
    std::string m_schema;     // PostgreSQL: the test's schema
};

inline const auto AllBackends = ::testing::Values(Backend::SQLite, Backend::PostgreSQL);

struct BackendName {
    std::string operator()(const ::testing::TestParamInfo<Backend>& info) const;
};

// Readable parameter values in gtest's messages.
void PrintTo(Backend backend, std::ostream* out);

}  // namespace esd::test
