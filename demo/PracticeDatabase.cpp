/*
 * Works out the default SQLite location and opens a practice. It builds the schema and seeds it
 * only when the schema check finds no tables, so a practice that is opened again keeps its own
 * records and its own last day.
 */
#include "demo/PracticeDatabase.h"

#include <QDate>
#include <QDir>
#include <QStandardPaths>

#include "platform/data/Connection.h"
#include "suite/PracticeSchema.h"
#include "suite/PracticeSeeder.h"

namespace esd::demo {

std::string defaultPracticePath() {
    // GenericDataLocation honours XDG_DATA_HOME and falls back to ~/.local/share.
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
        QStringLiteral("/EmpScheduleDetails");
    // mkpath also succeeds when the folder already exists, so every start can call it.
    QDir().mkpath(folder);
    return (folder + QStringLiteral("/practice.db")).toStdString();
}

std::shared_ptr<data::Connection> openPractice(const std::string& target) {
    auto connection = data::Connection::open(target);
    // Creating, seeding and syncing happen only together, on a practice that has no schema yet.
    if (!suite::PracticeSchema::exists(*connection)) {
        suite::PracticeSchema::create(*connection);
        suite::SeedOptions options;
        const QDate today = QDate::currentDate();
        options.lastDay = DateTime::fromDate(today.year(), today.month(), today.day());
        suite::PracticeSeeder(options).seed(*connection);
        // This runs last, after the seeder has written its rows.
        suite::PracticeSchema::syncKeyGenerators(*connection);
    }
    return connection;
}

}  // namespace esd::demo
