/*
 * Gives each test its own empty database. For SQLite it uses a file in a folder made by mkdtemp;
 * for PostgreSQL it uses a randomly named schema created over a direct libpq connection. The
 * constructor builds the target string that connect() hands to Connection::open, and the
 * destructor removes the folder or drops the schema. A setup failure both records a gtest failure
 * and throws, so the test stops there; a teardown failure is only recorded.
 */
#include "tests/support/TestDatabase.h"

#include <libpq-fe.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>

namespace esd::test {

namespace {

// Deleters for unique_ptr, so the connection is finished and the result cleared on every path,
// including the throws below.
struct PgFinish {
    void operator()(PGconn* connection) const noexcept { PQfinish(connection); }
};
struct PgClear {
    void operator()(PGresult* result) const noexcept { PQclear(result); }
};

// Runs one statement on the server outside the engine under test, so that schemas are made and
// dropped even while that engine is broken.
void runOnServer(const std::string& url, const std::string& sql) {
    // A fresh connection for each statement: nothing is kept open between creating and dropping
    // the schema.
    std::unique_ptr<PGconn, PgFinish> connection(PQconnectdb(url.c_str()));
    if (PQstatus(connection.get()) != CONNECTION_OK) {
        throw std::runtime_error("cannot reach the PostgreSQL server of ESD_PG_URL: " +
                                 std::string(PQerrorMessage(connection.get())));
    }
    // DROP ... CASCADE lists every dropped table as a notice; tests' output does not need it.
    PQsetNoticeProcessor(
        connection.get(), [](void*, const char*) {}, nullptr);
    std::unique_ptr<PGresult, PgClear> result(PQexec(connection.get(), sql.c_str()));
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
        throw std::runtime_error(sql + ": " + PQerrorMessage(connection.get()));
    }
}

// Twelve draws of 0..15 mapped to hex digits give 48 random bits; all the characters are
// lowercase, so the unquoted name means the same in CREATE SCHEMA, search_path and DROP SCHEMA.
std::string randomSuffix() {
    std::random_device device;
    std::uniform_int_distribution<unsigned> digit(0, 15);
    std::string suffix;
    for (int i = 0; i < 12; ++i) {
        suffix += "0123456789abcdef"[digit(device)];
    }
    return suffix;
}

// ADD_FAILURE marks the test failed even if a caller catches the exception; the throw keeps a
// half-made TestDatabase from being used.
[[noreturn]] void failSetUp(const std::string& message) {
    ADD_FAILURE() << message;
    throw std::runtime_error(message);
}

}  // namespace

TestDatabase::TestDatabase(Backend backend) : m_backend(backend) {
    if (backend == Backend::SQLite) {
        std::string folder = (std::filesystem::temp_directory_path() / "esd-test-XXXXXX").string();
        // mkdtemp rewrites the trailing XXXXXX inside the buffer, which is why folder.data() is
        // passed and folder is stored only afterwards.
        if (mkdtemp(folder.data()) == nullptr) {
            failSetUp("cannot make a temporary folder for the SQLite test database");
        }
        m_folder = folder;
        m_target = "sqlite:" + folder + "/test.sqlite";
        return;
    }
    const char* url = std::getenv("ESD_PG_URL");
    if (url == nullptr || *url == '\0') {
        failSetUp(
            "ESD_PG_URL is not set: the PostgreSQL tests need a server (scripts/test starts "
            "one; for a manual run export ESD_PG_URL=$(cat /tmp/pg-url.txt))");
    }
    m_serverUrl = url;
    // A random name per object lets several tests or runs share one server without colliding.
    m_schema = "esd_t_" + randomSuffix();
    try {
        runOnServer(m_serverUrl, "CREATE SCHEMA " + m_schema);
    } catch (const std::exception& error) {
        failSetUp(error.what());
    }
    // The two connection-string forms take options differently. A URL gets a query parameter with
    // '=' percent-encoded as %3D, added after '?' or '&' depending on whether a query already
    // exists. A key=value string gets options='...' appended.
    const bool isUrl =
        m_serverUrl.starts_with("postgresql://") || m_serverUrl.starts_with("postgres://");
    if (isUrl) {
        m_target = m_serverUrl + (m_serverUrl.find('?') == std::string::npos ? "?" : "&") +
                   "options=-csearch_path%3D" + m_schema;
    } else {
        m_target = m_serverUrl + " options='-csearch_path=" + m_schema + "'";
    }
}

TestDatabase::~TestDatabase() {
    // m_folder is set only for SQLite and m_schema only for PostgreSQL, so exactly one branch
    // applies. The error_code overload keeps a failed removal from throwing out of the destructor.
    if (!m_folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    if (!m_schema.empty()) {
        // Errors are caught because a destructor must not throw; a schema left behind is reported
        // as a failure instead.
        try {
            runOnServer(m_serverUrl, "DROP SCHEMA IF EXISTS " + m_schema + " CASCADE");
        } catch (const std::exception& error) {
            ADD_FAILURE() << "the test schema " << m_schema << " was not dropped: " << error.what();
        }
    }
}

std::shared_ptr<data::Connection> TestDatabase::connect() {
    return data::Connection::open(m_target);
}

// The suffix gtest appends to each instantiated test name, giving for example
// Engines/DeleteSubsequentRecordsTest.X/SQLite.
std::string BackendName::operator()(const ::testing::TestParamInfo<Backend>& info) const {
    return info.param == Backend::SQLite ? "SQLite" : "PostgreSQL";
}

void PrintTo(Backend backend, std::ostream* out) {
    *out << (backend == Backend::SQLite ? "SQLite" : "PostgreSQL");
}

}  // namespace esd::test
