/*
 * Stands in for the date/time picker in tests. PickerScript queues answers, and factory() hands
 * out Picker objects that each hold a reference back to the script. Each PickDate or PickTime call
 * appends a record of its arguments to the script, runs the optional probe, then takes the front
 * queued answer; when that queue is empty it gives up instead. servicesHandedOver records whether
 * the services object the picker returned from IGHInterface() held a non-null GIC() at that
 * moment. Because pickers keep the script by reference, the script must outlive every picker made
 * from it.
 */
#pragma once
// A date/time picker for tests: answers come from a script, and every call is recorded with its
// arguments and whether the host services had been handed over to it. Install it with
// DateTimePickerInstaller(script.factory()); the script must outlive the installer.
#include <QString>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "timecard/DateTimePicker.h"
#include "host/HeldGlobal.h"

namespace esd::test {

// One record per PickTime call. The cell edges are stored under the names left, top, right and
// bottom, taken from PickTime's cellLeft to cellBottom.
struct PickTimeCall {
    QString title;
    Variant currentTime;
    double anchorX = 0;
    double anchorY = 0;
    bool limitSwitch = false;
    Variant lowestTime;
    Variant highestTime;
    QString deleteCaption;
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    std::int32_t initialKey = 0;
    bool finalFlag = false;
    bool servicesHandedOver = false;
};

struct PickDateCall {
    Variant start;
    QString title;
    bool flag = false;
    bool servicesHandedOver = false;
};

class PickerScript {
public:
    // With nothing queued, a picker gives up (Cancelled / Empty).
    void answerTime(std::int32_t code, DateTime chosen = {}) { m_times.push_back({code, chosen}); }
    // Dates are taken first-in, first-out, one per PickDate call.
    void answerDate(Variant picked) { m_dates.push_back(std::move(picked)); }
    // Runs inside every pick, while the picker is "open".
    void whilePicking(std::function<void()> probe) { m_probe = std::move(probe); }

    const std::vector<PickTimeCall>& timeCalls() const { return m_timeCalls; }
    const std::vector<PickDateCall>& dateCalls() const { return m_dateCalls; }

    DateTimePicker::Factory factory() {
        // Each call builds a new Picker bound to this script, so every picker made from one
        // factory shares the same queues, probe and call records.
        return [this] { return std::make_unique<Picker>(*this); };
    }

private:
    struct TimeAnswer {
        std::int32_t code;
        DateTime chosen;
    };

    // Holds what the hand-over gives a picker.
    class HandedServices : public HeldGlobal {};

    class Picker : public DateTimePicker {
    public:
        explicit Picker(PickerScript& script) : m_script(script) {}
        // Each Picker returns its own HandedServices object, created with the picker, so a
        // hand-over to one picker is not seen by another.
        std::shared_ptr<IGlobal> IGHInterface() override { return m_services; }

        Variant PickDate(const Variant& start, const QString& title, bool flag) override {
            // The GIC() check is made before the probe runs, so the record shows the hand-over
            // state as it was when the pick began.
            m_script.m_dateCalls.push_back({start, title, flag, m_services->GIC() != nullptr});
            m_script.probe();
            // With no date queued, the answer is an empty Variant.
            if (m_script.m_dates.empty()) {
                return {};
            }
            Variant answer = m_script.m_dates.front();
            m_script.m_dates.pop_front();
            return answer;
        }

        void PickTime(DateTime& chosenTime, const QString& title, const Variant& currentTime,
                      double anchorX, double anchorY, bool limitSwitch, const Variant& lowestTime,
                      const Variant& highestTime, const QString& deleteCaption, double cellLeft,
                      double cellTop, double cellRight, double cellBottom, std::int32_t initialKey,
                      bool finalFlag, std::int32_t& resultCode) override {
            m_script.m_timeCalls.push_back({title, currentTime, anchorX, anchorY, limitSwitch,
                                            lowestTime, highestTime, deleteCaption, cellLeft,
                                            cellTop, cellRight, cellBottom, initialKey, finalFlag,
                                            m_services->GIC() != nullptr});
            m_script.probe();
            // This is the code a pick returns when no time answer is queued; in that case
            // chosenTime is left as the caller passed it.
            resultCode = 2;
            if (!m_script.m_times.empty()) {
                resultCode = m_script.m_times.front().code;
                // The queued time is written even when it was left as a default DateTime, so a
                // queued code always comes with its time.
                chosenTime = m_script.m_times.front().chosen;
                m_script.m_times.pop_front();
            }
        }

    private:
        PickerScript& m_script;
        std::shared_ptr<HandedServices> m_services = std::make_shared<HandedServices>();
    };

    void probe() {
        if (m_probe) {
            m_probe();
        }
    }

    std::deque<TimeAnswer> m_times;
    std::deque<Variant> m_dates;
    std::function<void()> m_probe;
    std::vector<PickTimeCall> m_timeCalls;
    std::vector<PickDateCall> m_dateCalls;
};

}  // namespace esd::test
