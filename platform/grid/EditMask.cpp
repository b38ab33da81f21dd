#include "platform/grid/EditMask.h"

#include "platform/grid/GridColumn.h"

namespace esd::grid {

bool isKnownEditMask(const QString& mask) {
    return mask.isEmpty() || mask == QLatin1String(dateMaskName) ||
           mask == QLatin1String(timeMaskPattern);
}

QString qtInputMask(const QString& mask) {
    if (mask == QLatin1String(dateMaskName)) {
        return QStringLiteral("00/00/0000; ");
    }
    if (mask == QLatin1String(timeMaskPattern)) {
        // Two digits, colon, two digits, a blank, A or P upper-cased, then the literal M.
        return QStringLiteral("00:00 >aM; ");
    }
    return {};
}

}  // namespace esd::grid
