/*
 * Holds the out-of-line parts of Variant: the error that held<T> throws on a wrong kind, the
 * numeric-kind test, and the diagnostic output that names the kind before the value.
 */
#include "platform/values/Variant.h"

#include <ostream>

#include "platform/values/Error.h"
#include "platform/values/Vb.h"

namespace esd {

// Marked noreturn, which lets held<T> end without a return after the call.
void Variant::throwTypeMismatch(const char* source) {
    throw standardError(errc::TypeMismatch, source);
}

bool Variant::isNumeric() const {
    switch (type()) {
    case VarType::Boolean:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    // Date and String are not numeric here, even when the text reads as a number.
    case VarType::Double: return true;
    default: return false;
    }
}

std::ostream& operator<<(std::ostream& out, const Variant& value) {
    switch (value.type()) {
    case VarType::Empty: return out << "Empty";
    case VarType::Null: return out << "Null";
    case VarType::Boolean: return out << "Boolean " << vb::toText(value);
    case VarType::Integer: return out << "Integer " << value.asInteger();
    case VarType::Long: return out << "Long " << value.asLong();
    case VarType::Single: return out << "Single " << vb::toText(value);
    case VarType::Double: return out << "Double " << vb::toText(value);
    case VarType::String: return out << "String \"" << value.asString() << '"';
    case VarType::Date: return out << "Date " << value.asDate();
    // Prints the object's address, so two references to one object print the same text.
    case VarType::Object: return out << "Object " << value.asObject().get();
    }
    return out;
}

}  // namespace esd
