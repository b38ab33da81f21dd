#pragma once
// A small practice data set with fixed keys, written in the component's own dialect so that both
// engines store it through the same translation the component's statements go through.
//
// Offices 1 and 2. Persons 100 Smith Anna, 101 Jones Bob, 102 Adams Cara.
// Reasons: in-reasons 1, 2 and 60 (60 has type 255), out-reasons of every category, 40 of type 21
// and 50 of type 5 (no category). Distinct descriptions starting with capitals, so that ordering
// by description is the same under any collation.
// Time records (TimID: person, day, in-out, office, notes):
//   1: 100, 12/5/2026,  8:00-12:00, office 1, TimTyp 0
//   2: 100, 12/5/2026, 12:30-13:00, office 1, TimTyp Null, one AbsTable row
//   3: 100, 12/5/2026, 13:30-open,  office 1, TimTyp 0
//   4: 100, 12/5/2026, 18:00-19:00, office 2
//   5: 100, 12/6/2026,  9:00-17:00, office 1, typed (3), one AbsTable row
//   6: 101, 12/5/2026,  9:00-17:00, office 1, typed (2), one AbsTable row
//   7: 101, 12/5/2026,  7:00-7:30,  office 1, TimRecSeq 0 (never touched by the component)
//   8: 102, 12/3/2026,  8:00-16:00, office 1
//   9: 102, 11/20/2026, 8:00-16:00, office 1
namespace esd::data {
class Connection;
}

namespace esd::test {

// Creates the practice schema and inserts the rows above.
void createFixedPracticeData(data::Connection& connection);

}  // namespace esd::test
