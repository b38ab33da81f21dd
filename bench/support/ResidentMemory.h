#pragma once
// The memory a benchmark holds, as the system sees it.
#include <cstddef>

namespace esd::bench {

// Bytes resident in this process now (/proc/self/statm), after returning freed heap to the
// system so that only what is held counts.
std::size_t residentBytes();

}  // namespace esd::bench
