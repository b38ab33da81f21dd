#pragma once
// The classic variant: Empty, Null, Boolean, Integer (16-bit), Long (32-bit), Single, Double,
// String (UTF-8), Date, or a reference to an object. Values are copied; an object reference is
// shared (copying a Variant that holds an object copies the reference, never the object).
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "platform/values/DateTime.h"

namespace esd {

// Base of everything a Variant may hold by reference.
class Object {
public:
    virtual ~Object() = default;
};

enum class VarType : std::uint8_t {
    Empty,
    Null,
    Boolean,
    Integer,
    Long,
    Single,
    Double,
    String,
    Date,
    Object,
};

class Variant {
public:
    struct NullTag {
        friend bool operator==(NullTag, NullTag) = default;
    };
    static constexpr NullTag Null{};

    Variant() = default;  // Empty
    Variant(NullTag) : m_value(NullTag{}) {}
    Variant(bool v) : m_value(v) {}
    Variant(std::int16_t v) : m_value(v) {}
    Variant(std::int32_t v) : m_value(v) {}
    Variant(float v) : m_value(v) {}
    Variant(double v) : m_value(v) {}
    Variant(std::string v) : m_value(std::move(v)) {}
    Variant(std::string_view v) : m_value(std::string(v)) {}
    Variant(const char* v) : m_value(std::string(v)) {}
    Variant(DateTime v) : m_value(v) {}
    Variant(std::shared_ptr<Object> v) : m_value(std::move(v)) {}

    VarType type() const { return static_cast<VarType>(m_value.index()); }
    bool isEmpty() const { return type() == VarType::Empty; }
    bool isNull() const { return type() == VarType::Null; }
    bool isObject() const { return type() == VarType::Object; }
    bool isNumeric() const;  // Boolean, Integer, Long, Single, Double (not Date, not String)

    // Typed access; throw Error 13 (type mismatch) when the Variant holds another kind. Inline:
    // the data layer reads one per cell.
    bool asBool() const { return held<bool>("Variant.asBool"); }
    std::int16_t asInteger() const { return held<std::int16_t>("Variant.asInteger"); }
    std::int32_t asLong() const { return held<std::int32_t>("Variant.asLong"); }
    float asSingle() const { return held<float>("Variant.asSingle"); }
    double asDouble() const { return held<double>("Variant.asDouble"); }
    const std::string& asString() const { return held<std::string>("Variant.asString"); }
    DateTime asDate() const { return held<DateTime>("Variant.asDate"); }
    const std::shared_ptr<Object>& asObject() const {
        return held<std::shared_ptr<Object>>("Variant.asObject");
    }

    // Strict equality of kind and value, for tests and containers. The classic comparison rules
    // (numbers of different kinds compare by value, Null propagates) live in Vb.h.
    friend bool operator==(const Variant& a, const Variant& b) = default;

    // Kind and value ("Long 12", "String \"12\"", "Date 12/5/2026", "Null"), for diagnostics and
    // test failure messages.
    friend std::ostream& operator<<(std::ostream& out, const Variant& value);

private:
    template <typename T>
    const T& held(const char* source) const {
        if (const T* value = std::get_if<T>(&m_value)) {
            return *value;
        }
        throwTypeMismatch(source);
    }
    [[noreturn]] static void throwTypeMismatch(const char* source);

    std::variant<std::monostate, NullTag, bool, std::int16_t, std::int32_t, float, double,
                 std::string, DateTime, std::shared_ptr<Object>>
        m_value;
};

}  // namespace esd
