// Which columns a CREATE TABLE declares, and how it spells them: what the PostgreSQL connection
// keeps so that results name columns as their table declares them.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/data/NameSpelling.h"

namespace esd::data {
namespace {

// An empty declared means the statement declares no table whose columns can be named.
struct DeclarationCase {
    const char* name;
    const char* sql;
    std::optional<DeclaredTable> declared;
};

TEST(DeclaredTable, ColumnsOfACreateTableAsWritten) {
    using Columns = std::vector<std::string>;
    // Quoted column names are left out of the column list, while a quoted or qualified table name
    // is kept exactly as written. Table constraints and text inside parentheses or literals never
    // count as columns.
    const DeclarationCase cases[] = {
        {"PlainColumns", "CREATE TABLE TimTable (TimID INTEGER, TimPid INTEGER)",
         DeclaredTable{"TimTable", Columns{"TimID", "TimPid"}}},
        {"TableConstraintsAreNoColumns",
         "create table OfsTable (OfsKey TEXT, OfsSec TEXT,\n PRIMARY KEY (OfsKey, OfsSec), "
         "CONSTRAINT OneKey UNIQUE (OfsKey), FOREIGN KEY (OfsSec) REFERENCES S (x), CHECK (1 = 1))",
         DeclaredTable{"OfsTable", Columns{"OfsKey", "OfsSec"}}},
        {"ParenthesesAndLiteralsInsideAColumn",
         "CREATE TABLE T (Note VARCHAR(40) DEFAULT 'a, (b', Amount NUMERIC(10, 2), "
         "PersonID INTEGER REFERENCES P (PID) ON DELETE CASCADE)",
         DeclaredTable{"T", Columns{"Note", "Amount", "PersonID"}}},
        {"QuotedNamesAreLeftOut", "CREATE TABLE \"My Table\" (\"Clock In\" TIME, TimID INTEGER)",
         DeclaredTable{"\"My Table\"", Columns{"TimID"}}},
        {"TemporaryAndQualified", "CREATE TEMP TABLE office.Rooms (RoomNo INTEGER)",
         DeclaredTable{"office.Rooms", Columns{"RoomNo"}}},
        {"IfNotExistsDeclaresNothing", "CREATE TABLE IF NOT EXISTS T (A INTEGER)", std::nullopt},
        {"AsSelectDeclaresNothing", "CREATE TABLE T AS SELECT 1 AS A", std::nullopt},
        {"AnIndexIsNoTable", "CREATE INDEX TimDay ON TimTable (TimInDat)", std::nullopt},
        {"AnotherStatement", "SELECT * FROM TimTable", std::nullopt},
    };
    for (const DeclarationCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<DeclaredTable> declared = declaredTable(c.sql);
        // Presence is checked first, and the ASSERT stops this case, so a wrong nullopt is never
        // dereferenced below.
        ASSERT_EQ(declared.has_value(), c.declared.has_value());
        if (declared) {
            EXPECT_EQ(declared->table, c.declared->table);
            EXPECT_EQ(declared->columns, c.declared->columns);
        }
    }
}

}  // namespace
}  // namespace esd::data
