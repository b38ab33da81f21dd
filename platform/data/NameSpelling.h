#pragma once
// The spelling a statement gives its names, for the names PostgreSQL folds to lower case: a
// column the SQL writes "TimID" (unquoted) reaches libpq as "timid", while SQLite reports it as
// written. Reading the result's names back through the statement's own words gives both engines
// the same field names (grid captions, Columns' keys).
//
// The statement's unquoted words are collected once, outside string literals and quoted names;
// the first spelling of a word is the one kept. A quoted name ("Clock In", an alias the translator
// quoted) was never folded and is never respelt.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace esd::data {

class NameSpelling {
public:
    explicit NameSpelling(std::string_view engineSql);

    // The statement's spelling of a folded name, or the name itself when the statement writes it
    // only in lower case, only quoted, or not at all (SELECT *).
    std::string spell(std::string_view folded) const;

private:
    std::unordered_map<std::string, std::string> m_written;  // lower case -> first spelling
    std::unordered_set<std::string> m_quoted;
};

}  // namespace esd::data
