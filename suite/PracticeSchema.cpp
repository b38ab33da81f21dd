/*
 * Produces the CREATE TABLE and CREATE INDEX statements of the practice database, with
 * engine-specific generated keys for TimTable and AbsTable. create() runs them all inside one
 * transaction. exists() detects the schema by looking for TimTable alone. syncKeyGenerators()
 * moves PostgreSQL's key sequences past rows that were inserted with explicit keys.
 */
#include "suite/PracticeSchema.h"

#include <utility>

#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/data/Transaction.h"
#include "platform/values/Vb.h"

namespace esd::suite {

namespace {

// SERIAL gives PostgreSQL a sequence-backed default. In SQLite, an INTEGER PRIMARY KEY aliases the
// rowid and is assigned when the inserted value is NULL.
std::string generatedKey(data::Engine engine, const std::string& column) {
    return engine == data::Engine::PostgreSQL ? column + " SERIAL PRIMARY KEY"
                                              : column + " INTEGER PRIMARY KEY";
}

// "EBWorDay0 INTEGER, ..., EBWorDay6 INTEGER" for the seven weekdays, Sunday first.
std::string weekdayColumns(const std::string& prefix, const std::string& type) {
    // Each column starts with its own ",\n  ", so the result appends directly after the preceding
    // column without a trailing comma.
    std::string columns;
    for (int day = 0; day < 7; ++day) {
        columns += ",\n  " + prefix + std::to_string(day) + " " + type;
    }
    return columns;
}

}  // namespace

// Referenced tables come before their referrers (TimTable before AbsTable, UsrTable before
// UsrRigTable), because PostgreSQL requires a referenced table to exist.
std::vector<std::string> PracticeSchema::statements(data::Engine engine) {
    // One statement per block, laid out as the table reads.
    // clang-format off
    return {
        "CREATE TABLE OffTable (\n"
        "  OffLocID INTEGER PRIMARY KEY,\n"
        "  OffNam TEXT NOT NULL)",

        "CREATE TABLE PaTable (\n"
        "  PID INTEGER PRIMARY KEY,\n"
        "  pLasNam TEXT NOT NULL DEFAULT '',\n"
        "  pFirNam TEXT NOT NULL DEFAULT '',\n"
        "  pMidNam TEXT NOT NULL DEFAULT '',\n"
        "  pTit TEXT NOT NULL DEFAULT '',\n"
        "  pEmpFlg INTEGER NOT NULL DEFAULT 0,\n"
        "  pOffLocID INTEGER)",

        "CREATE TABLE TimTable (\n"
        "  " + generatedKey(engine, "TimID") + ",\n"
        "  TimPid INTEGER NOT NULL,\n"
        "  TimInDat DATE,\n"
        "  TimInTim TIME,\n"
        "  TimOutDat DATE,\n"
        "  TimOutTim TIME,\n"
        "  TimInReaIdx INTEGER DEFAULT 0,\n"
        "  TimOutReaIdx INTEGER DEFAULT 0,\n"
        "  TimRecSeq INTEGER DEFAULT -1,\n"
        "  TimTyp INTEGER,\n"
        "  OffLocID INTEGER)",
        // A person's day: person, date, office; the clock log ranges over dates alone.
        "CREATE INDEX TimTablePersonDay ON TimTable (TimPid, TimInDat, OffLocID)",
        "CREATE INDEX TimTableInDate ON TimTable (TimInDat)",

        "CREATE TABLE AbsTable (\n"
        "  " + generatedKey(engine, "AbsID") + ",\n"
        "  AbsTimID INTEGER NOT NULL REFERENCES TimTable (TimID) ON DELETE CASCADE,\n"
        "  AbsTyp INTEGER,\n"
        "  AbsMin INTEGER)",
        "CREATE INDEX AbsTableTimID ON AbsTable (AbsTimID)",

        "CREATE TABLE ReaTable (\n"
        "  ReaID INTEGER PRIMARY KEY,\n"
        "  ReaDes TEXT NOT NULL,\n"
        "  ReaTyp INTEGER NOT NULL,\n"
        "  ReaCat TEXT,\n"
        "  ReaDisSeq INTEGER,\n"
        "  ReaForCol INTEGER,\n"
        "  ReaBacCol INTEGER)",

        "CREATE TABLE EBTable (\n"
        "  EBID INTEGER PRIMARY KEY,\n"
        "  EBPid INTEGER NOT NULL,\n"
        "  EBEffDat DATE NOT NULL" +
            weekdayColumns("EBWorDay", "INTEGER") + weekdayColumns("EBWorStaTim", "TIME") +
            weekdayColumns("EBWorEndTim", "TIME") + ")",
        "CREATE INDEX EBTablePersonDate ON EBTable (EBPid, EBEffDat)",

        "CREATE TABLE OfsTable (\n"
        "  OfsOffLocID INTEGER NOT NULL,\n"
        "  OfsSec TEXT NOT NULL,\n"
        "  OfsKey TEXT NOT NULL,\n"
        "  OfsVal TEXT,\n"
        "  PRIMARY KEY (OfsOffLocID, OfsSec, OfsKey))",

        "CREATE TABLE UsrTable (\n"
        "  UsrID INTEGER PRIMARY KEY,\n"
        "  UsrNam TEXT NOT NULL UNIQUE,\n"
        "  UsrPid INTEGER,\n"
        "  UsrOffLocID INTEGER)",

        "CREATE TABLE UsrRigTable (\n"
        "  UsrRigUsrID INTEGER NOT NULL REFERENCES UsrTable (UsrID) ON DELETE CASCADE,\n"
        "  UsrRigNam TEXT NOT NULL,\n"
        "  UsrRigVal INTEGER NOT NULL DEFAULT 0,\n"
        "  PRIMARY KEY (UsrRigUsrID, UsrRigNam))",
    };
    // clang-format on
}

void PracticeSchema::create(data::Connection& connection) {
    data::Transaction transaction(connection);
    for (const std::string& statement : statements(connection.engine())) {
        connection.execute(statement);
    }
    // Commits only after every statement has run.
    transaction.commit();
}

bool PracticeSchema::exists(data::Connection& connection) {
    // PostgreSQL folds unquoted identifiers to lower case, so it is searched as 'timtable';
    // sqlite_master keeps the name as written.
    const char* query =
        connection.engine() == data::Engine::PostgreSQL
            ? "SELECT COUNT(*) FROM information_schema.tables "
              "WHERE table_schema = current_schema() AND table_name = 'timtable'"
            : "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'TimTable'";
    auto result = connection.openRecordset(query);
    // An empty result or a count of 0 means the schema is absent.
    const bool found = !result->eof() && vb::toLong(result->value(0)) != 0;
    result->close();
    return found;
}

// Rows inserted with explicit TimID or AbsID values do not advance a SERIAL sequence. Without this
// step, the next default key could collide with a seeded row. SQLite needs no step, since it picks
// a key past the current maximum itself.
void PracticeSchema::syncKeyGenerators(data::Connection& connection) {
    if (connection.engine() != data::Engine::PostgreSQL) {
        return;
    }
    const std::pair<const char*, const char*> generatedKeys[] = {{"timtable", "timid"},
                                                                 {"abstable", "absid"}};
    for (const auto& [table, key] : generatedKeys) {
        // setval(..., false) on an empty table makes the next key 1 again.
        const std::string sql = std::string("SELECT setval(pg_get_serial_sequence('") + table +
                                "', '" + key + "'), COALESCE(MAX(" + key + "), 0) + 1, false) " +
                                "FROM " + table;
        // The recordset is opened only to execute the SELECT and is closed at once.
        connection.openRecordset(sql)->close();
    }
}

}  // namespace esd::suite
