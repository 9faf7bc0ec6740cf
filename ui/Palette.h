#pragma once

#include <array>

#include "engine/core/Types.h"

// The player's colour setting and the colours of judged answers in each. The normal colours are
// green and red; the colour-blind-safe ones are blue and amber, which differ in hue and in
// lightness for every kind of colour blindness; high contrast gives a near-black button, a
// light blue right and a yellow wrong one, each also apart from the others for every kind of
// colour blindness, with text on each that reads at 7:1 or more. The check mark and
// the cross stay on judged answers in every setting.
enum class ColourScheme { Normal = 0, ColourBlindSafe = 1, HighContrast = 2 };

struct AnswerPalette {
    eng::Color3B right;  // a right answer's button
    eng::Color3B wrong;  // a wrong answer's button
    eng::Color3B idle;   // an answer button not judged yet
    // A letter tile's letter once its box is confirmed right, and while it is judged wrong.
    eng::Color3B letterRight;
    eng::Color3B letterWrong;
};

namespace palette {

// A confirmed letter stands in its blue box: dark, so that it reads at 3:1 or more there.
inline constexpr AnswerPalette kNormal{
    {0, 200, 0}, {200, 0, 0}, {180, 180, 180}, {0, 60, 0}, {200, 0, 100}};
inline constexpr AnswerPalette kColourBlindSafe{
    {0, 90, 200}, {255, 190, 0}, {180, 180, 180}, {0, 30, 90}, {255, 140, 0}};
inline constexpr AnswerPalette kHighContrast{
    {90, 170, 255}, {255, 200, 0}, {30, 30, 30}, {0, 0, 0}, {255, 140, 0}};

// Every scheme, in the order the settings screen steps through them.
inline constexpr std::array<ColourScheme, 3> kSchemes{
    ColourScheme::Normal, ColourScheme::ColourBlindSafe, ColourScheme::HighContrast};

[[nodiscard]] const AnswerPalette& forScheme(ColourScheme scheme);
// The scheme stored as `value`; an unknown value (an edited file) is the normal one.
[[nodiscard]] ColourScheme fromStored(int value);
// The scheme after `scheme` in kSchemes, round to the first.
[[nodiscard]] ColourScheme next(ColourScheme scheme);
// The string-table key of the scheme's name.
[[nodiscard]] const char* textKey(ColourScheme scheme);

}  // namespace palette
