#include "platform/data/JetSql.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/data/DataError.h"
#include "platform/data/IsoDateText.h"
#include "platform/values/Vb.h"

namespace esd::data {

namespace {

constexpr char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

// Bytes of UTF-8 sequences count as letters, so names in any script stay one token.
bool isNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}
bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool isSimpleName(std::string_view name) {
    return !name.empty() && isNameStart(name.front()) && std::all_of(name.begin(), name.end(), isNameChar);
}

// Words PostgreSQL refuses as bare column or table names. A bracketed name that is one of them is
// written quoted in lower case, which names the same (folded) column as the bare word would.
constexpr std::string_view PgReservedWords[] = {
    "all", "analyse", "analyze", "and", "any", "array", "as", "asc", "asymmetric", "authorization",
    "binary", "both", "case", "cast", "check", "collate", "collation", "column", "concurrently",
    "constraint", "create", "cross", "current_catalog", "current_date", "current_role",
    "current_schema", "current_time", "current_timestamp", "current_user", "default", "deferrable",
    "desc", "distinct", "do", "else", "end", "except", "false", "fetch", "for", "foreign", "freeze",
    "from", "full", "grant", "group", "having", "ilike", "in", "initially", "inner", "intersect",
    "into", "is", "isnull", "join", "lateral", "leading", "left", "like", "limit", "localtime",
    "localtimestamp", "natural", "not", "notnull", "null", "offset", "on", "only", "or", "order",
    "outer", "overlaps", "placing", "primary", "references", "returning", "right", "select",
    "session_user", "similar", "some", "symmetric", "table", "tablesample", "then", "to",
    "trailing", "true", "union", "unique", "user", "using", "variadic", "verbose", "when", "where",
};

bool isPgReserved(std::string_view name) {
    return std::any_of(std::begin(PgReservedWords), std::end(PgReservedWords),
                       [&](std::string_view word) { return equalsIgnoringCase(word, name); });
}

void appendQuotedName(std::string& out, std::string_view name, bool lowerCase = false) {
    out += '"';
    for (const char c : name) {
        if (c == '"') {
            out += '"';
        }
        out += lowerCase ? asciiLower(c) : c;
    }
    out += '"';
}

// How far the translator is into the statement: what the last significant token was, and per
// parenthesis level whether a select list or an ORDER BY list is being read.
enum class Previous : std::uint8_t { Other, As, Delete, Order, Dot };

struct Level {
    bool selectList = false;
    bool orderBy = false;
};

class JetTranslator {
public:
    JetTranslator(std::string_view sql, Engine engine, std::vector<JetToken>* tokens = nullptr)
        : m_sql(sql), m_engine(engine), m_tokens(tokens) {
        m_out.reserve(sql.size() + sql.size() / 8 + 16);
        m_levels.reserve(4);
        m_levels.emplace_back();
    }

    std::string run() {
        while (m_at < m_sql.size()) {
            const char c = m_sql[m_at];
            if (isBlank(c)) {
                m_out += c;
                ++m_at;
                continue;  // blanks do not change what came last
            }
            if (startsComment(c)) {
                comment();
                continue;  // like blanks, comments do not change what came last
            }
            if (isNameStart(c)) {
                word();
            } else if (isDigit(c)) {
                number();
            } else if (c == '\'') {
                singleQuoted();
            } else if (c == '"') {
                doubleQuoted();
            } else if (c == '[') {
                bracketed();
            } else if (c == '#') {
                dateLiteral();
            } else {
                punctuation(c);
            }
        }
        return std::move(m_out);
    }

private:
    Level& level() { return m_levels.back(); }
    bool isPg() const { return m_engine == Engine::PostgreSQL; }
    bool aliasExpected() const { return m_previous == Previous::As && m_levels.back().selectList; }

    void note(JetToken::Kind kind, std::string_view text = {}) {
        if (m_tokens != nullptr) {
            m_tokens->push_back(JetToken{kind, std::string(text)});
        }
    }

    [[noreturn]] void fail(const std::string& message) const {
        throw SqlError({}, std::string(m_sql), "translate statement", message);
    }

    std::size_t closing(char quote, std::size_t from, const char* what) const {
        const std::size_t end = m_sql.find(quote, from);
        if (end == std::string_view::npos) {
            fail(std::string("Unterminated ") + what + " in statement");
        }
        return end;
    }

    void word() {
        const std::size_t start = m_at;
        while (m_at < m_sql.size() && isNameChar(m_sql[m_at])) {
            ++m_at;
        }
        const std::string_view name = m_sql.substr(start, m_at - start);
        const bool qualified = m_previous == Previous::Dot || (m_at < m_sql.size() && m_sql[m_at] == '.');
        const Previous before = m_previous;
        m_previous = Previous::Other;
        const bool truth = equalsIgnoringCase(name, "TRUE") || equalsIgnoringCase(name, "FALSE");
        note(truth && !qualified ? JetToken::Kind::Literal : JetToken::Kind::Name, name);
        if (qualified) {
            m_out += name;  // a part of table.column is never an alias or a keyword
        } else if (before == Previous::As && level().selectList) {
            alias(name, false);
        } else if (truth) {
            const bool isTrue = equalsIgnoringCase(name, "TRUE");
            m_out += isPg() ? (isTrue ? "TRUE" : "FALSE") : (isTrue ? "1" : "0");
        } else if (!keyword(name, before)) {
            reference(name, false, false);
        }
    }

