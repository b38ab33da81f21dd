#include "platform/data/JetSql.h"

namespace esd::data {

std::string translateJet(std::string_view sql, Engine) {
    return std::string(sql);
}

}  // namespace esd::data
