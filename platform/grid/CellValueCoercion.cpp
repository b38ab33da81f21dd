/*
 * Converts a value typed into a grid cell to the form its field stores. Text fields and non-string
 * values pass unchanged; for other kinds, a blank trimmed text becomes Null and a date or number
 * text is parsed, and text that cannot be parsed yields nullopt.
 */
#include "platform/grid/CellValueCoercion.h"

#include "platform/values/Error.h"
#include "platform/values/Vb.h"

namespace esd::grid {

std::optional<Variant> coerceForField(data::ColumnKind kind, const Variant& value) {
    if (value.type() != VarType::String) {
        return value;
    }
    const std::string text = vb::trim(value.asString());
    // Text fields keep the original, untrimmed string; only the other kinds work on the trimmed
    // copy, so "  " becomes Null in those fields.
    if (kind == data::ColumnKind::Text) {
        return value;
    }
    if (text.empty()) {
        return Variant(Variant::Null);
    }
    switch (kind) {
    case data::ColumnKind::Date:
    case data::ColumnKind::Time:
    case data::ColumnKind::DateTime:
        if (auto parsed = vb::parseDateTime(text)) {
            return Variant(*parsed);
        }
        return std::nullopt;
    case data::ColumnKind::Integer:
    case data::ColumnKind::BigInt:
    case data::ColumnKind::Real:
    case data::ColumnKind::Boolean:
        try {
            // Boolean, Integer and BigInt fields all parse through toLong, so "1" typed into a
            // Boolean field becomes the number 1.
            if (kind == data::ColumnKind::Real) {
                return Variant(vb::toDouble(value));
            }
            return Variant(vb::toLong(value));
        } catch (const Error&) {
            return std::nullopt;  // not a number: the typed text stays pending
        }
    default: return value;
    }
}

}  // namespace esd::grid