    // Keywords that steer the translation are copied as written; false for any other word.
    bool keyword(std::string_view name, Previous before) {
        if (equalsIgnoringCase(name, "SELECT")) {
            level().selectList = true;
        } else if (equalsIgnoringCase(name, "FROM")) {
            level().selectList = false;
        } else if (equalsIgnoringCase(name, "AS")) {
            m_previous = Previous::As;
        } else if (equalsIgnoringCase(name, "DELETE")) {
            m_previous = Previous::Delete;
        } else if (equalsIgnoringCase(name, "ORDER")) {
            m_previous = Previous::Order;
        } else if (equalsIgnoringCase(name, "BY") && before == Previous::Order) {
            level().orderBy = true;
        } else {
            return false;
        }
        m_out += name;
        return true;
    }

    // A select-list alias keeps its case on PostgreSQL by being quoted; later ORDER BY references
    // to it are quoted the same way, or they would fold to a name that does not exist.
    // On SQLite an alias stays as written: bare when it was bare, quoted when it was bracketed or
    // quoted (it may be a keyword such as [Order]).
    void alias(std::string_view name, bool quotedInSource) {
        if (isPg()) {
            m_aliases.emplace_back(name);
            appendQuotedName(m_out, name);
        } else if (quotedInSource) {
            appendQuotedName(m_out, name);
        } else {
            m_out += name;
        }
    }

    // A column or table name outside an alias position, bare or bracketed.
    void reference(std::string_view name, bool bracketed, bool qualified) {
        if (isPg() && level().orderBy && !qualified) {
            const auto known = std::find_if(m_aliases.begin(), m_aliases.end(),
                                            [&](const std::string& alias) { return equalsIgnoringCase(alias, name); });
            if (known != m_aliases.end()) {
                appendQuotedName(m_out, *known);
                return;
            }
        }
        if (!bracketed) {
            m_out += name;
        } else if (isPg() && isSimpleName(name)) {
            // Tables and columns are created unquoted, so the bare name folds to the stored one.
            if (isPgReserved(name)) {
                appendQuotedName(m_out, name, true);
            } else {
                m_out += name;
            }
        } else {
            appendQuotedName(m_out, name);
        }
    }

    bool startsComment(char c) const {
        const char next = m_at + 1 < m_sql.size() ? m_sql[m_at + 1] : '\0';
        return (c == '-' && next == '-') || (c == '/' && next == '*');
    }

    // A comment becomes one blank: what it holds (quotes, ?, brackets) is no part of the
    // statement, and the engines differ on nested block comments, so they never see one.
    void comment() {
        if (m_sql[m_at] == '-') {
            const std::size_t end = m_sql.find('\n', m_at);
            m_at = end == std::string_view::npos ? m_sql.size() : end;
        } else {
            m_at = closingComment(m_at + 2) + 2;
        }
        m_out += ' ';
    }

    std::size_t closingComment(std::size_t from) const {
        const std::size_t end = m_sql.find("*/", from);
        if (end == std::string_view::npos) {
            fail("Unterminated comment in statement");
        }
        return end;
    }

    void number() {
        const std::size_t start = m_at;
        while (m_at < m_sql.size() && (isNameChar(m_sql[m_at]) || m_sql[m_at] == '.')) {
            ++m_at;
        }
        m_out += m_sql.substr(start, m_at - start);
        m_previous = Previous::Other;
        note(JetToken::Kind::Literal);
    }

    void singleQuoted() {
        std::size_t end = closing('\'', m_at + 1, "string literal");
        while (end + 1 < m_sql.size() && m_sql[end + 1] == '\'') {  // '' stands for one quote
            end = closing('\'', end + 2, "string literal");
        }
        m_out += m_sql.substr(m_at, end + 1 - m_at);
        m_at = end + 1;
        m_previous = Previous::Other;
        note(JetToken::Kind::Literal);
    }

    // "text" is a string in the desktop dialect ("" inside stands for one quote), except where an
    // alias is expected.
    void doubleQuoted() {
        std::string content;
        std::size_t at = m_at + 1;
        for (;;) {
            const std::size_t end = closing('"', at, "string literal");
            content.append(m_sql.substr(at, end - at));
            at = end + 1;
            if (at < m_sql.size() && m_sql[at] == '"') {
                content += '"';
                ++at;
                continue;
            }
            break;
        }
        m_at = at;
        if (aliasExpected()) {
            m_previous = Previous::Other;
            note(JetToken::Kind::QuotedName, content);
            alias(content, true);
            return;
        }
        m_previous = Previous::Other;
        note(JetToken::Kind::Literal);
        m_out += '\'';
        for (const char c : content) {
            if (c == '\'') {
                m_out += '\'';
            }
            m_out += c;
        }
        m_out += '\'';
    }

