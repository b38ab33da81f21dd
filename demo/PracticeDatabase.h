#pragma once
// Where the demo's practice lives and how it comes to exist: a SQLite file in the user's data
// folder ($XDG_DATA_HOME/EmpScheduleDetails/practice.db, else ~/.local/share/...), a file given
// with --database PATH, or a PostgreSQL database given by its connection string. A practice
// without tables is created and seeded with the suite's seeder, its last day being today, so
// that the demo always has records to show.
#include <memory>
#include <string>

namespace esd::data {
class Connection;
}

namespace esd::demo {

// The default SQLite file; its folder is created when missing.
std::string defaultPracticePath();

// Opens target (a path or a connection string), creating and seeding the practice on first use.
// Failures: the data layer's errors.
std::shared_ptr<data::Connection> openPractice(const std::string& target);

}  // namespace esd::demo
