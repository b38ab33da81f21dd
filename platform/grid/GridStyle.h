#pragma once
// Row and cell styles asked of the grid's owner while it paints, and the colour conversion.
//
// Colours are the classic 24-bit values: red in the lowest byte, then green, then blue
// (0x00BBGGRR). A style entry left unset keeps the grid's normal colour.
#include <QColor>
#include <cstdint>
#include <optional>

#include "platform/values/Variant.h"

namespace esd::grid {

struct CellStyle {
    std::optional<std::uint32_t> foreground;
    std::optional<std::uint32_t> background;
};
using RowStyle = CellStyle;

// Cell-style callback modes of a column (GridColumn::fetchStyle).
inline constexpr std::int32_t fetchStyleNone = 0;
inline constexpr std::int32_t fetchStyleEveryCell = 1;

// The one place where a classic colour becomes a QColor and back.
QColor toQColor(std::uint32_t classicColor);
std::uint32_t toClassicColor(const QColor& color);

// Implemented by the grid's owner. Called synchronously while painting, on the user-interface
// thread, only for rows that are painted: rowStyle once per painted row per paint when
// DataGrid::fetchRowStyle() is on; cellStyle once per painted cell of a column whose fetchStyle()
// is not fetchStyleNone, after rowStyle (a cell style overrides the row style). The callbacks must
// not move the grid or its recordset; exceptions thrown from them are swallowed by the grid (a
// failing callback leaves the normal style).
class GridStyleCallbacks {
public:
    virtual ~GridStyleCallbacks() = default;
    virtual void rowStyle(const Variant& bookmark, RowStyle& style) = 0;
    // condition: reserved for the classic condition flags; the grid passes 0.
    virtual void cellStyle(std::int32_t condition, const Variant& bookmark, std::int32_t column,
                           CellStyle& style) = 0;
};

}  // namespace esd::grid
