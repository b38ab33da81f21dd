/*
 * Collects how a statement spells its unquoted words, and reads the table and column names out of
 * a CREATE TABLE statement. The NameSpelling constructor walks the text once: it skips
 * single-quoted literals, records double-quoted names in m_quoted, and keeps the first spelling of
 * each word under its lower-case key in m_written, which spell then consults. declaredTable drives
 * a DeclarationScanner through CREATE, an optional modifier, TABLE, the name and the column list;
 * each scanner call skips blanks and advances one shared position. Both walks use quotedEnd, so
 * quotes, commas or parentheses inside a quoted run never start a word or end an entry.
 */
#include "platform/data/NameSpelling.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace esd::data {

namespace {

bool isWordStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}
// '$' may continue a word but not start one, so "a$b" is a single word.
bool isWordChar(char c) { return isWordStart(c) || (c >= '0' && c <= '9') || c == '$'; }

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return lower;
}

// The end of a quoted run starting at `at` (the opening quote), a doubled quote inside it
// included; the text's end when it is not closed.
std::size_t quotedEnd(std::string_view sql, std::size_t at) {
    // Either quote character works, and a doubled quote is stepped over as a pair: for 'it''s' at
    // index 0, the quote at 3 is followed by one at 4, so i jumps to 5, and the quote at 6 gives
    // 7.
    const char quote = sql[at];
    std::size_t i = at + 1;
    while (i < sql.size()) {
        if (sql[i] == quote) {
            if (i + 1 < sql.size() && sql[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return sql.size();
}

// Reads a CREATE TABLE statement word by word; blanks between words are skipped.
class DeclarationScanner {
public:
    explicit DeclarationScanner(std::string_view sql) : m_sql(sql) {}

    // Takes the next word when it is `keyword` (any case).
    bool take(std::string_view keyword) {
        skipBlanks();
        const std::size_t end = wordEnd();
        // The whole word is compared, so "tables" does not take "table"; a non-word character at
        // the position gives an empty word, which fails.
        if (lowerCase(m_sql.substr(m_at, end - m_at)) != lowerCase(keyword)) {
            return false;
        }
        m_at = end;
        return true;
    }

    bool take(char symbol) {
        skipBlanks();
        if (m_at < m_sql.size() && m_sql[m_at] == symbol) {
            ++m_at;
            return true;
        }
        return false;
    }

    // The name written next (words, quoted parts and the dots between them), as written.
    std::string_view name() {
        skipBlanks();
        const std::size_t start = m_at;
        while (m_at < m_sql.size()) {
            const char c = m_sql[m_at];
            if (c == '"') {
                // An unclosed quote carries the name to the end of the text.
                m_at = quotedEnd(m_sql, m_at);
            } else if (isWordChar(c) || c == '.') {
                ++m_at;
            } else {
                break;
            }
        }
        return m_sql.substr(start, m_at - start);
    }

    // Skips the rest of one entry of the column list; false when the list ended with it.
    bool skipToNextEntry() {
        // depth counts parentheses opened inside the entry, so the comma in NUMERIC(10, 2) does
        // not end it; a ')' met at depth 0 closes the column list.
        int depth = 0;
        while (m_at < m_sql.size()) {
            const char c = m_sql[m_at];
            if (c == '\'' || c == '"') {
                m_at = quotedEnd(m_sql, m_at);
                continue;
            }
            ++m_at;
            if (c == '(') {
                ++depth;
            } else if (c == ')' && depth-- == 0) {
                return false;
            } else if (c == ',' && depth == 0) {
                return true;
            }
        }
        return false;
    }

private:
    void skipBlanks() {
        while (m_at < m_sql.size() && std::isspace(static_cast<unsigned char>(m_sql[m_at]))) {
            ++m_at;
        }
    }
    std::size_t wordEnd() const {
        std::size_t end = m_at;
        while (end < m_sql.size() && isWordChar(m_sql[end])) {
            ++end;
        }
        return end;
    }

    std::string_view m_sql;
    std::size_t m_at = 0;
};

bool startsTableConstraint(std::string_view word) {
    static constexpr std::string_view constraints[] = {"constraint", "primary", "unique",
                                                       "foreign",    "check",   "exclude",
                                                       "like"};
    const std::string lower = lowerCase(word);
    return std::find(std::begin(constraints), std::end(constraints), lower) !=
           std::end(constraints);
}

}  // namespace

NameSpelling::NameSpelling(std::string_view sql) {
    std::size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        if (c == '\'' || c == '"') {
            const std::size_t end = quotedEnd(sql, i);
            // A lone quote at the very end gives a run of length 1 and is skipped; "" gives an
            // empty name.
            if (c == '"' && end - i >= 2) {
                std::string name;
                // A doubled quote adds one quote and skips its twin, so "a""b" records a"b.
                for (std::size_t k = i + 1; k + 1 < end; ++k) {
                    name += sql[k];
                    k += sql[k] == '"' ? 1 : 0;
                }
                m_quoted.insert(std::move(name));
            }
            i = end;
        } else if (isWordStart(c)) {
            const std::size_t start = i;
            while (i < sql.size() && isWordChar(sql[i])) {
                ++i;
            }
            const std::string_view word = sql.substr(start, i - start);
            // try_emplace keeps the first spelling: with TimID written before timid, the key timid
            // maps to TimID.
            m_written.try_emplace(lowerCase(word), word);
        } else {
            ++i;
        }
    }
}

std::string NameSpelling::spell(std::string_view folded) const {
    const std::string name(folded);
    // A name that still has upper case was never folded, so it is returned unchanged;
    // spell("timid") gives TimID only if the statement wrote it that way unquoted.
    if (m_quoted.contains(name) || lowerCase(folded) != name) {
        return name;
    }
    const auto written = m_written.find(name);
    return written != m_written.end() ? written->second : name;
}

std::optional<DeclaredTable> declaredTable(std::string_view engineSql) {
    DeclarationScanner scanner(engineSql);
    if (!scanner.take("create")) {
        return std::nullopt;
    }
    // At most one of TEMPORARY, TEMP or UNLOGGED is taken.
    if (!scanner.take("temporary") && !scanner.take("temp")) {
        scanner.take("unlogged");
    }
    // IF NOT EXISTS may leave an older table of other columns in place.
    if (!scanner.take("table") || scanner.take("if")) {
        return std::nullopt;
    }
    DeclaredTable declared;
    declared.table = std::string(scanner.name());
    // A name with no '(' after it, as in CREATE TABLE t AS SELECT, gives nothing.
    if (declared.table.empty() || !scanner.take('(')) {
        return std::nullopt;
    }
    bool more = true;
    while (more) {
        const std::string_view column = scanner.name();
        // For an entry such as id INTEGER PRIMARY KEY, name() stops at the blank and gives id;
        // skipToNextEntry then passes over the type and the rest.
        if (!column.empty() && column.front() != '"' && !startsTableConstraint(column)) {
            declared.columns.emplace_back(column);
        }
        more = scanner.skipToNextEntry();
    }
    return declared;
}

}  // namespace esd::data
