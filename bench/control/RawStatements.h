#pragma once
// The baseline side of the menu benchmarks: statements run straight through sqlite3, every row
// stepped and every column read by its stored type, as a program without our data layer would.
// The statements are the engine texts our data layer sent for the same work, so both sides ask
// the engine for exactly the same thing.
#include <string>
#include <vector>

struct sqlite3;

namespace esd::bench {

class RawSqlite {
public:
    explicit RawSqlite(const std::string& file);  // failure: std::runtime_error
    ~RawSqlite();
    RawSqlite(const RawSqlite&) = delete;
    RawSqlite& operator=(const RawSqlite&) = delete;

    // Runs one statement to its end; the rows it returned, each a vector of cell texts.
    std::vector<std::vector<std::string>> run(const std::string& sql);

private:
    sqlite3* m_db = nullptr;
};

}  // namespace esd::bench
