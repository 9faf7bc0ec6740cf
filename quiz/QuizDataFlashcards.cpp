/*
 * Implements a quiz mode of single cards whose choice depends on how the player rated them before.
 * generateQuestion passes the rating table and the avoid set to the database to pick a card, and
 * the base class turns it into a question. When the player moves on, nextQuestion calls
 * rateQuestion, which adjusts that card's rating before the next pick. The table is saved beside
 * the base state and emptied with each new game.
 */
#include "quiz/QuizDataFlashcards.h"

#include <algorithm>
#include <string>

#include "quiz/DataEntry.h"
#include "quiz/DataEntryLists.h"
#include "quiz/QuizDatabase.h"

namespace {

int clampRating(long long rating) {
    return static_cast<int>(std::clamp<long long>(rating, QuizDataFlashcards::kMinRating,
                                                  QuizDataFlashcards::kMaxRating));
}

int savedRating(const eng::Variant& value) {
    return isAbsentValue(value) ? QuizDataFlashcards::kUnratedRating : value.asInt();
}

}  // namespace

QuizDataFlashcards* QuizDataFlashcards::create(const std::string& group, const std::string& name,
                                               QuizDatabase* database) {
    return eng::createAutoreleased(new QuizDataFlashcards(), [&](QuizDataFlashcards* mode) {
        return mode->initWithGroupAndName(group, name, database);
    });
}

int QuizDataFlashcards::ratingOf(int id) const {
    // find is used so that asking about an unrated card adds nothing to the table.
    auto it = ratingTable_.find(id);
    return it == ratingTable_.end() ? kUnratedRating : it->second;
}

Question* QuizDataFlashcards::generateQuestion(bool /*first*/) {
    DataEntry* entry = database->getRandomDataEntryWithRating(ratingTable_, avoidSet);
    if (!entry) return nullptr;
    // With a count of 1 the picked card is both the only entry and the right one.
    Question* question = generateNextQuestion(1, entry);
    // The flashcard screen shows the card's id as its number.
    if (question) question->setQuestionIndex(std::max(entry->getId(), 0));
    return question;
}

void QuizDataFlashcards::resetProgress0() { ratingTable_.clear(); }

void QuizDataFlashcards::rateQuestion(Question* question, int rating) {
    if (rating == 0 || !question) return;
    for (const auto& [entry, parameter] : question->getEntries()) {
        if (entry && entry->getId() >= 0) {
            const int id = entry->getId();
            // The rating is added to the old one, so 2 with -1 gives 1 if the limits allow it. The
            // sum is made in 64 bits so that it cannot overflow before clamping.
            ratingTable_[id] = clampRating(static_cast<long long>(ratingOf(id)) + rating);
            return;
        }
    }
}

void QuizDataFlashcards::saveData(eng::VariantMap& map) const {
    QuizData::saveData(map);
    eng::VariantMap table;
    for (const auto& [id, rating] : ratingTable_) table[std::to_string(id)] = rating;
    map["rating-table"] = std::move(table);
}

void QuizDataFlashcards::loadData(const eng::VariantMap& map) {
    QuizData::loadData(map);
    ratingTable_.clear();
    // Text keys, as saveData writes them, and integer keys are both accepted: "42" and 42 name the
    // same card. Any other kind of value leaves the table empty, and ratings outside the limits
    // are clamped.
    const eng::Variant& saved = eng::valueForKey(map, "rating-table");
    if (saved.getType() == eng::Variant::Type::Map) {
        // Keys are ids in decimal; a key without leading digits reads as 0.
        for (const auto& [key, value] : saved.asVariantMap()) {
            ratingTable_[eng::Variant(key).asInt()] = clampRating(savedRating(value));
        }
    } else if (saved.getType() == eng::Variant::Type::IntMap) {
        for (const auto& [id, value] : saved.asIntMap())
            ratingTable_[id] = clampRating(savedRating(value));
    }
}
