/*
 * Reads a tokenized SELECT just far enough to learn its select-list items and the tables of its
 * top-level FROM, then matches result columns to those items. ShapeReader walks the tokens once
 * with the cursor m_at and the flag m_ok: expect() clears the flag on an unexpected token, after
 * which each step stops and read() gives nullopt. selectList splits items at top-level commas and
 * classify reduces each one to Column, Star or Expression. fromList, joined, reference and alias
 * collect each table's name and instance, skipping derived tables and ON conditions.
 * columnsOfOneTableInstance lines items up with result columns around stars and accepts a column
 * only when its item refers to the single instance of its origin table.
 */
#include "platform/data/SelectShape.h"

#include <algorithm>
#include <span>

#include "platform/data/FieldName.h"
#include "platform/data/JetSql.h"
#include "platform/data/RowSet.h"

namespace esd::data {

namespace {

using Kind = JetToken::Kind;

constexpr std::string_view CompoundWords[] = {"UNION", "INTERSECT", "EXCEPT"};
constexpr std::string_view JoinWords[] = {"INNER", "LEFT", "RIGHT", "FULL", "CROSS", "OUTER",
                                          "NATURAL", "JOIN"};
// Words that end a FROM clause, or that cannot be a table's alias.
constexpr std::string_view ClauseWords[] = {"WHERE", "GROUP", "HAVING", "ORDER", "LIMIT",
                                            "OFFSET", "WINDOW", "ON", "USING", "UNION",
                                            "INTERSECT", "EXCEPT"};

bool isOneOf(std::string_view word, std::span<const std::string_view> words) {
    return std::any_of(words.begin(), words.end(),
                       [&](std::string_view w) { return sameFieldName(w, word); });
}

class ShapeReader {
public:
    explicit ShapeReader(std::vector<JetToken> tokens) : m_tokens(std::move(tokens)) {}

    // After the FROM list the next token must end the statement or start a clause; "SELECT a FROM
    // t WHERE x = 1" stops at WHERE and is accepted, and the rest is never read.
    std::optional<SelectShape> read() {
        if (!compoundFree() || !takeWord("SELECT")) {
            return std::nullopt;
        }
        // Consumes any number of these words; the loop has no body.
        while (takeWord("DISTINCT") || takeWord("DISTINCTROW") || takeWord("ALL")) {
        }
        selectList();
        // Without FROM no table is listed, so no column with an origin is accepted later.
        if (takeWord("FROM")) {
            fromList();
        }
        if (!m_ok || !(atEnd() || (isName() && isOneOf(text(), ClauseWords)) ||
                       is(Kind::Semicolon))) {
            return std::nullopt;
        }
        return std::move(m_shape);
    }

private:
    bool atEnd() const { return m_at >= m_tokens.size(); }
    bool is(Kind kind) const { return !atEnd() && m_tokens[m_at].kind == kind; }
    bool isName() const { return is(Kind::Name) || is(Kind::QuotedName); }
    const std::string& text() const { return m_tokens[m_at].text; }
    bool isWord(std::string_view word) const { return is(Kind::Name) && sameFieldName(text(), word); }
    bool take(Kind kind) {
        if (!is(kind)) {
            return false;
        }
        ++m_at;
        return true;
    }
    bool takeWord(std::string_view word) {
        if (!isWord(word)) {
            return false;
        }
        ++m_at;
        return true;
    }
    // Once false, m_ok stays false, and every later step checks it and stops.
    void expect(bool taken) { m_ok = m_ok && taken; }

    // One statement, and no UNION, INTERSECT or EXCEPT outside parentheses.
    bool compoundFree() const {
        // A semicolon is allowed only as the last token, and compound words count only at
        // parenthesis depth 0: "SELECT 1; SELECT 2" is refused, while a UNION inside a subquery is
        // allowed.
        int depth = 0;
        for (std::size_t i = 0; i < m_tokens.size(); ++i) {
            const JetToken& token = m_tokens[i];
            depth += token.kind == Kind::Open ? 1 : token.kind == Kind::Close ? -1 : 0;
            if (token.kind == Kind::Semicolon && i + 1 < m_tokens.size()) {
                return false;
            }
            if (depth == 0 && token.kind == Kind::Name && isOneOf(token.text, CompoundWords)) {
                return false;
            }
        }
        return true;
    }

    // Past the parenthesis at m_at and what it holds.
    void skipGroup() {
        // Called with m_at on an opening parenthesis, it ends just past the matching one; if the
        // tokens run out first, depth stays positive and m_ok turns false.
        int depth = 0;
        do {
            depth += is(Kind::Open) ? 1 : is(Kind::Close) ? -1 : 0;
            ++m_at;
        } while (depth > 0 && !atEnd());
        expect(depth == 0);
    }