    void bracketed() {
        const std::size_t end = closing(']', m_at + 1, "bracketed name");
        const std::string_view name = m_sql.substr(m_at + 1, end - m_at - 1);
        m_at = end + 1;
        const bool asAlias = aliasExpected();
        const bool qualified = m_previous == Previous::Dot || (m_at < m_sql.size() && m_sql[m_at] == '.');
        m_previous = Previous::Other;
        note(JetToken::Kind::QuotedName, name);
        if (asAlias) {
            alias(name, true);
        } else {
            reference(name, true, qualified);
        }
    }

    void dateLiteral() {
        const std::size_t end = closing('#', m_at + 1, "date literal");
        const std::string_view text = m_sql.substr(m_at + 1, end - m_at - 1);
        const std::optional<DateTime> value = vb::parseDateTime(text);
        if (!value) {
            fail("Invalid date literal #" + std::string(text) + "# in statement");
        }
        m_at = end + 1;
        m_previous = Previous::Other;
        note(JetToken::Kind::Literal);
        appendDateLiteral(*value, text);
    }

    // A literal's kind follows its value, as the desktop engine sees it: a whole day is a date, a
    // value on day 0 a time of day, anything else a date and time. Only a text naming day 0 itself
    // (#12/30/1899#) is a date although its value is 0.
    void appendDateLiteral(DateTime value, std::string_view text) {
        const std::int32_t day = value.dayNumber();
        const std::int32_t second = value.secondOfDay();
        const bool writtenAsTime = text.find(':') != std::string_view::npos || endsWithDesignator(text);
        std::string iso;
        const char* kind = nullptr;
        if (day == 0 && writtenAsTime) {
            kind = "TIME";
            iso = isoTimeText(second);
        } else if (second == 0) {
            kind = "DATE";
            iso = isoDateText(day);
        } else {
            kind = "TIMESTAMP";
            iso = isoDateTimeText(value.serial());
        }
        if (isPg()) {
            m_out += kind;
            m_out += ' ';
        }
        m_out += '\'';
        m_out += iso;
        m_out += '\'';
    }

    static bool endsWithDesignator(std::string_view text) {
        while (!text.empty() && isBlank(text.back())) {
            text.remove_suffix(1);
        }
        const char last = text.empty() ? '\0' : asciiLower(text.back());
        return last == 'm' || last == 'a' || last == 'p';
    }

    void punctuation(char c) {
        ++m_at;
        const Previous before = m_previous;
        m_previous = Previous::Other;
        note(punctuationKind(c));
        switch (c) {
        case '(': m_levels.emplace_back(); break;
        case ')':
            if (m_levels.size() > 1) {
                m_levels.pop_back();
            }
            break;
        case ';':
            m_levels.back() = Level{};
            m_aliases.clear();
            break;
        case '.': m_previous = Previous::Dot; break;
        case '&': m_out += "||"; return;
        case '?': placeholder(); return;
        case '*':
            if (before == Previous::Delete && followedByFrom()) {
                return;  // DELETE * FROM: the engines take no column list here
            }
            break;
        default: break;
        }
        m_out += c;
    }

    static JetToken::Kind punctuationKind(char c) {
        switch (c) {
        case '(': return JetToken::Kind::Open;
        case ')': return JetToken::Kind::Close;
        case ',': return JetToken::Kind::Comma;
        case '.': return JetToken::Kind::Dot;
        case '*': return JetToken::Kind::Star;
        case ';': return JetToken::Kind::Semicolon;
        default: return JetToken::Kind::Other;
        }
    }

    bool followedByFrom() {
        std::size_t at = m_at;
        while (at < m_sql.size() && isBlank(m_sql[at])) {
            ++at;
        }
        if (!equalsIgnoringCase(m_sql.substr(at, 4), "FROM") || (at + 4 < m_sql.size() && isNameChar(m_sql[at + 4]))) {
            return false;
        }
        m_at = at;  // the blanks after the star go with it
        return true;
    }

    void placeholder() {
        ++m_placeholders;
        m_out += isPg() ? '$' : '?';
        m_out += std::to_string(m_placeholders);
    }

    std::string_view m_sql;
    Engine m_engine;
    std::size_t m_at = 0;
    std::string m_out;
    Previous m_previous = Previous::Other;
    std::vector<Level> m_levels;
    std::vector<std::string> m_aliases;
    int m_placeholders = 0;
    std::vector<JetToken>* m_tokens;
};

}  // namespace

std::string translateJet(std::string_view sql, Engine engine) {
    return JetTranslator(sql, engine).run();
}

std::vector<JetToken> tokenizeJet(std::string_view sql) {
    std::vector<JetToken> tokens;
    JetTranslator(sql, Engine::SQLite, &tokens).run();
    return tokens;
}

}  // namespace esd::data
