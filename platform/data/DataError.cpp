#include "platform/data/DataError.h"

namespace esd::data {

namespace {
// The generic provider failure number that classic data providers report; the engine's own code
// travels separately in engineCode().
constexpr std::int32_t ProviderError = -2147467259;
}  // namespace

DataError::DataError(std::string engineCode, std::string sql, std::string operation,
                     std::string message)
    : esd::Error(ProviderError, operation, std::move(message)),
      m_engineCode(std::move(engineCode)),
      m_sql(std::move(sql)),
      m_operation(std::move(operation)) {}

}  // namespace esd::data
