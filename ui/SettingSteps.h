#pragma once

#include <array>
#include <cstddef>

// A setting that steps through a fixed list of values (the colours, the text size), the first
// of them its default.
namespace setting_steps {

// The step stored as `value`; an unknown value (an edited file) is the first step.
template <typename Step, std::size_t N>
[[nodiscard]] constexpr Step fromStored(const std::array<Step, N>& steps, int value) {
    for (Step step : steps) {
        if (static_cast<int>(step) == value) return step;
    }
    return steps.front();
}

// The step after `step`, round to the first.
template <typename Step, std::size_t N>
[[nodiscard]] constexpr Step next(const std::array<Step, N>& steps, Step step) {
    for (std::size_t i = 0; i < N; ++i) {
        if (steps[i] == step) return steps[(i + 1) % N];
    }
    return steps.front();
}

}  // namespace setting_steps
