#pragma once
// What the control benchmarks share: a control on the seeded 200,000-record practice (the data
// benchmarks' SQLite file) with the services over it, the clock in/out log statement the host
// assigns for a whole practice, and the column set-up the demo host makes.
#include <QString>
#include <cstdint>
#include <memory>

namespace esd {
class EmpSch_Detail;
}
namespace esd::suite {
class PracticeServices;
}

namespace esd::bench {

// Every time record with its person, in the log's order; `limit` > 0 keeps the first ones.
QString logSql(std::int64_t limit = 0);

// A shown control on the seeded practice of `timeRecords` time records, of a size that shows
// `visibleRows` rows at most.
class BenchControl {
public:
    explicit BenchControl(int visibleRows, std::int64_t timeRecords = 0);
    ~BenchControl();

    EmpSch_Detail& control() { return *m_control; }
    // Descriptors as the demo host sets them, reason colours from ReaTable, row styling on the
    // out-reason field, then RefreshRecord.
    void describeAndStyle();
    // One paint of the grid's rows, as the screen would get it.
    void paintOnce();

    const QString& practiceFile() const { return m_file; }

private:
    QString m_file;
    std::shared_ptr<suite::PracticeServices> m_services;
    std::unique_ptr<EmpSch_Detail> m_control;
};

}  // namespace esd::bench
