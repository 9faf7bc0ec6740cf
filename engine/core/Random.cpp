#include "engine/core/Random.h"

#include <limits>

namespace eng {

std::mt19937& randomEngine() {
    // Seeded from the system on first use; tests reseed it with seedRandom.
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

void seedRandom(std::uint32_t seed) { randomEngine().seed(seed); }

// Our own reduction instead of std::uniform_int_distribution, whose algorithm differs between
// standard libraries: a seeded run must draw the same numbers everywhere.
int randomInt(int lo, int hi) {
    if (hi <= lo) return lo;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    const std::uint64_t range = std::uint64_t{1} << 32;  // mt19937 yields 32 random bits
    // Reject the top partial block of the 32-bit range so every value is equally likely.
    const std::uint64_t limit = range - range % span;
    std::uint64_t draw = 0;
    do {
        draw = randomEngine()();
    } while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(draw % span));
}

float randomFloat() {
    // 24 random bits fill a float's mantissa exactly, so the result can never round up to 1.
    return static_cast<float>(randomEngine()() >> 8) * (1.0f / 16777216.0f);
}

}  // namespace eng
