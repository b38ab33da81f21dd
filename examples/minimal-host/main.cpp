// minimal-host: a host application reduced to what the control needs.
//
//   1. services: an object implementing GlobalServices (here the reference PracticeServices over
//      a practice database), handed to the control through its IGH, and registered as the
//      factory for the windows the control opens by itself;
//   2. Pid, CurrentDate and Sql: the person, the day and the statement of the records to show;
//   3. the events it must answer: AddNewRecord (the host writes a pair the user inserted) and
//      AfterChangeMade (the host reloads the day). BeforeEdit and BeforeChange let a host refuse
//      an edit through their Cancel argument; this one allows every edit. FetchMyXY asks where
//      the control sits in the host's form (GlobalServices::SetHostForm), in twips; here the
//      control is the window itself, and the answer left unset, (0, 0), is right.
//
// It creates a small practice in a temporary SQLite file, shows the fullest day of one employee
// and checks that the grid holds that day's records. With --show it stays open.
//
// Exit status 0 when the rows arrived, 1 otherwise.
#include <EmpScheduleDetails/EmpSch_Detail.h>
#include <EmpScheduleDetails/platform/data/Connection.h>
#include <EmpScheduleDetails/platform/data/Recordset.h>
#include <EmpScheduleDetails/platform/data/Transaction.h>
#include <EmpScheduleDetails/platform/values/Error.h>
#include <EmpScheduleDetails/suite/PracticeSchema.h>
#include <EmpScheduleDetails/suite/PracticeSeeder.h>
#include <EmpScheduleDetails/suite/PracticeServices.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <exception>
#include <memory>

namespace {

constexpr std::int32_t Office = 1;

// The day's records as the host wants them shown: captions as column names, the keys last.
QString daySql(std::int32_t pid, const esd::DateTime& day) {
    return QStringLiteral(
               "SELECT TimInDat AS [Date], TimInTim AS [Clock In], TimOutTim AS [Clock Out], "
               "TimInReaIdx AS [In Reason], TimOutReaIdx AS [Out Reason], TimID, TimPid "
               "FROM TimTable WHERE TimPid = %1 AND TimInDat = #%2/%3/%4# AND OffLocID = %5 "
               "ORDER BY TimInTim, TimID")
        .arg(pid)
        .arg(day.month())
        .arg(day.day())
        .arg(day.year())
        .arg(Office);
}

class Host : public QObject {
public:
    Host(std::shared_ptr<esd::suite::PracticeServices> services) : m_services(std::move(services)) {
        m_control.IGH()->setGIC(m_services);
        m_control.setRightToAddRow(true);
        m_control.setRightToDeleteRow(true);
        m_control.setRequestedValueField(QStringLiteral("TimID"));
        m_control.resize(800, 400);

        QObject::connect(&m_control, &esd::EmpSch_Detail::AfterChangeMade, this,
                         [this] { showDay(m_pid, m_day); });
        QObject::connect(&m_control, &esd::EmpSch_Detail::AddNewRecord, this, &Host::addRecord);
    }

    void showDay(std::int32_t pid, esd::DateTime day) {
        m_pid = pid;
        m_day = day;
        m_control.setPid(pid);
        m_control.setCurrentDate(esd::Variant(day));
        m_control.setSql(daySql(pid, day));
    }

    // The rows on the screen, as any code holding the widget sees them: the control's grid is a
    // Qt item view among its children.
    int shownRows() const {
        const auto* grid = m_control.findChild<QAbstractItemView*>();
        return grid != nullptr && grid->model() != nullptr ? grid->model()->rowCount() : 0;
    }
    esd::EmpSch_Detail& control() { return m_control; }

private:
    // The control asks the host to write a pair the user inserted. A handler runs inside the
    // control's signal: it reports its failures itself and lets no exception out.
    void addRecord(bool&, std::int32_t&, std::int32_t& pid, esd::DateTime& day,
                   esd::DateTime& inTime, esd::DateTime& outTime, esd::DateTime&,
                   std::int32_t& outReason) {
        try {
            esd::data::Connection& connection = *m_services->Connection();
            esd::data::Transaction transaction(connection);
            const esd::Variant params[] = {pid, day.datePart(), inTime.timePart(), day.datePart(),
                                           outTime.timePart(), outReason, Office};
            connection.execute(
                "INSERT INTO TimTable (TimPid, TimInDat, TimInTim, TimOutDat, TimOutTim, "
                "TimInReaIdx, TimOutReaIdx, TimRecSeq, TimTyp, OffLocID) "
                "VALUES (?, ?, ?, ?, ?, 0, ?, -1, 0, ?)",
                params);
            transaction.commit();
        } catch (const esd::Error& error) {
            std::fprintf(stderr, "minimal-host: %s\n", error.description().c_str());
        }
    }

    std::shared_ptr<esd::suite::PracticeServices> m_services;
    esd::EmpSch_Detail m_control;
    std::int32_t m_pid = 0;
    esd::DateTime m_day;
};

int run(bool show) {
    QTemporaryDir folder;
    auto connection = esd::data::Connection::open(folder.filePath("practice.db").toStdString());
    esd::suite::PracticeSchema::create(*connection);
    esd::suite::SeedOptions seeding;
    seeding.days = 7;
    seeding.employees = 2;
    esd::suite::PracticeSeeder(seeding).seed(*connection);

    auto services = std::make_shared<esd::suite::PracticeServices>(connection, Office);
    esd::IGlobalHelper::setServicesFactory([services] { return services; });

    // The employee's day with the most records, counted without the control.
    const esd::Variant office[] = {Office};
    auto records = connection->openRecordset(
        "SELECT TimPid, TimInDat FROM TimTable WHERE OffLocID = ? ORDER BY TimPid, TimInDat",
        esd::data::CursorType::Static, esd::data::LockType::ReadOnly, esd::data::adCmdUnspecified,
        office);
    std::int32_t pid = 0;
    esd::DateTime day;
    int expected = 0;
    int run = 0;
    for (std::int32_t row = 0; row < records->recordCount(); ++row) {
        const bool sameDay = row > 0 && records->valueAt(row, 0) == records->valueAt(row - 1, 0) &&
                             records->valueAt(row, 1) == records->valueAt(row - 1, 1);
        run = sameDay ? run + 1 : 1;
        if (run > expected) {
            expected = run;
            pid = records->valueAt(row, 0).asLong();
            day = records->valueAt(row, 1).asDate();
        }
    }
    if (expected == 0) {
        std::fprintf(stderr, "minimal-host: the seeded practice has no records\n");
        return 1;
    }

    Host host(services);
    host.showDay(pid, day);
    host.control().show();
    const int shown = host.shownRows();
    std::printf("minimal-host: person %d on %d-%02d-%02d, %d of %d records shown\n", pid,
                day.year(), day.month(), day.day(), shown, expected);
    if (show) {
        return QApplication::exec();
    }
    return shown == expected ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    try {
        return run(QApplication::arguments().contains(QStringLiteral("--show")));
    } catch (const esd::Error& error) {
        std::fprintf(stderr, "minimal-host: %s\n", error.description().c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "minimal-host: %s\n", error.what());
    }
    return 1;
}
