// libFuzzer entry: an input that breaks the check's invariants stops the run with a finding.
#include <cstdlib>

#include "ValueFuzzChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!esd::fuzz::checkFormatDate({data, size})) {
        std::abort();
    }
    return 0;
}
