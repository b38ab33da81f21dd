#pragma once
// The error every layer of the component reports with: a classic runtime error that carries a
// number, a source and a description, so that a failure reaching the host reads exactly as the
// component's contract states it (for instance 457 "duplicate key", 5 "invalid argument",
// -2147211505 from "Col:Width Property Let").
#include <cstdint>
#include <stdexcept>
#include <string>

namespace esd {

class Error : public std::runtime_error {
public:
    Error(std::int32_t number, std::string source, std::string description);

    std::int32_t number() const noexcept { return m_number; }
    const std::string& source() const noexcept { return m_source; }
    const std::string& description() const noexcept { return m_description; }

private:
    std::int32_t m_number;
    std::string m_source;
    std::string m_description;
};

// The standard runtime error numbers the component raises or relies on.
namespace errc {
inline constexpr std::int32_t InvalidProcedureCall = 5;
inline constexpr std::int32_t Overflow = 6;
inline constexpr std::int32_t SubscriptOutOfRange = 9;
inline constexpr std::int32_t TypeMismatch = 13;
inline constexpr std::int32_t ObjectVariableNotSet = 91;
inline constexpr std::int32_t InvalidUseOfNull = 94;
inline constexpr std::int32_t DuplicateKey = 457;
inline constexpr std::int32_t ObjectErrorBase = -2147221504;  // vbObjectError
}  // namespace errc

// Builds an Error with the standard description of a standard error number.
Error standardError(std::int32_t number, std::string source = {});

}  // namespace esd
