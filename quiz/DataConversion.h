#pragma once

#include <map>
#include <string>

#include "engine/core/Variant.h"

// The conversion of saved data of version 1 (one score per mode under "mode", flashcard ratings
// by name under "rating") to version 2 (one dictionary per mode under "quiz-modes").

// Carries one old mode's score over to a new mode name; empty names: nothing is carried over.
struct ModeRenaming_1_to_2 {
    std::string oldName;
    std::string newName;
    bool copyScoreToProgress = false;  // the score becomes "progress" as well as "best-progress"
};

// Imports the old ratings by name into a flashcard mode's "rating-table"; empty names: nothing
// is imported.
struct RatingData_1_to_2_conversion {
    std::string databaseId;         // where the names are looked up
    std::string entryField;         // the entry field that holds the old names
    std::string flashcardModeName;  // the mode that receives the ratings
};

// The records this game converts with: all empty, so old progress is dropped and bulbs are kept.
const ModeRenaming_1_to_2& gameModeRenaming_1_to_2();
const RatingData_1_to_2_conversion& gameRatingConversion_1_to_2();

// Rewrites the root of a version-1 file in place. When "player-data" is a dictionary its
// "mode" and "rating" are dropped and "quiz-modes" holds only what the records carry over;
// "hints" stays. Anything else is left alone.
void convertPlayerData_1_to_2(eng::VariantMap& root, const ModeRenaming_1_to_2& renaming,
                              const RatingData_1_to_2_conversion& ratings);

// A dictionary as name → integer, values that are not plain becoming `defaultValue`; anything
// else gives an empty map.
std::map<std::string, int> valueToIntMap(const eng::Variant& value, int defaultValue);
