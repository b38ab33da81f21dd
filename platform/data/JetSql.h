#pragma once
// Translation of statements written in the desktop-database dialect into the engine's own.
//
// A tokenizer walks the text once, without regular expressions; the inside of string literals is
// never changed. Handled:
//   #mm/dd/yyyy#, #m/d/yyyy#, #h:mm:ss AM#, #h:mm AM#, #m/d/yyyy h:mm:ss AM#  -> typed literals
//       (SQLite: ISO text '2026-12-05', '08:00:00', '2026-12-05 08:00:00';
//        PostgreSQL: DATE '...', TIME '...', TIMESTAMP '...').
//       The contents are read with vb::parseDateTime. The kind follows the value: a whole day is
//       a date (also "12/5/2026 12:00:00 AM"), a time on day 0 is a time of day, anything else a
//       date and time.
//   DELETE * FROM t        -> DELETE FROM t
//   [bracketed name]       -> SQLite: "bracketed name".
//                             PostgreSQL: a simple name (letters, digits, _) becomes the bare name,
//                             since tables and columns are created unquoted and fold to lower case;
//                             a reserved word is written "quoted" in lower case (the same folded
//                             name); any other name stays "quoted" with its case.
//   True / False           -> 1 / 0 (SQLite), TRUE / FALSE (PostgreSQL)
//   "double-quoted text"   -> 'double-quoted text' (a string literal, as the dialect means it);
//                             "" inside becomes ", a single quote inside becomes ''
//   'single-quoted text'   -> unchanged, '' escapes included
//   a & b                  -> a || b
//   AS Alias, AS [Alias]   -> in a select list on PostgreSQL: AS "Alias", so the alias keeps its
//                             case; later ORDER BY references to it are quoted the same way.
//                             Table aliases (AS after FROM) stay bare, so that qualified names
//                             such as xPaTB.pLasNam keep matching them.
//   ?                      -> ?N (SQLite) / $N (PostgreSQL), numbered from 1 in order
//   -- comment, /* comment */  -> one blank: a quote or ? inside is no literal and no parameter
// Everything else ("is null", "in (...)", "order by ... Desc", "<>", Like) passes through.
// Not handled: Jet's TOP n, its * and ? wildcards inside Like patterns (they are in string
// literals, which are never changed), and & with Null operands (|| gives Null, & gives the other).
//
// An invalid date literal (#13/45/2004#) or an unterminated literal, bracket, date or block
// comment throws
// SqlError carrying the statement.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Types.h"

namespace esd::data {

std::string translateJet(std::string_view sql, Engine engine);

// One significant piece of a statement as the translator reads it (blanks and comments are none),
// for callers that need the statement's shape rather than its translation.
struct JetToken {
    enum class Kind : std::uint8_t {
        Name,        // a bare word: a name or a keyword
        QuotedName,  // [bracketed], or a "quoted" alias
        Literal,     // a string, number, date or truth value
        Open,
        Close,
        Comma,
        Dot,
        Star,
        Semicolon,
        Other        // operators and parameters
    };
    Kind kind;
    std::string text;  // a name without its brackets or quotes; empty for punctuation
};

// The tokens of `sql`; throws SqlError where translateJet would.
std::vector<JetToken> tokenizeJet(std::string_view sql);

}  // namespace esd::data
