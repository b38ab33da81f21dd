#pragma once
// Translation of statements written in the desktop-database dialect into the engine's own.
//
// A tokenizer walks the text once; the inside of string literals is never changed. Handled:
//   #mm/dd/yyyy#, #m/d/yyyy#, #h:mm:ss AM#, #h:mm AM#, #m/d/yyyy h:mm:ss AM#  -> typed literals
//       (SQLite: ISO text '2026-12-05', '08:00:00', '2026-12-05 08:00:00';
//        PostgreSQL: DATE '...', TIME '...', TIMESTAMP '...')
//   DELETE * FROM t        -> DELETE FROM t
//   [bracketed name]       -> "bracketed name"
//   True / False           -> 1 / 0 (SQLite), TRUE / FALSE (PostgreSQL)
//   "double-quoted text"   -> 'double-quoted text' (a string literal, as the dialect means it)
//   a & b                  -> a || b
//   AS Alias               -> AS "Alias" on PostgreSQL, so the alias keeps its case
//   ?                      -> ?NNN (SQLite) / $n (PostgreSQL), numbered from 1 in order
// An invalid date literal (#13/45/2004#) throws SqlError naming the statement.
#include <string>
#include <string_view>

#include "platform/data/Types.h"

namespace esd::data {

std::string translateJet(std::string_view sql, Engine engine);

}  // namespace esd::data
