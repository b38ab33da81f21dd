/*
 * Error keeps a number, a source and a description. The description also goes to
 * std::runtime_error, so what() returns it. standardError gives each listed standard number its
 * fixed text and gives every other number the generic application-defined text.
 */
#include "platform/values/Error.h"

#include <utility>

namespace esd {

// The base class is built before the members, so it reads description before the move empties it.
Error::Error(std::int32_t number, std::string source, std::string description)
    : std::runtime_error(description),
      m_number(number),
      m_source(std::move(source)),
      m_description(std::move(description)) {}

namespace {

const char* standardDescription(std::int32_t number) {
    switch (number) {
    case errc::InvalidProcedureCall: return "Invalid procedure call or argument";
    case errc::Overflow: return "Overflow";
    case errc::SubscriptOutOfRange: return "Subscript out of range";
    case errc::TypeMismatch: return "Type mismatch";
    case errc::ObjectVariableNotSet: return "Object variable or With block variable not set";
    case errc::InvalidUseOfNull: return "Invalid use of Null";
    case errc::DuplicateKey: return "This key is already associated with an element of this collection";
    // Any number not listed above, such as one based on ObjectErrorBase, gets this text.
    default: return "Application-defined or object-defined error";
    }
}

}  // namespace

Error standardError(std::int32_t number, std::string source) {
    return Error(number, std::move(source), standardDescription(number));
}

}  // namespace esd
