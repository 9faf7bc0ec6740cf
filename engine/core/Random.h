#pragma once

#include <cstdint>
#include <random>

namespace eng {

// The one shared random generator of the game. Tests seed it for repeatable runs.
std::mt19937& randomEngine();
void seedRandom(std::uint32_t seed);
// A uniform integer in the closed range [lo, hi]; lo when hi < lo.
int randomInt(int lo, int hi);
// A uniform float in [0, 1).
float randomFloat();

}  // namespace eng
