#pragma once
// One print queue of the CUPS scheduler named by the environment (CUPS_SERVER or the system's),
// looked up by name and held until destruction. The scheduler is asked afresh on every lookup, so
// queues added or removed meanwhile are seen.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

namespace esd::output {

// A queue's default page settings in the classic device-settings codes: orientation 1 portrait,
// 2 landscape; paper size 1 Letter, 5 Legal, 7 Executive, 8 A3, 9 A4, 11 A5, 13 B5, 0 other;
// default source 1 upper, 2 lower, 4 manual, 7 automatic, 0 other; print quality -1 draft,
// -3 medium, -4 high, or dots per inch when the queue names a resolution; duplex 1 simplex,
// 2 long edge, 3 short edge.
struct QueueDefaults {
    std::int16_t orientation = 1;
    std::int16_t paperSize = 0;
    std::int16_t copies = 1;
    std::int16_t defaultSource = 0;
    std::int16_t printQuality = 0;
    std::int16_t duplex = 1;
};

class CupsDestination {
public:
    // The queue of that name (compared without regard to case, as the scheduler does); none for an
    // empty name or a queue the scheduler does not know, or when no scheduler answers.
    static std::unique_ptr<CupsDestination> open(const QString& name);
    // The scheduler's default queue; none when there is none.
    static std::unique_ptr<CupsDestination> openDefault();
    // Names of every queue, in the scheduler's order (instances left out).
    static QStringList queueNames();

    ~CupsDestination();
    CupsDestination(const CupsDestination&) = delete;
    CupsDestination& operator=(const CupsDestination&) = delete;

    QString name() const;
    QString makeAndModel() const;  // the driver, "" when unknown
    QString deviceUri() const;     // the port, "" when unknown
    // The queue's defaults from its capabilities; none when the scheduler refuses them.
    std::optional<QueueDefaults> defaults() const;
    // Whether the queue names the paper source (code as in QueueDefaults) among its sources.
    bool offersPaperSource(std::int16_t code) const;

private:
    struct Dest;
    explicit CupsDestination(std::unique_ptr<Dest> dest);
    QString option(const char* name) const;

    std::unique_ptr<Dest> m_dest;
};

}  // namespace esd::output
