/*
 * Checks a clock-in/clock-out pair, given as the insert window's box texts, and gathers each
 * broken rule as an indented line; passes reports whether that list came out empty.
 */
#include "timecard/InsertEntryRules.h"

#include "platform/values/Variant.h"
#include "platform/values/Vb.h"

namespace esd::insertrules {

namespace {

const QString LineEnd = QStringLiteral("\r\n");
const QString Indent = QStringLiteral("     ");

bool isValidTime(const QString& text) {
    return vb::isDate(Variant(text.toStdString()));
}

QString mediumTime(DateTime value) {
    return QString::fromStdString(vb::format(Variant(value), "medium time"));
}

}  // namespace

DateTime timeOf(const QString& text) {
    // Only the time of day is kept, so any date part of the text plays no part in the comparisons.
    return vb::toDate(Variant(text.toStdString())).timePart();
}

QString problems(const QString& clockIn, const QString& clockOut, std::int32_t reaId, DateTime lim1,
                 DateTime lim2) {
    // Starting with CR LF means a passing pair yields exactly LineEnd, which passes compares
    // against.
    QString msg = LineEnd;
    const auto add = [&msg](const QString& reason) { msg += Indent + reason + LineEnd; };
    const bool inValid = isValidTime(clockIn);
    const bool outValid = isValidTime(clockOut);
    if (!inValid) {
        add(QStringLiteral("Clock In Time is missing"));
    }
    if (!outValid) {
        add(QStringLiteral("Clock Out Time is missing"));
    }
    if (reaId == 0) {
        add(QStringLiteral("Clock Out Reason is missing"));
    }
    // The order and window checks need both times parsed; an invalid time has already been
    // reported as missing.
    if (inValid && outValid) {
        const DateTime in = timeOf(clockIn);
        const DateTime out = timeOf(clockOut);
        if (in > out) {
            add(QStringLiteral("Clock Out Time is before Clock In Time"));
        }
        // The bounds are inclusive: in equal to lim1 or out equal to lim2 passes, and only a time
        // strictly outside adds the line.
        if (in < lim1 || in > lim2 || out < lim1 || out > lim2) {
            add(QStringLiteral("Clock In Time and Clock Out Time is limited from ") +
                mediumTime(lim1) + QStringLiteral(" to ") + mediumTime(lim2));
        }
    }
    return msg;
}

bool passes(const QString& clockIn, const QString& clockOut, std::int32_t reaId, DateTime lim1,
            DateTime lim2) {
    return problems(clockIn, clockOut, reaId, lim1, lim2) == LineEnd;
}

}  // namespace esd::insertrules
