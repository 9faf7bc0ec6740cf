#pragma once

#include <array>

// The player's text size: every label of the game is drawn this much larger than the screen
// class gives it. Screens built after a change take it; the texts that no longer fit their room
// shrink by their own fitting rules, as long texts of some languages already do.
enum class TextSize { Normal = 0, Large = 1, Largest = 2 };

namespace text_size {

// Every step, in the order the settings screen steps through them.
inline constexpr std::array<TextSize, 3> kSteps{TextSize::Normal, TextSize::Large,
                                                TextSize::Largest};

// How much larger than the normal size the step's labels are.
[[nodiscard]] float factor(TextSize size);
// The step stored as `value`; an unknown value (an edited file) is the normal one.
[[nodiscard]] TextSize fromStored(int value);
// The step after `size` in kSteps, round to the first.
[[nodiscard]] TextSize next(TextSize size);
// The string-table key of the step's name.
[[nodiscard]] const char* textKey(TextSize size);
// A short name for test lists and logs: "normal", "large", "largest".
[[nodiscard]] const char* name(TextSize size);

}  // namespace text_size
