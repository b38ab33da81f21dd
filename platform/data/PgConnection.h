#pragma once
// The PostgreSQL engine behind Connection, over libpq. Only Connection::open uses this header.
#include <memory>
#include <string>

namespace esd::data {

class Connection;

// Opens a session; target is a libpq URL or key=value string. Failure: ConnectionError.
std::shared_ptr<Connection> openPostgres(const std::string& target);

}  // namespace esd::data
