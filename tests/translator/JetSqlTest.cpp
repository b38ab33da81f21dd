/*
 * Checks translateJet, which rewrites a Jet-dialect SQL string for SQLite or PostgreSQL, against
 * tables of expected text. Each TranslationRow holds one Jet input with the exact output each
 * engine must get, and a single parameterized test compares both. The tables cover date and time
 * literals, Jet-only syntax, column aliases, text that must pass unchanged, comments, and
 * statements the time record store sends. A second table holds malformed input that must raise
 * SqlError on both engines, carrying the statement and a description.
 */
#include <gtest/gtest.h>

#include "platform/data/DataError.h"
#include "platform/data/JetSql.h"

namespace esd::data {
namespace {

// `name` becomes the gtest case name through rowName, so it must be unique within its
// instantiation and made only of letters, digits and underscores.
struct TranslationRow {
    const char* name;
    const char* jet;
    const char* sqlite;
    const char* postgres;
};

class JetTranslation : public ::testing::TestWithParam<TranslationRow> {};

TEST_P(JetTranslation, RewritesForBothEngines) {
    const TranslationRow& row = GetParam();
    // Both engines are checked against one input, so a row fails if either output differs by even
    // a blank.
    EXPECT_EQ(translateJet(row.jet, Engine::SQLite), row.sqlite);
    EXPECT_EQ(translateJet(row.jet, Engine::PostgreSQL), row.postgres);
}

std::string rowName(const ::testing::TestParamInfo<TranslationRow>& info) { return info.param.name; }

// #m/d/yyyy# becomes 'yyyy-mm-dd' for SQLite and DATE 'yyyy-mm-dd' for PostgreSQL. A time becomes
// 24-hour with seconds under TIME, so #1:30 PM# gives 13:30:00 and #12:00:00 AM# gives 00:00:00. A
// date at midnight is written as a plain date, and any other time makes it a TIMESTAMP.
INSTANTIATE_TEST_SUITE_P(
    DateLiterals, JetTranslation,
    ::testing::Values(
        TranslationRow{"TwoDigitMonthAndDay", "TimInDat =#12/05/2026#", "TimInDat ='2026-12-05'",
                       "TimInDat =DATE '2026-12-05'"},
        TranslationRow{"StandardShortDate", "TimInDat=#12/5/2026#", "TimInDat='2026-12-05'",
                       "TimInDat=DATE '2026-12-05'"},
        TranslationRow{"TimeWithSeconds", "TimInTim >=#8:00:00 AM#", "TimInTim >='08:00:00'",
                       "TimInTim >=TIME '08:00:00'"},
        TranslationRow{"TimeWithoutSeconds", "t=#1:30 PM#", "t='13:30:00'", "t=TIME '13:30:00'"},
        TranslationRow{"MidnightIsATime", "t=#12:00:00 AM#", "t='00:00:00'", "t=TIME '00:00:00'"},
        TranslationRow{"DateAndTime", "d=#12/5/2026 2:05:09 PM#", "d='2026-12-05 14:05:09'",
                       "d=TIMESTAMP '2026-12-05 14:05:09'"},
        TranslationRow{"DateAtMidnightIsADate", "d=#12/5/2026 12:00:00 AM#", "d='2026-12-05'",
                       "d=DATE '2026-12-05'"},
        TranslationRow{"DayZeroWrittenAsDate", "d=#12/30/1899#", "d='1899-12-30'", "d=DATE '1899-12-30'"},
        TranslationRow{"RangeOfTheLog", "(TimTable.TimInDat>=#11/28/2026# and TimTable.TimInDat<=#12/5/2026#)",
                       "(TimTable.TimInDat>='2026-11-28' and TimTable.TimInDat<='2026-12-05')",
                       "(TimTable.TimInDat>=DATE '2026-11-28' and TimTable.TimInDat<=DATE '2026-12-05')"}),
    rowName);

// Delete * loses its star in either case. [name] becomes "name" on SQLite, while PostgreSQL leaves
// simple names bare and quotes a name with a blank, lower-casing a reserved word ([User] gives
// "user"). True and False become 1/0 or TRUE/FALSE. Double-quoted strings turn single-quoted,
// doubling ' and undoubling ". & becomes ||, and each ? is numbered left to right as ?1 or $1.
INSTANTIATE_TEST_SUITE_P(
    Rewrites, JetTranslation,
    ::testing::Values(
        TranslationRow{"DeleteStar", "Delete * from TimTable where TimID=5;",
                       "Delete from TimTable where TimID=5;", "Delete from TimTable where TimID=5;"},
        TranslationRow{"DeleteStarUpperCase", "DELETE * FROM AbsTable WHERE AbsTable.AbsTimID=7;",
                       "DELETE FROM AbsTable WHERE AbsTable.AbsTimID=7;",
                       "DELETE FROM AbsTable WHERE AbsTable.AbsTimID=7;"},
        TranslationRow{"SelectStarStays", "select * from t", "select * from t", "select * from t"},
        TranslationRow{"BracketedSimpleNames", "SELECT [TimID] FROM [TimTable]",
                       "SELECT \"TimID\" FROM \"TimTable\"", "SELECT TimID FROM TimTable"},
        TranslationRow{"BracketedQualifiedName", "[TimTable].[TimInDat]", "\"TimTable\".\"TimInDat\"",
                       "TimTable.TimInDat"},
        TranslationRow{"BracketedNameWithBlank", "SELECT [Clock In] FROM t", "SELECT \"Clock In\" FROM t",
                       "SELECT \"Clock In\" FROM t"},
        TranslationRow{"BracketedReservedWord", "SELECT [User] FROM t", "SELECT \"User\" FROM t",
                       "SELECT \"user\" FROM t"},
        TranslationRow{"TrueAndFalse", "WHERE a = True OR b = false", "WHERE a = 1 OR b = 0",
                       "WHERE a = TRUE OR b = FALSE"},
        TranslationRow{"DoubleQuotedString", "WHERE ReaCat = \"InReason\"", "WHERE ReaCat = 'InReason'",
                       "WHERE ReaCat = 'InReason'"},
        TranslationRow{"DoubleQuotedStringWithQuotes", "x = \"O'Brien \"\"Bob\"\"\"", "x = 'O''Brien \"Bob\"'",
                       "x = 'O''Brien \"Bob\"'"},
        TranslationRow{"Ampersand", "SELECT pLasNam & \", \" & pFirNam FROM PaTable",
                       "SELECT pLasNam || ', ' || pFirNam FROM PaTable",
                       "SELECT pLasNam || ', ' || pFirNam FROM PaTable"},
        TranslationRow{"Placeholders", "UPDATE t SET a = ?, b = ? WHERE id = ?",
                       "UPDATE t SET a = ?1, b = ?2 WHERE id = ?3", "UPDATE t SET a = $1, b = $2 WHERE id = $3"},
        TranslationRow{"DecimalNumber", "x = 1.5 AND y = -2", "x = 1.5 AND y = -2", "x = 1.5 AND y = -2"}),
    rowName);

// SQLite keeps aliases as written. PostgreSQL folds unquoted names to lower case, so it
// double-quotes each column alias after AS and its bare use in ORDER BY (ClockIn gives "ClockIn").
// Table aliases, qualified names and the AS inside CAST stay bare, and subqueries follow the same
// rule.
INSTANTIATE_TEST_SUITE_P(
    Aliases, JetTranslation,
    ::testing::Values(
        TranslationRow{"BareAliasKeepsItsCase",
                       "SELECT ReaTable.ReaDes AS Reason, ReaTable.* From ReaTable WHERE ((ReaTable.ReaCat)='InReason');",
                       "SELECT ReaTable.ReaDes AS Reason, ReaTable.* From ReaTable WHERE ((ReaTable.ReaCat)='InReason');",
                       "SELECT ReaTable.ReaDes AS \"Reason\", ReaTable.* From ReaTable WHERE ((ReaTable.ReaCat)='InReason');"},
        TranslationRow{"BracketedAliasWithBlank", "SELECT TimInTim AS [Clock In] FROM TimTable",
                       "SELECT TimInTim AS \"Clock In\" FROM TimTable",
                       "SELECT TimInTim AS \"Clock In\" FROM TimTable"},
        TranslationRow{"BracketedSimpleAlias", "SELECT TimPid AS [PID] FROM TimTable",
                       "SELECT TimPid AS \"PID\" FROM TimTable", "SELECT TimPid AS \"PID\" FROM TimTable"},
        TranslationRow{"BracketedKeywordAlias", "SELECT TimInDat AS [Order] FROM TimTable",
                       "SELECT TimInDat AS \"Order\" FROM TimTable", "SELECT TimInDat AS \"Order\" FROM TimTable"},
        TranslationRow{"DoubleQuotedAliasIsAName", "SELECT TimInTim AS \"Clock In\" FROM TimTable",
                       "SELECT TimInTim AS \"Clock In\" FROM TimTable",
                       "SELECT TimInTim AS \"Clock In\" FROM TimTable"},
        TranslationRow{"TableAliasStaysBare",
                       "SELECT xPaTB.pLasNam FROM TimTable INNER JOIN PaTable AS xPaTB ON xPaTB.PID = TimTable.TimPid",
                       "SELECT xPaTB.pLasNam FROM TimTable INNER JOIN PaTable AS xPaTB ON xPaTB.PID = TimTable.TimPid",
                       "SELECT xPaTB.pLasNam FROM TimTable INNER JOIN PaTable AS xPaTB ON xPaTB.PID = TimTable.TimPid"},
        TranslationRow{"OrderByAliasFollowsTheAlias", "SELECT TimInTim AS ClockIn FROM TimTable ORDER BY ClockIn Desc",
                       "SELECT TimInTim AS ClockIn FROM TimTable ORDER BY ClockIn Desc",
                       "SELECT TimInTim AS \"ClockIn\" FROM TimTable ORDER BY \"ClockIn\" Desc"},
        TranslationRow{"OrderByQualifiedNameIsNoAlias", "SELECT a AS TimInDat FROM t ORDER BY t.TimInDat",
                       "SELECT a AS TimInDat FROM t ORDER BY t.TimInDat",
                       "SELECT a AS \"TimInDat\" FROM t ORDER BY t.TimInDat"},
        TranslationRow{"CastIsNoAlias", "SELECT CAST(x AS INTEGER) AS n FROM t",
                       "SELECT CAST(x AS INTEGER) AS n FROM t", "SELECT CAST(x AS INTEGER) AS \"n\" FROM t"},
        TranslationRow{"SubqueryAliases", "SELECT a AS A1 FROM t WHERE id IN (SELECT b AS B1 FROM u AS v)",
                       "SELECT a AS A1 FROM t WHERE id IN (SELECT b AS B1 FROM u AS v)",
                       "SELECT a AS \"A1\" FROM t WHERE id IN (SELECT b AS \"B1\" FROM u AS v)"}),
    rowName);

// Inside single quotes nothing changes, and inside a double-quoted string only the quotes change.
// So #13/45/2004# there is no date and raises nothing, unlike the same text bare in the error
// table.
INSTANTIATE_TEST_SUITE_P(
    Untouched, JetTranslation,
    ::testing::Values(
        TranslationRow{"SingleQuotedLiteralKeepsEverything", "x = 'It''s #1/1/2000# [x] & True ? \"q\"'",
                       "x = 'It''s #1/1/2000# [x] & True ? \"q\"'", "x = 'It''s #1/1/2000# [x] & True ? \"q\"'"},
        TranslationRow{"DoubleQuotedLiteralKeepsItsInside", "x = \"#13/45/2004# [y] ? & False\"",
                       "x = '#13/45/2004# [y] ? & False'", "x = '#13/45/2004# [y] ? & False'"},
        TranslationRow{"EmptyLiterals", "a = '' and b = \"\"", "a = '' and b = ''", "a = '' and b = ''"},
        TranslationRow{"ClausesThatPassThrough",
                       "select * from t where TimTyp is null and x in (1,2) and y <> 3 and n Like 'a*' order by TimInTim Desc,TimID Desc;",
                       "select * from t where TimTyp is null and x in (1,2) and y <> 3 and n Like 'a*' order by TimInTim Desc,TimID Desc;",
                       "select * from t where TimTyp is null and x in (1,2) and y <> 3 and n Like 'a*' order by TimInTim Desc,TimID Desc;"},
        TranslationRow{"NamesOutsideAsciiStayOneName", "SELECT [Zeit Über] FROM Zähler",
                       "SELECT \"Zeit Über\" FROM Zähler", "SELECT \"Zeit Über\" FROM Zähler"}),
    rowName);

// A comment is one blank: a quote, a ? or a bracket inside it is no part of the statement.
INSTANTIATE_TEST_SUITE_P(
    Comments, JetTranslation,
    ::testing::Values(
        TranslationRow{"LineCommentWithQuote", "select a -- the user's pick\nfrom t where b = ?",
                       "select a  \nfrom t where b = ?1", "select a  \nfrom t where b = $1"},
        TranslationRow{"LineCommentWithPlaceholder", "update t set a = ? -- was b = ?\nwhere c = ?",
                       "update t set a = ?1  \nwhere c = ?2", "update t set a = $1  \nwhere c = $2"},
        TranslationRow{"BlockCommentWithQuoteAndPlaceholder",
                       "select a /* don't bind ? here */ from t where b = ? and c = ?",
                       "select a   from t where b = ?1 and c = ?2",
                       "select a   from t where b = $1 and c = $2"},
        TranslationRow{"CommentBetweenTokensKeepsThemApart", "select a/**/from t", "select a from t",
                       "select a from t"},
        TranslationRow{"TrailingLineComment", "delete * from t where a = ?; -- done",
                       "delete from t where a = ?1;  ", "delete from t where a = $1;  "},
        TranslationRow{"DashesInsideLiteralsStay", "select '--x', \"/*y*/\" from t",
                       "select '--x', '/*y*/' from t", "select '--x', '/*y*/' from t"},
        TranslationRow{"SingleMinusIsNoComment", "select a - ?, b / ? from t",
                       "select a - ?1, b / ?2 from t", "select a - $1, b / $2 from t"}),
    rowName);

// The statements the time record store writes, as they reach the engines.
INSTANTIATE_TEST_SUITE_P(
    StoreStatements, JetTranslation,
    ::testing::Values(
        TranslationRow{"OpenDayRecords",
                       "select TimTable.* from TimTable where OffLocID=1 AND TimPID = 7 and TimInDat =#12/05/2026# and ((TimTyp is null) or TimTyp=0) order by TimInTim,TimID;",
                       "select TimTable.* from TimTable where OffLocID=1 AND TimPID = 7 and TimInDat ='2026-12-05' and ((TimTyp is null) or TimTyp=0) order by TimInTim,TimID;",
                       "select TimTable.* from TimTable where OffLocID=1 AND TimPID = 7 and TimInDat =DATE '2026-12-05' and ((TimTyp is null) or TimTyp=0) order by TimInTim,TimID;"},
        TranslationRow{"FollowingRecords",
                       "Select * from TimTable where OffLocID=1 AND TimPid=7 and TimInDat=#12/5/2026# and TimInTim >=#8:00:00 AM# and TimRecSeq=-1 order by TimInTim,TimID;",
                       "Select * from TimTable where OffLocID=1 AND TimPid=7 and TimInDat='2026-12-05' and TimInTim >='08:00:00' and TimRecSeq=-1 order by TimInTim,TimID;",
                       "Select * from TimTable where OffLocID=1 AND TimPid=7 and TimInDat=DATE '2026-12-05' and TimInTim >=TIME '08:00:00' and TimRecSeq=-1 order by TimInTim,TimID;"},
        TranslationRow{"Reopen", "UPDATE TimTable SET timOutDat=NULL, timOutTim=NULL WHERE TimID=12;",
                       "UPDATE TimTable SET timOutDat=NULL, timOutTim=NULL WHERE TimID=12;",
                       "UPDATE TimTable SET timOutDat=NULL, timOutTim=NULL WHERE TimID=12;"}),
    rowName);

// Input that must fail on both engines.
struct InvalidRow {
    const char* name;
    const char* jet;
};

class JetTranslationError : public ::testing::TestWithParam<InvalidRow> {};

TEST_P(JetTranslationError, ThrowsSqlErrorNamingTheStatement) {
    // Each engine must throw on its own; FAIL() ends the test as soon as a translation returns.
    for (const Engine engine : {Engine::SQLite, Engine::PostgreSQL}) {
        try {
            translateJet(GetParam().jet, engine);
            FAIL() << GetParam().jet << " translated";
        } catch (const SqlError& error) {
            // The error carries the untranslated Jet text and a description that is not empty.
            EXPECT_EQ(error.sql(), GetParam().jet);
            EXPECT_FALSE(error.description().empty());
        }
    }
}

// Impossible dates (13/45, February 30), minute 60, an empty ##, and each kind of unterminated
// literal, bracket or block comment.
INSTANTIATE_TEST_SUITE_P(
    Values, JetTranslationError,
    ::testing::Values(InvalidRow{"MonthAndDayOutOfRange", "d=#13/45/2004#"},
                      InvalidRow{"ThirtiethOfFebruary", "d=#2/30/2026#"},
                      InvalidRow{"Minute60", "t=#12:60#"},
                      InvalidRow{"EmptyDate", "t=##"},
                      InvalidRow{"UnterminatedDate", "d=#12/5/2026"},
                      InvalidRow{"UnterminatedBracket", "SELECT [Clock In FROM t"},
                      InvalidRow{"UnterminatedSingleQuote", "x = 'abc"},
                      InvalidRow{"UnterminatedDoubleQuote", "x = \"abc"},
                      InvalidRow{"UnterminatedBlockComment", "select a /* it's open from t"}),
    [](const ::testing::TestParamInfo<InvalidRow>& info) { return std::string(info.param.name); });

TEST(JetTranslationDateError, SaysWhichLiteralIsInvalid) {
    try {
        translateJet("select * from TimTable where TimInDat=#13/45/2004#", Engine::SQLite);
        FAIL();
    } catch (const SqlError& error) {
        // The description quotes the bad literal with its # marks, so the failing literal can be
        // found in a long statement.
        EXPECT_NE(error.description().find("#13/45/2004#"), std::string::npos) << error.description();
    }
}

}  // namespace
}  // namespace esd::data
