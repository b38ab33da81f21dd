#include "platform/values/Variant.h"

#include "platform/values/Error.h"

namespace esd {

namespace {

template <typename T, typename Storage>
const T& typed(const Storage& value, const char* source) {
    if (const T* held = std::get_if<T>(&value)) {
        return *held;
    }
    throw standardError(errc::TypeMismatch, source);
}

}  // namespace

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

bool Variant::asBool() const { return typed<bool>(m_value, "Variant.asBool"); }
std::int16_t Variant::asInteger() const { return typed<std::int16_t>(m_value, "Variant.asInteger"); }
std::int32_t Variant::asLong() const { return typed<std::int32_t>(m_value, "Variant.asLong"); }
float Variant::asSingle() const { return typed<float>(m_value, "Variant.asSingle"); }
double Variant::asDouble() const { return typed<double>(m_value, "Variant.asDouble"); }
const std::string& Variant::asString() const { return typed<std::string>(m_value, "Variant.asString"); }
DateTime Variant::asDate() const { return typed<DateTime>(m_value, "Variant.asDate"); }

const std::shared_ptr<Object>& Variant::asObject() const {
    return typed<std::shared_ptr<Object>>(m_value, "Variant.asObject");
}

}  // namespace esd
