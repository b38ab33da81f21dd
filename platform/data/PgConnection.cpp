#include "platform/data/PgConnection.h"

#include "platform/data/DataError.h"

namespace esd::data {

std::shared_ptr<Connection> openPostgres(const std::string& target) {
    throw ConnectionError("", "", "open", "the PostgreSQL engine is not built yet");
}

}  // namespace esd::data
