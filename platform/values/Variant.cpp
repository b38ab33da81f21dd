#include "platform/values/Variant.h"

#include "platform/values/Error.h"

namespace esd {

void Variant::throwTypeMismatch(const char* source) {
    throw standardError(errc::TypeMismatch, source);
}

bool Variant::isNumeric() const {
    switch (type()) {
    case VarType::Boolean:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double: return true;
    default: return false;
    }
}

}  // namespace esd
