// Replays every input kept from fuzzing (fuzz/cases/<target>/) through its target's check.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "ValueFuzzChecks.h"

namespace esd {
namespace {

using Check = std::function<bool(std::span<const std::uint8_t>)>;

// Runs check on the bytes of each file in the target's case folder under ESD_FUZZ_CASES_DIR and
// names any failing file. The folder must exist, since the fatal assertion returns from this
// function. The final expectation fails an empty folder, so a misplaced folder cannot pass
// silently.
void replayCases(const char* target, const Check& check) {
    const std::filesystem::path folder = std::filesystem::path(ESD_FUZZ_CASES_DIR) / target;
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream file(entry.path(), std::ios::binary);
        // Reads the whole file as raw bytes; binary mode keeps every byte as stored.
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
        EXPECT_TRUE(check(bytes)) << entry.path().filename();
        ++replayed;
    }
    EXPECT_GT(replayed, 0);
}

TEST(FuzzRegression, CDateInputs) { replayCases("CDate", fuzz::checkCDate); }
TEST(FuzzRegression, FormatDateInputs) { replayCases("FormatDate", fuzz::checkFormatDate); }
TEST(FuzzRegression, FormatNumberInputs) { replayCases("FormatNumber", fuzz::checkFormatNumber); }

}  // namespace
}  // namespace esd
