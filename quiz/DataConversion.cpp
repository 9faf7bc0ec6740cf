/*
 * Rewrites saved player data from one layout to another by building a new dictionary of modes
 * beside the old data and then swapping it in. A score is copied under its new mode name, and
 * ratings keyed by entry name are looked up in a database and keyed by entry id instead. Both
 * steps read the old dictionaries, so these are erased only afterwards.
 */
#include "quiz/DataConversion.h"

#include "quiz/DataEntry.h"
#include "quiz/DataEntryLists.h"
#include "quiz/DatabaseManager.h"
#include "quiz/QuizDataFlashcards.h"
#include "quiz/QuizDatabase.h"

namespace {

// Tells a sequence mode to resume its first pass after as many entries as its progress says.
constexpr int kResumeFromProgress = -1;

void carryOverScore(const eng::VariantMap& playerData, const ModeRenaming_1_to_2& renaming,
                    eng::VariantMap& quizModes) {
    if (renaming.oldName.empty() || renaming.newName.empty()) return;
    const std::map<std::string, int> scores =
        valueToIntMap(eng::valueForKey(playerData, "mode"), 0);
    // Returning here, before quizModes is indexed, avoids creating an entry for a mode that has no
    // old score.
    auto score = scores.find(renaming.oldName);
    if (score == scores.end()) return;
    eng::VariantMap& mode = quizModes[renaming.newName].asVariantMap();
    // An old score of 12 becomes a best progress of 12, and also the current progress when the
    // record asks for it.
    mode["best-progress"] = score->second;
    if (renaming.copyScoreToProgress) mode["progress"] = score->second;
    mode["seq-counter"] = kResumeFromProgress;
}

void importRatings(const eng::VariantMap& playerData,
                   const RatingData_1_to_2_conversion& conversion, eng::VariantMap& quizModes) {
    if (conversion.databaseId.empty() || conversion.entryField.empty() ||
        conversion.flashcardModeName.empty()) {
        return;
    }
    const QuizDatabase* database =
        DatabaseManager::manager()->databaseWithId(conversion.databaseId);
    if (!database) return;
    const std::map<std::string, int> ratings =
        valueToIntMap(eng::valueForKey(playerData, "rating"), QuizDataFlashcards::kUnratedRating);
    eng::VariantMap table;
    for (const auto& [entryName, rating] : ratings) {
        const DataEntry* entry = database->getDataEntryWithKey(conversion.entryField, entryName);
        // Names the database does not know and entries with a negative id are dropped. If two
        // names lead to the same entry, the later name in sorted order wins.
        if (entry && entry->getId() >= 0) table[std::to_string(entry->getId())] = rating;
    }
    // Adds one key to the mode's dictionary, so a score that carryOverScore() put under the same
    // mode name is kept.
    if (!table.empty())
        quizModes[conversion.flashcardModeName].asVariantMap()["rating-table"] = std::move(table);
}

}  // namespace

const ModeRenaming_1_to_2& gameModeRenaming_1_to_2() {
    // Default-constructed, so its names are empty and carryOverScore() returns at once.
    static const ModeRenaming_1_to_2 renaming;
    return renaming;
}

const RatingData_1_to_2_conversion& gameRatingConversion_1_to_2() {
    static const RatingData_1_to_2_conversion conversion;
    return conversion;
}

std::map<std::string, int> valueToIntMap(const eng::Variant& value, int defaultValue) {
    std::map<std::string, int> result;
    if (value.getType() != eng::Variant::Type::Map) return result;
    for (const auto& [key, element] : value.asVariantMap()) {
        result[key] = isAbsentValue(element) ? defaultValue : element.asInt();
    }
    return result;
}

void convertPlayerData_1_to_2(eng::VariantMap& root, const ModeRenaming_1_to_2& renaming,
                              const RatingData_1_to_2_conversion& ratings) {
    auto playerData = root.find("player-data");
    // Without a player dictionary the root is left exactly as it was, with no "quiz-modes" added.
    if (playerData == root.end() || playerData->second.getType() != eng::Variant::Type::Map) return;
    eng::VariantMap& data = playerData->second.asVariantMap();
    eng::VariantMap quizModes;
    carryOverScore(data, renaming, quizModes);
    importRatings(data, ratings, quizModes);
    // Dropped rather than stored as null: a property list has no null value.
    data.erase("mode");
    data.erase("rating");
    // Stored even when nothing was carried over, and replaces a "quiz-modes" value that was
    // already there.
    data["quiz-modes"] = std::move(quizModes);
}
