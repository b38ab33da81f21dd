#pragma once
// What a value typed as text becomes in a field of a given kind: a date text a date, a number
// text a number, a blank text Null. std::nullopt when the text is no value of the field (the grid
// then keeps it as a pending text). Values that are not texts pass unchanged.
#include <optional>

#include "platform/data/Types.h"
#include "platform/values/Variant.h"

namespace esd::grid {

std::optional<Variant> coerceForField(data::ColumnKind kind, const Variant& value);

}  // namespace esd::grid