    // Parenthesised groups are taken whole, so commas inside a function call do not split an item;
    // an empty list still yields one item, which classifies as an expression.
    void selectList() {
        std::vector<JetToken> item;
        while (m_ok && !atEnd() && !isWord("FROM") && !is(Kind::Semicolon)) {
            if (is(Kind::Comma)) {
                m_shape.items.push_back(classify(item));
                item.clear();
                ++m_at;
                continue;
            }
            const std::size_t from = m_at;
            if (is(Kind::Open)) {
                skipGroup();
            } else {
                ++m_at;
            }
            item.insert(item.end(), m_tokens.begin() + static_cast<std::ptrdiff_t>(from),
                        m_tokens.begin() + static_cast<std::ptrdiff_t>(m_at));
        }
        m_shape.items.push_back(classify(item));
    }

    static bool nameToken(const JetToken& token) {
        return token.kind == Kind::Name || token.kind == Kind::QuotedName;
    }

    // [q.]column or [q.]*, after its alias (AS a, or a bare a) is set aside; anything else is an
    // expression.
    static SelectShape::Item classify(std::vector<JetToken> item) {
        const std::size_t n = item.size();
        // "ReaDes AS Reason" drops two tokens and "t.c x" drops the bare alias, but "t.c" keeps
        // its last name because a dot comes before it.
        if (n >= 2 && nameToken(item[n - 1]) &&
            (sameFieldName(item[n - 2].text, "AS") && item[n - 2].kind == Kind::Name)) {
            item.resize(n - 2);
        } else if (n >= 2 && nameToken(item[n - 1]) && item[n - 2].kind != Kind::Dot) {
            item.resize(n - 1);
        }
        SelectShape::Item shaped;
        // After the alias is removed, only a single token or name, dot, token is a reference;
        // "s.t.c" or "-x" stays an expression.
        const bool qualified = item.size() == 3 && nameToken(item[0]) && item[1].kind == Kind::Dot;
        if (!qualified && item.size() != 1) {
            return shaped;
        }
        const JetToken& last = item.back();
        if (qualified) {
            shaped.qualifier = item[0].text;
        }
        if (last.kind == Kind::Star) {
            shaped.kind = SelectShape::Item::Kind::Star;
        } else if (nameToken(last)) {
            shaped.kind = SelectShape::Item::Kind::Column;
            shaped.column = last.text;
        }
        return shaped;
    }

    void fromList() {
        do {
            joined();
        } while (m_ok && take(Kind::Comma));
    }

    bool joinAhead() const { return is(Kind::Name) && isOneOf(text(), JoinWords); }

    // Words such as LEFT OUTER are skipped up to JOIN; a run of join words without JOIN fails the
    // parse.
    void joined() {
        reference();
        while (m_ok && joinAhead()) {
            while (joinAhead() && !isWord("JOIN")) {
                ++m_at;
            }
            expect(takeWord("JOIN"));
            reference();
            if (m_ok && takeWord("ON")) {
                condition();
            }
        }
    }

    // A table, (SELECT ...) with its alias, or a parenthesised join group.
    void reference() {
        if (!m_ok) {
            return;
        }
        // For a derived table the cursor steps back so skipGroup sees the parenthesis; its tables
        // are not recorded, only the flag. Otherwise the group is a nested FROM list.
        if (take(Kind::Open)) {
            if (isWord("SELECT")) {
                --m_at;
                skipGroup();
                m_shape.derivedTables = true;
            } else {
                fromList();
                expect(take(Kind::Close));
            }
            // The alias of a group or derived table is read and discarded.
            alias();
            return;
        }
        expect(isName());
        if (!m_ok) {
            return;
        }
        // Only the part after the last dot is kept, so "main.Orders o" gives the name Orders with
        // instance o.
        std::string name = text();
        ++m_at;
        while (m_ok && take(Kind::Dot)) {
            expect(isName());
            if (m_ok) {
                name = text();
                ++m_at;
            }
        }
        std::string instance = alias();
        m_shape.tables.push_back(
            SelectShape::Table{name, instance.empty() ? name : std::move(instance)});
    }

