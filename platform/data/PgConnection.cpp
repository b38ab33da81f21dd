#include "platform/data/PgConnection.h"

#include <algorithm>

#include <libpq-fe.h>

#include <charconv>
#include <optional>
#include <string_view>

#include "platform/data/DataError.h"
#include "platform/data/FieldName.h"
#include "platform/data/IsoDateText.h"
#include "platform/data/NameSpelling.h"
#include "platform/data/PgTextDecoder.h"
#include "platform/data/RowSet.h"

namespace esd::data {
namespace {

// Type oids of the built-in types (fixed in PostgreSQL's catalogue, pg_type.dat).
constexpr Oid boolOid = 16;
constexpr Oid int8Oid = 20;
constexpr Oid int2Oid = 21;
constexpr Oid int4Oid = 23;
constexpr Oid float4Oid = 700;
constexpr Oid float8Oid = 701;
constexpr Oid dateOid = 1082;
constexpr Oid timeOid = 1083;
constexpr Oid timestampOid = 1114;
constexpr Oid timestamptzOid = 1184;
constexpr Oid timetzOid = 1266;
constexpr Oid numericOid = 1700;

ColumnKind kindOfType(Oid type) {
    switch (type) {
    case int2Oid:
    case int4Oid:
        return ColumnKind::Integer;
    case int8Oid:
        return ColumnKind::BigInt;
    case float4Oid:
    case float8Oid:
    case numericOid:
        return ColumnKind::Real;
    case boolOid:
        return ColumnKind::Boolean;
    case dateOid:
        return ColumnKind::Date;
    case timeOid:
    case timetzOid:
        return ColumnKind::Time;
    case timestampOid:
    case timestamptzOid:
        return ColumnKind::DateTime;
    default:
        return ColumnKind::Text;
    }
}

template <typename Number>
std::string numberText(Number value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The text of one parameter; nullopt for SQL NULL.
std::optional<std::string> parameterText(const Variant& value, const std::string& sql) {
    switch (value.type()) {
    case VarType::Empty:
    case VarType::Null:
        return std::nullopt;
    case VarType::Boolean:
        // "1"/"0": BOOLEAN and the integer types both read them, and SQLite binds 1/0 alike.
        return std::string(value.asBool() ? "1" : "0");
    case VarType::Integer:
        return numberText(value.asInteger());
    case VarType::Long:
        return numberText(value.asLong());
    case VarType::Single:
        return numberText(value.asSingle());
    case VarType::Double:
        return numberText(value.asDouble());
    case VarType::String:
        return value.asString();
    case VarType::Date:
        // Date and time together: DATE, TIME and TIMESTAMP inputs all accept that form and take
        // the part they hold, so the server may type the parameter from its context.
        return isoDateTimeText(value.asDate().serial());
    case VarType::Object:
        break;
    }
    throw SqlError("", sql, "bind", "an object reference cannot be a statement parameter");
}

std::string trimmedMessage(const char* message) {
    std::string text = message != nullptr ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

// What the user is told when the session is gone, by the server's SQLSTATE (kept in the error).
std::string sessionLostText(const std::string& state, const std::string& serverMessage) {
    std::string what;
    if (state == "57P01") {
        what = "the database server ended the session: it is being shut down or restarted";
    } else if (state == "57P02") {
        what = "the database server ended the session after a failure of another server process";
    } else if (state == "57P03") {
        what = "the database server is starting up or shutting down and accepts no sessions now";
    } else {
        what = "the connection to the database server was lost (server stopped, or the network "
               "is down)";
    }
    std::string text = "The practice database cannot be reached: " + what + ".";
    if (!serverMessage.empty()) {
        text += " (" + serverMessage + ")";
    }
    return text;
}

// Throws when the text of a typed column is not in the form its type prints; that would be a
// session setting we did not expect, and a silently wrong value is worse than a failure.
template <typename T>
T decoded(std::optional<T> value, std::string_view text, const std::string& column,
          const std::string& sql) {
    if (!value) {
        throw SqlError("", sql, "fetch",
                       "cannot read the value '" + std::string(text) + "' of column " + column);
    }
    return *value;
}

}  // namespace

std::shared_ptr<Connection> openPostgres(const std::string& target) {
    return std::make_shared<PgConnection>(target);
}

void PgConnection::ConnDeleter::operator()(pg_conn* conn) const {
    PQfinish(conn);
}

void PgConnection::ResultDeleter::operator()(pg_result* result) const {
    PQclear(result);
}

PgConnection::PgConnection(const std::string& target) : m_conn(PQconnectdb(target.c_str())) {
    if (!m_conn) {
        throw ConnectionError("", "", "open", "out of memory opening a PostgreSQL session");
    }
    if (PQstatus(m_conn.get()) != CONNECTION_OK) {
        throw ConnectionError("08001", "", "open", trimmedMessage(PQerrorMessage(m_conn.get())));
    }
    PQsetNoticeReceiver(m_conn.get(), &PgConnection::noticeReceived, this);
    configureSession();
}

PgConnection::~PgConnection() = default;

void PgConnection::configureSession() {
    if (PQsetClientEncoding(m_conn.get(), "UTF8") != 0) {
        throw ConnectionError("", "", "open", trimmedMessage(PQerrorMessage(m_conn.get())));
    }
    exec("SET DateStyle = 'ISO, MDY'", {}, "open");
    if (m_busyTimeout.count() > 0) {
        exec("SET lock_timeout = " + std::to_string(m_busyTimeout.count()), {}, "open");
    }
}

void PgConnection::setBusyTimeout(std::chrono::milliseconds timeout) {
    const std::chrono::milliseconds clamped{std::clamp<std::chrono::milliseconds::rep>(timeout.count(), 0, INT32_MAX)};
    exec("SET lock_timeout = " + std::to_string(clamped.count()), {}, "busy timeout");
    m_busyTimeout = clamped;
}

// Notices are not shown; but a server that ends an idle session (shutdown, terminated backend)
// sends its FATAL error while no statement runs, and libpq hands it to this receiver, not to the
// next statement: it is kept so that the failure of that statement can say what happened.
void PgConnection::noticeReceived(void* self, const pg_result* notice) {
    const char* severity = PQresultErrorField(notice, PG_DIAG_SEVERITY_NONLOCALIZED);
    const char* state = PQresultErrorField(notice, PG_DIAG_SQLSTATE);
    if (severity == nullptr || state == nullptr ||
        (std::string_view(severity) != "FATAL" && std::string_view(severity) != "PANIC")) {
        return;
    }
    auto& connection = *static_cast<PgConnection*>(self);
    connection.m_serverEnded = SessionEnd{state, trimmedMessage(PQresultErrorMessage(notice))};
}

int PgConnection::backendPid() const {
    return PQbackendPID(m_conn.get());
}

void PgConnection::ensureConnected(const std::string& sql, const char* operation) {
    // A statement after a lost transaction would run in autocommit on the new session, outside
    // the transaction its caller believes in: refused until the transaction is ended.
    const char* lostTransaction =
        "the session to the server was lost inside a transaction, which the server rolled back";
    if (PQstatus(m_conn.get()) == CONNECTION_OK) {
        // What the server sent while the session was idle is read and parsed before the
        // statement goes out: a server that ended the session has sent its reason (57P01 for a
        // shutdown, reaching noticeReceived) and closed the socket, and writing to it first
        // would reset the socket and lose both.
        PQconsumeInput(m_conn.get());
        PQisBusy(m_conn.get());
    }
    if (PQstatus(m_conn.get()) == CONNECTION_OK && !m_serverEnded) {
        if (m_transactionLost) {
            throw ConnectionError("08006", sql, operation, lostTransaction);
        }
        return;
    }
    if (m_serverEnded && !m_endReported && m_inTransaction) {
        // The transaction went with the session: reported once, by the statement that found it
        // gone, with the server's reason; the calls after it fail as a lost transaction.
        m_endReported = true;
        throw ConnectionError(m_serverEnded->state, sql, operation,
                              sessionLostText(m_serverEnded->state, m_serverEnded->message));
    }
    // Outside a transaction nothing went with the idle session and this statement was not sent:
    // it runs on a new session, so a server restarted meanwhile goes unnoticed.
    PQreset(m_conn.get());
    if (PQstatus(m_conn.get()) != CONNECTION_OK) {
        const std::string state = m_serverEnded ? m_serverEnded->state : "08006";
        throw ConnectionError(state, sql, operation,
                              sessionLostText(state, trimmedMessage(PQerrorMessage(m_conn.get()))));
    }
    m_serverEnded.reset();
    m_endReported = false;
    configureSession();
    if (m_inTransaction) {
        m_transactionLost = true;
        throw ConnectionError("08006", sql, operation, lostTransaction);
    }
}

PgConnection::Result PgConnection::exec(const std::string& sql, std::span<const Variant> params,
                                        const char* operation) {
    const bool endKnown = m_serverEnded.has_value();
    Result result = send(sql, params, operation);
    // libpq parses what arrived while the session was idle before it sends a statement; an end
    // of the session it finds there (noticeReceived takes only those) came before the statement
    // could run, and outside a transaction the statement is sent again, on a new session. A
    // session lost after the statement went out fails it: it may have run.
    if (!succeeded(result.get()) && !endKnown && m_serverEnded && !m_inTransaction &&
        PQstatus(m_conn.get()) != CONNECTION_OK) {
        result = send(sql, params, operation);
    }
    if (!succeeded(result.get())) {
        fail(result.get(), sql, operation);
    }
    return result;
}

bool PgConnection::succeeded(const pg_result* result) {
    switch (PQresultStatus(result)) {
    case PGRES_COMMAND_OK:
    case PGRES_TUPLES_OK:
    case PGRES_EMPTY_QUERY:
        return true;
    default:
        return false;
    }
}

PgConnection::Result PgConnection::send(const std::string& sql, std::span<const Variant> params,
                                        const char* operation) {
    ensureConnected(sql, operation);
    std::vector<std::optional<std::string>> texts;
    std::vector<const char*> values;
    texts.reserve(params.size());
    values.reserve(params.size());
    for (const Variant& param : params) {
        texts.push_back(parameterText(param, sql));
        values.push_back(texts.back() ? texts.back()->c_str() : nullptr);
    }
    // Always the extended protocol, even without parameters: it takes one statement only, so a
    // text with a second statement stacked on is refused whole (SqlError), as on SQLite.
    return Result(PQexecParams(m_conn.get(), sql.c_str(), static_cast<int>(values.size()), nullptr,
                               values.data(), nullptr, nullptr, 0));
}

void PgConnection::fail(pg_result* result, const std::string& sql, const char* operation) {
    const char* stateField = result != nullptr ? PQresultErrorField(result, PG_DIAG_SQLSTATE)
                                               : nullptr;
    std::string state = stateField != nullptr ? stateField : "";
    std::string message = trimmedMessage(result != nullptr ? PQresultErrorMessage(result)
                                                           : PQerrorMessage(m_conn.get()));
    const std::string_view stateClass = std::string_view(state).substr(0, 2);
    // A server that ended the session (terminated backend, shutdown) reports 57P0x, or nothing
    // at all when the socket just closed; either way the session is gone. A protocol violation
    // (08P01) on a live session is the statement's fault: more or fewer values than it has
    // placeholders.
    const bool sessionLost = PQstatus(m_conn.get()) != CONNECTION_OK ||
                             (stateClass == "08" && state != "08P01") ||
                             state.starts_with("57P0");
    if (sessionLost) {
        if (state.empty() && m_serverEnded) {
            state = m_serverEnded->state;
            message = m_serverEnded->message;
            m_endReported = true;
        }
        throw ConnectionError(state, sql, operation, sessionLostText(state, message));
    }
    if (stateClass == "23") {
        throw ConstraintError(state, sql, operation, message);
    }
    if (state == "55P03") {
        throw BusyError(state, sql, operation,
                        "The practice database is busy: another workstation is saving to it and "
                        "did not finish within the wait allowed (" + message + ").");
    }
    if (stateClass == "40" || state == "57014") {
        throw BusyError(state, sql, operation, message);
    }
    throw SqlError(state, sql, operation, message);
}

std::shared_ptr<RowSet> PgConnection::fetch(const std::string& engineSql,
                                            std::span<const Variant> params) {
    const Result result = exec(engineSql, params, "fetch");
    return decode(result.get(), engineSql);
}

std::int64_t PgConnection::run(const std::string& engineSql, std::span<const Variant> params) {
    const Result result = exec(engineSql, params, "execute");
    keepDeclaredSpelling(engineSql);
    const char* affected = PQcmdTuples(result.get());
    return pgtext::parseInteger(affected != nullptr ? affected : "").value_or(0);
}

void PgConnection::keepDeclaredSpelling(const std::string& engineSql) {
    const std::optional<DeclaredTable> declared = declaredTable(engineSql);
    if (!declared) {
        return;
    }
    for (const std::string& column : declared->columns) {
        const auto upperCase = [](char c) { return c >= 'A' && c <= 'Z'; };
        if (std::none_of(column.begin(), column.end(), upperCase)) {
            continue;  // folding loses nothing
        }
        // COMMENT takes no parameters; an unquoted name holds no quote to escape.
        exec("COMMENT ON COLUMN " + declared->table + "." + column + " IS '" + column + "'", {},
             "execute");
    }
}

std::shared_ptr<RowSet> PgConnection::decode(pg_result* result, const std::string& sql) {
    const int columnCount = PQnfields(result);
    std::vector<ColumnInfo> columns(static_cast<std::size_t>(columnCount));
    const NameSpelling spelling(sql);
    for (int c = 0; c < columnCount; ++c) {
        ColumnInfo& info = columns[static_cast<std::size_t>(c)];
        const std::string reported = PQfname(result, c);
        info.name = spelling.spell(reported);
        info.kind = kindOfType(PQftype(result, c));
        if (const TableNames* names = tableNames(PQftable(result, c))) {
            const auto column = names->columns.find(PQftablecol(result, c));
            if (column != names->columns.end()) {
                info.baseTable = names->table;
                info.baseColumn = column->second.name;
                // A column the statement does not rename is named as its table declares it.
                if (reported == column->second.name && !column->second.declared.empty()) {
                    info.name = column->second.declared;
                }
            }
        }
    }
    auto rows = std::make_shared<RowSet>(columns);
    // Rows of one day mostly follow each other: per date column, the day of the last text read.
    struct LastDate {
        std::string_view text;
        std::int32_t day = 0;
    };
    std::vector<LastDate> lastDates(static_cast<std::size_t>(columnCount));
    const int rowCount = PQntuples(result);
    rows->reserve(static_cast<std::size_t>(rowCount));
    for (int r = 0; r < rowCount; ++r) {
        rows->beginRow();
        for (int c = 0; c < columnCount; ++c) {
            // One libpq call per cell: a Null reads as "", so only an empty value needs the
            // Null test, and a text-format value holds no NUL byte, so strlen is its length.
            const char* value = PQgetvalue(result, r, c);
            if (*value == '\0' && PQgetisnull(result, r, c)) {
                rows->putNull();
                continue;
            }
            const std::string_view text(value);
            const std::string& name = columns[static_cast<std::size_t>(c)].name;
            switch (columns[static_cast<std::size_t>(c)].kind) {
            case ColumnKind::Integer:
            case ColumnKind::BigInt:
                rows->putInteger(decoded(pgtext::parseInteger(text), text, name, sql));
                break;
            case ColumnKind::Real:
                rows->putReal(decoded(pgtext::parseReal(text), text, name, sql));
                break;
            case ColumnKind::Boolean:
                rows->putBoolean(decoded(pgtext::parseBoolean(text), text, name, sql));
                break;
            case ColumnKind::Text:
                rows->putText(text);
                break;
            case ColumnKind::Date: {
                LastDate& last = lastDates[static_cast<std::size_t>(c)];
                if (text != last.text) {
                    last.day = decoded(pgtext::parseDate(text), text, name, sql);
                    last.text = text;
                }
                rows->putDate(last.day);
                break;
            }
            case ColumnKind::Time:
                rows->putTime(decoded(pgtext::parseTime(text), text, name, sql));
                break;
            case ColumnKind::DateTime:
                rows->putDateTime(decoded(pgtext::parseTimestamp(text), text, name, sql));
                break;
            }
        }
    }
    return rows;
}

const PgConnection::TableNames* PgConnection::tableNames(unsigned int tableOid) {
    if (tableOid == InvalidOid) {
        return nullptr;
    }
    if (const auto found = m_tables.find(tableOid); found != m_tables.end()) {
        return &found->second;
    }
    const Variant oid(static_cast<double>(tableOid));
    const Result result = exec(
        "SELECT c.relname, a.attnum, a.attname, col_description(c.oid, a.attnum) "
        "FROM pg_catalog.pg_class c "
        "JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid "
        "WHERE c.oid = $1 AND a.attnum > 0 AND NOT a.attisdropped",
        std::span(&oid, 1), "describe");
    TableNames names;
    for (int r = 0; r < PQntuples(result.get()); ++r) {
        names.table = PQgetvalue(result.get(), r, 0);
        const auto attnum = pgtext::parseInteger(PQgetvalue(result.get(), r, 1));
        ColumnNames column{PQgetvalue(result.get(), r, 2), {}};
        // Only a comment that is the column's own name in another case is its spelling; any
        // other comment is a remark of whoever keeps the database.
        const std::string comment = PQgetvalue(result.get(), r, 3);
        if (comment != column.name && sameFieldName(comment, column.name)) {
            column.declared = comment;
        }
        names.columns.emplace(static_cast<int>(attnum.value_or(0)), std::move(column));
    }
    return &m_tables.emplace(tableOid, std::move(names)).first->second;
}

std::vector<std::string> PgConnection::primaryKey(const std::string& table) {
    const Variant name(table);
    const Result result = exec(
        "SELECT a.attname FROM pg_catalog.pg_index i "
        "CROSS JOIN LATERAL unnest(i.indkey) WITH ORDINALITY AS k(attnum, ord) "
        "JOIN pg_catalog.pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k.attnum "
        "WHERE i.indrelid = to_regclass($1) AND i.indisprimary ORDER BY k.ord",
        std::span(&name, 1), "primary key");
    std::vector<std::string> key;
    for (int r = 0; r < PQntuples(result.get()); ++r) {
        key.emplace_back(PQgetvalue(result.get(), r, 0));
    }
    return key;
}

void PgConnection::begin() {
    exec("BEGIN", {}, "begin");
    m_inTransaction = true;
}

void PgConnection::commit() {
    if (m_transactionLost) {
        m_inTransaction = m_transactionLost = false;
        throw ConnectionError("08006", "COMMIT", "commit",
                              "the session to the server was lost inside the transaction: "
                              "nothing of it was committed");
    }
    const Result result = exec("COMMIT", {}, "commit");
    m_inTransaction = false;
    // COMMIT of a transaction that an earlier error aborted succeeds with the tag ROLLBACK: the
    // caller must not take the lost changes for committed ones.
    if (std::string_view(PQcmdStatus(result.get())) == "ROLLBACK") {
        throw SqlError("25P02", "COMMIT", "commit",
                       "the transaction was rolled back because a statement in it failed");
    }
}

void PgConnection::rollback() noexcept {
    m_inTransaction = m_transactionLost = false;
    if (PQstatus(m_conn.get()) == CONNECTION_OK) {
        PQclear(PQexec(m_conn.get(), "ROLLBACK"));
    }
}

}  // namespace esd::data
