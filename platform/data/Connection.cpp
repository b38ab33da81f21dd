/*
 * Picks the engine from the shape of the target text, then sends every statement down one path.
 * First the observer sees the text as written, then translateJet rewrites it for the engine, and
 * finally the subclass's run or fetch executes it with the bound parameters. openRecordset fetches
 * all rows at once and gives the recordset the connection, the untranslated text and its own copy
 * of the parameters.
 */
#include "platform/data/Connection.h"

#include <cctype>

#include "platform/data/JetSql.h"
#include "platform/data/PgConnection.h"
#include "platform/data/Recordset.h"
#include "platform/data/RowSet.h"
#include "platform/data/SqliteConnection.h"

namespace esd::data {

namespace {

// A libpq "key=value" string starts with a keyword and '='; a file path practically never does.
bool isKeywordValueString(const std::string& target) {
    // Leading whitespace is skipped before the keyword.
    std::size_t i = 0;
    while (i < target.size() && std::isspace(static_cast<unsigned char>(target[i])) != 0) {
        ++i;
    }
    const std::size_t start = i;
    while (i < target.size() &&
           (std::isalnum(static_cast<unsigned char>(target[i])) != 0 || target[i] == '_')) {
        ++i;
    }
    while (i < target.size() && target[i] == ' ') {
        ++i;
    }
    // True only for a non-empty keyword followed by optional spaces and '='. For example,
    // "host=db" is true, while a drive path stops at ':' and "=x" has an empty keyword, so both
    // are false.
    return i > start && i < target.size() && target[i] == '=';
}

}  // namespace

std::shared_ptr<Connection> Connection::open(const std::string& target) {
    if (target.starts_with("postgresql://") || target.starts_with("postgres://") ||
        isKeywordValueString(target)) {
        return openPostgres(target);
    }
    constexpr std::string_view sqlitePrefix = "sqlite:";
    // Without the prefix, the whole text is used as the file path.
    const std::string path =
        target.starts_with(sqlitePrefix) ? target.substr(sqlitePrefix.size()) : target;
    return std::make_shared<SqliteConnection>(path);
}

Connection::~Connection() = default;

std::int64_t Connection::execute(std::string_view sql, std::span<const Variant> params) {
    // The observer runs before translation, so it still sees the text even when translation
    // throws.
    notifyStatement(sql);
    return run(translate(sql), params);
}

std::shared_ptr<Recordset> Connection::openRecordset(std::string_view sql, CursorType cursor,
                                                     LockType lock, std::int32_t,
                                                     std::span<const Variant> params) {
    // The options say how to read the text (a table name, a stored query...); -1, the only
    // value the component passes, means "as written", which is how every text is run.
    notifyStatement(sql);
    auto rows = fetch(translate(sql), params);
    // shared_from_this needs shared ownership, which open() provides; the recordset keeps the
    // connection alive. The parameters are copied because a span does not own its values.
    return std::make_shared<Recordset>(shared_from_this(), std::string(sql), cursor, lock,
                                       std::move(rows),
                                       std::vector<Variant>(params.begin(), params.end()));
}

std::string Connection::translate(std::string_view sql) const {
    return translateJet(sql, engine());
}

void Connection::setStatementObserver(std::function<void(std::string_view)> observer) {
    m_observer = std::move(observer);
}

void Connection::notifyStatement(std::string_view sql) const {
    if (m_observer) {
        m_observer(sql);
    }
}

// The column kind is ignored here; engines that need a conversion override this.
Variant Connection::parameterFor(const Variant& value, ColumnKind) const {
    return value;
}

}  // namespace esd::data
