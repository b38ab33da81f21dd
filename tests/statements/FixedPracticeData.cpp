/*
 * Builds the fixed practice data set on a connection: it creates the practice schema and then runs
 * a short list of INSERT statements with explicit keys, written in the component's dialect with
 * #date# literals. Each statement goes to the connection as text, so both engines translate it the
 * same way. Both test engines call it on a fresh, empty database.
 */
#include "FixedPracticeData.h"

#include "platform/data/Connection.h"
#include "suite/PracticeSchema.h"

namespace esd::test {

// Needs a database without the practice tables; a second create on the same database throws
// DataError.
void createFixedPracticeData(data::Connection& connection) {
    suite::PracticeSchema::create(connection);
    // TimTable rows come before AbsTable rows because each AbsTable row needs its time record to
    // exist already.
    static const char* const rows[] = {
        "INSERT INTO OffTable (OffLocID, OffNam) VALUES (1, 'Main'), (2, 'North')",
        "INSERT INTO PaTable (PID, pLasNam, pFirNam) VALUES "
        "(100, 'Smith', 'Anna'), (101, 'Jones', 'Bob'), (102, 'Adams', 'Cara')",
        "INSERT INTO ReaTable (ReaID, ReaDes, ReaTyp, ReaCat, ReaDisSeq) VALUES "
        "(1, 'Arrive', 0, 'InReason', 1), (2, 'Back from lunch', 0, 'InReason', 2), "
        "(60, 'Late start', 255, 'InReason', 3), "
        "(10, 'Lunch', 11, 'OutReason', 2), (11, 'Break', 11, 'OutReason', 1), "
        "(20, 'Holiday', 1, 'OutReason', 1), (21, 'Flu', 2, 'OutReason', 1), "
        "(22, 'Doctor', 3, 'OutReason', 2), (42, 'Errand', 3, 'OutReason', 1), "
        "(23, 'Client visit', 4, 'OutReason', 1), (30, 'Gone home', 255, 'OutReason', 1), "
        "(40, 'Bonus', 21, 'OutReason', 1), (50, 'Training', 5, 'OutReason', 1)",
        "INSERT INTO TimTable (TimID, TimPid, TimInDat, TimInTim, TimOutDat, TimOutTim, "
        "TimInReaIdx, TimOutReaIdx, TimRecSeq, TimTyp, OffLocID) VALUES "
        "(1, 100, #12/5/2026#, #8:00:00 AM#, #12/5/2026#, #12:00:00 PM#, 1, 10, -1, 0, 1), "
        "(2, 100, #12/5/2026#, #12:30:00 PM#, #12/5/2026#, #1:00:00 PM#, 2, 11, -1, NULL, 1), "
        "(3, 100, #12/5/2026#, #1:30:00 PM#, NULL, NULL, 0, 0, -1, 0, 1), "
        "(4, 100, #12/5/2026#, #6:00:00 PM#, #12/5/2026#, #7:00:00 PM#, 1, 10, -1, 0, 2), "
        "(5, 100, #12/6/2026#, #9:00:00 AM#, #12/6/2026#, #5:00:00 PM#, 0, 20, -1, 3, 1), "
        "(6, 101, #12/5/2026#, #9:00:00 AM#, #12/5/2026#, #5:00:00 PM#, 1, 30, -1, 2, 1), "
        "(7, 101, #12/5/2026#, #7:00:00 AM#, #12/5/2026#, #7:30:00 AM#, 1, 10, 0, 0, 1), "
        "(8, 102, #12/3/2026#, #8:00:00 AM#, #12/3/2026#, #4:00:00 PM#, 1, 30, -1, 0, 1), "
        "(9, 102, #11/20/2026#, #8:00:00 AM#, #11/20/2026#, #4:00:00 PM#, 1, 30, -1, 0, 1)",
        "INSERT INTO AbsTable (AbsID, AbsTimID, AbsTyp, AbsMin) VALUES "
        "(1, 5, 3, 480), (2, 6, 2, 480), (3, 2, 0, 30)",
    };
    // Statements run in array order, and the first one that fails throws and stops the rest.
    for (const char* row : rows) {
        connection.execute(row);
    }
}

}  // namespace esd::test
