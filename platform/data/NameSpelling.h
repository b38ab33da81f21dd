#pragma once
// The spelling a statement gives its names, for the names PostgreSQL folds to lower case: a
// column the SQL writes "TimID" (unquoted) reaches libpq as "timid", while SQLite reports it as
// written. Reading the result's names back through the statement's own words gives both engines
// the same field names (grid captions, Columns' keys).
//
// The statement's unquoted words are collected once, outside string literals and quoted names;
// the first spelling of a word is the one kept. A quoted name ("Clock In", an alias the translator
// quoted) was never folded and is never respelt.
//
// A statement that does not write a column's name (SELECT *, t.*) or writes it in another case
// than the table's declaration gets the declared spelling instead, as SQLite reports it. PostgreSQL
// keeps none, so its connection stores the spelling of each column a CREATE TABLE declares
// (declaredTable) with the column when it creates the table, and reads it back with the table.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace esd::data {

class NameSpelling {
public:
    explicit NameSpelling(std::string_view engineSql);

    // The statement's spelling of a folded name, or the name itself when the statement writes it
    // only in lower case, only quoted, or not at all.
    std::string spell(std::string_view folded) const;

private:
    std::unordered_map<std::string, std::string> m_written;  // lower case -> first spelling
    std::unordered_set<std::string> m_quoted;
};

// A table as a CREATE TABLE statement writes it: its name as written (quoted or qualified names
// included) and its unquoted column names with the case they are written in. Table constraints
// (PRIMARY KEY (...), UNIQUE, FOREIGN KEY, CHECK, CONSTRAINT) are no columns; quoted column names
// are left out, as no engine folds them.
struct DeclaredTable {
    std::string table;
    std::vector<std::string> columns;
};

// The table `engineSql` creates; nothing for any other statement, and nothing for CREATE TABLE
// IF NOT EXISTS, which may leave an older table of other columns in place, or for CREATE TABLE
// ... AS SELECT without a column list.
std::optional<DeclaredTable> declaredTable(std::string_view engineSql);

}  // namespace esd::data