    // After AS any name is taken; without AS a quoted name is taken, and a bare word only when it
    // is not a clause or join word, so "FROM t WHERE" does not take WHERE as an alias. AS followed
    // by no name fails.
    std::string alias() {
        const bool marked = takeWord("AS");
        if (isName() && (marked || is(Kind::QuotedName) ||
                         (!isOneOf(text(), ClauseWords) && !isOneOf(text(), JoinWords)))) {
            return m_tokens[m_at++].text;
        }
        expect(!marked);
        return {};
    }

    // An ON condition runs to the next join, comma or clause, or to the parenthesis that closes
    // its join group.
    void condition() {
        // Nested parentheses are skipped whole, so a closing parenthesis reached here closes the
        // enclosing join group and is left for reference() to take.
        while (m_ok && !atEnd() && !is(Kind::Close) && !is(Kind::Comma) && !is(Kind::Semicolon) &&
               !joinAhead() && !(is(Kind::Name) && isOneOf(text(), ClauseWords))) {
            if (is(Kind::Open)) {
                skipGroup();
            } else {
                ++m_at;
            }
        }
    }

    std::vector<JetToken> m_tokens;
    std::size_t m_at = 0;
    bool m_ok = true;
    SelectShape m_shape;
};

}  // namespace

std::optional<SelectShape> selectShape(std::string_view sql) {
    return ShapeReader(tokenizeJet(sql)).read();
}

std::vector<bool> columnsOfOneTableInstance(const std::optional<SelectShape>& shape,
                                            const std::vector<ColumnInfo>& columns) {
    // Every column starts as refused; a statement without a shape refuses them all.
    std::vector<bool> accepted(columns.size(), false);
    if (!shape) {
        return accepted;
    }
    using ItemKind = SelectShape::Item::Kind;
    const auto& items = shape->items;
    const auto isStar = [](const SelectShape::Item& item) { return item.kind == ItemKind::Star; };
    const auto firstStar = std::find_if(items.begin(), items.end(), isStar);
    // base() of the reverse iterator points one past the last star; before is the first star's
    // index, and after counts the items behind the last star.
    const auto lastStar = std::find_if(items.rbegin(), items.rend(), isStar).base();
    const auto before = static_cast<std::size_t>(firstStar - items.begin());
    const auto after = firstStar == items.end() ? std::size_t{0}
                                                : static_cast<std::size_t>(items.end() - lastStar);
    // Stars stand for any number of columns; the items around them are found from either end.
    // Items between two stars cannot be placed, so no item in such a statement is.
    const bool placeable =
        firstStar == items.end()
            ? items.size() == columns.size()
            : std::all_of(firstStar, lastStar, isStar) && before + after <= columns.size();
    // With items [ID, *, Name] and 6 columns, before and after are 1 and columns 1 to 4 fall to
    // the star; in [*, x, *] the range between the stars holds x, so nothing is placed.
    if (!placeable) {
        return accepted;
    }
    // A column in the tail maps from the end: with 3 items and 6 columns, column 5 gives item 3 -
    // (6 - 5) = 2, which is Name.
    const auto itemOf = [&](std::size_t c) -> const SelectShape::Item& {
        if (c < before) {
            return items[c];
        }
        if (c >= columns.size() - after) {
            return items[items.size() - (columns.size() - c)];
        }
        return *firstStar;
    };
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const ColumnInfo& info = columns[c];
        const SelectShape::Item& item = itemOf(c);
        if (info.baseTable.empty() || item.kind == ItemKind::Expression) {
            continue;
        }
        const auto sameTable = [&](const SelectShape::Table& t) {
            return sameFieldName(t.name, info.baseTable);
        };
        const auto table = std::find_if(shape->tables.begin(), shape->tables.end(), sameTable);
        // The origin table must appear exactly once, so a self-join or a table outside the
        // top-level FROM refuses the column; the iterator found above is dereferenced only after
        // this check.
        if (std::count_if(shape->tables.begin(), shape->tables.end(), sameTable) != 1) {
            continue;
        }
        // A star's column may come from any of the stars: each names its table, or all tables.
        const bool ofThisInstance =
            item.kind == ItemKind::Star ? std::any_of(firstStar, lastStar, [&](const SelectShape::Item& star) {
                return star.qualifier.empty() ? !shape->derivedTables
                                              : sameFieldName(star.qualifier, table->instance);
            })
            : item.qualifier.empty() ? !shape->derivedTables
                                     : sameFieldName(item.qualifier, table->instance);
        // A star passes any column, but a Column item must name the origin column itself.
        const bool sameColumn = item.kind == ItemKind::Star || sameFieldName(item.column, info.baseColumn);
        accepted[c] = ofThisInstance && sameColumn;
    }
    return accepted;
}

}  // namespace esd::data
