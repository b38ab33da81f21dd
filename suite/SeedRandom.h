#pragma once
// A small deterministic generator for the seeder: the same seed gives the same numbers on every
// platform and library (std::uniform_int_distribution is implementation-defined, so it is not
// used). A generator can be derived for a (person, day) pair, which makes every generated day
// independent of the order days are generated in.
#include <cstdint>

namespace esd::suite {

class SeedRandom {
public:
    explicit SeedRandom(std::uint64_t seed) : m_state(seed) {}

    // A generator for one person's day, from the practice seed.
    static SeedRandom forDay(std::uint64_t seed, std::int32_t pid, std::int32_t dayNumber) {
        return SeedRandom(seed ^ (static_cast<std::uint64_t>(pid) * 0x9E3779B97F4A7C15ull) ^
                          (static_cast<std::uint64_t>(dayNumber) * 0xC2B2AE3D27D4EB4Full));
    }

    // splitmix64: good spread from adjacent seeds, which forDay() produces.
    std::uint64_t next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A whole number from low to high, both included.
    std::int32_t between(std::int32_t low, std::int32_t high) {
        const auto span = static_cast<std::uint64_t>(high - low) + 1;
        return low + static_cast<std::int32_t>(next() % span);
    }

    // True with the given chance in percent.
    bool percent(std::int32_t chance) { return between(1, 100) <= chance; }

private:
    std::uint64_t m_state;
};

}  // namespace esd::suite
