#include "timecard/InsertWindowLinks.h"

#include "reasons/ReasonCatalogue.h"

namespace esd::insertlinks {

// Interim: answers without a window when exactly one reason qualifies, until the reason window
// is there.
std::int32_t chooseOutReason(GlobalServices& services, const std::string& reaTypes,
                             std::string& description) {
    description.clear();
    const ReasonCatalogue::QualifyingReasons found =
        ReasonCatalogue(services).countQualifying(reaTypes);
    if (found.count != 1) {
        return 0;
    }
    description = found.firstReaDes;
    return found.firstReaId;
}

}  // namespace esd::insertlinks
