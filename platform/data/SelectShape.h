#pragma once
// What a SELECT's text says about where its result columns come from, for the write-back to
// decide which of them may be written.
//
// The engines name a result column's base table and column, but not which mention of the table
// it comes from (a self-join names one table twice), nor whether the value is the column itself
// or something computed from it (SQLite names the origin of a scalar subquery's column). The
// statement's text tells both: its select-list items, and the tables its top-level FROM names
// (through joins and parenthesised join groups, not inside derived tables or subqueries).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace esd::data {

struct ColumnInfo;

struct SelectShape {
    struct Item {
        enum class Kind : std::uint8_t { Column, Star, Expression };
        Kind kind = Kind::Expression;
        std::string qualifier;  // the table or alias before the dot; empty when none
        std::string column;     // Column: the column's name
    };
    struct Table {
        std::string name;      // the table's own name (a schema before it is left off)
        std::string instance;  // how the statement refers to it: its alias, or its name
    };
    std::vector<Item> items;
    std::vector<Table> tables;
    bool derivedTables = false;  // the FROM holds a (SELECT ...) too
};

// The shape of a single SELECT in the desktop dialect; nullopt for anything else (a compound
// SELECT, more than one statement, a FROM clause this reader does not follow).
std::optional<SelectShape> selectShape(std::string_view sql);

// Per result column: true when it is a plain column (or part of a star) of a table the top-level
// FROM names exactly once, and its origin is that table. Columns of a statement without a shape,
// expressions, scalar subqueries and columns of a table named twice are false.
std::vector<bool> columnsOfOneTableInstance(const std::optional<SelectShape>& shape,
                                            const std::vector<ColumnInfo>& columns);

}  // namespace esd::data
