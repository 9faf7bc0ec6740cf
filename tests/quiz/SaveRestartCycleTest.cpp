#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "quiz/QuizData.h"
#include "quiz/QuizDataFlashcards.h"
#include "quiz/QuizDataSequence.h"
#include "quiz/QuizModeCatalogue.h"
#include "quiz/QuizModeFactory.h"
#include "quiz/TableData.h"
#include "tests/quiz/support/QuizTestEnvironment.h"

namespace {

// Where the databases of a run come from: records made by the test, or the files in the resource
// folder.
enum class Content { Fixtures, GameResources };

// The parameter by name, in the test's name too (a value without one would show as raw bytes).
void PrintTo(Content content, std::ostream* out) {
    *out << (content == Content::Fixtures ? "Fixtures" : "GameResources");
}

// The build has to define this macro as a string literal.
const std::string kResourceDir = VEXILLA_RESOURCE_DIR;

// Plays a few moves of a mode so that every kind of saved state is non-trivial: progress, best
// progress, lives, a question in progress with a parameter, the avoid set, the pass of a
// sequence, flashcard ratings and the table's sorting.
void playSomeMoves(QuizData* mode, int index) {
    mode->startNewQuiz();
    mode->currentQuestion();
    // Between 2 and 6 moves: index 0 gives 2, index 4 gives 6, and index 5 starts again at 2.
    const int rightAnswers = 2 + index % 5;
    for (int i = 0; i < rightAnswers; ++i) mode->nextQuestion(i % 2 ? 8 : -5);
    // Even indexes lose one life and odd ones two; modes whose maxLives is 0 are passed over.
    if (mode->maxLives > 0) mode->decLives(1 + index % 2);
    // Holds for indexes 1, 7, 13 and so on, so both values of the flag go through the save.
    if (index % 6 == 1) mode->setResetOnStart(true);
    // Done after the moves, on the question that is active at the end, because that is the one
    // stateOf reads. The parameter runs from 1 to 3: index 4 gives 2.
    if (Question* question = mode->getActiveQuestion())
        question->setDataParameterWithIndex(0, 1 + index % 3);
    if (auto* table = dynamic_cast<TableData*>(mode)) {
        table->sortData(0, index % 2 ? TableData::Descending : TableData::Ascending);
    }
}

// Holds the state in two forms: the map the mode writes itself, and what its getters report. The
// getters let a failure name the field that differs, while the map covers state that has no field
// here.
struct ModeState {
    eng::VariantMap saved;
    int progress, bestProgress, lives;
    bool resetOnStart;
    std::vector<std::pair<int, int>> question;  // (id, parameter)
    // Stays -1, with an empty question list, when the mode has no active question.
    int selectedIndex = -1;
};

ModeState stateOf(const QuizData* mode) {
    ModeState state;
    mode->saveData(state.saved);
    state.progress = mode->getProgress();
    state.bestProgress = mode->getBestProgress();
    state.lives = mode->getLives();
    state.resetOnStart = mode->getResetOnStart();
    if (const Question* question = mode->getActiveQuestion()) {
        // Ids are kept instead of pointers, because the snapshot is compared with one taken after
        // a restart, when the entries may be other objects.
        for (const auto& [entry, parameter] : question->getEntries())
            state.question.emplace_back(entry->getId(), parameter);
        state.selectedIndex = question->getSelectedIndex();
    }
    return state;
}

class SaveRestartCycleTest : public QuizTestEnvironment,
                             public testing::WithParamInterface<Content> {
  protected:
    void SetUp() override {
        QuizTestEnvironment::SetUp();
        if (GetParam() == Content::Fixtures) {
            const std::pair<const char*, int> sizes[] = {
                {"AfricaData", 20}, {"NorthAmericaData", 14}, {"SouthAmericaData", 12},
                {"AsiaData", 16},   {"AustraliaData", 8},     {"EuropeData", 18}};
            for (const auto& [id, size] : sizes) registerDatabase(id, makeRecords(size, 1, id));
            return;
        }
        // One file stands for all six here; the count asserted after loading catches a set that is
        // only partly there.
        if (!std::filesystem::exists(kResourceDir + "/sd/data/africa.plist")) {
            GTEST_SKIP() << "the game's databases (resources/sd/data/*.plist) are not there yet";
        }
        eng::Files::instance().setResourceRoot(kResourceDir);
        eng::Files::instance().setSearchPaths({"sd", "sd/data"});
        ASSERT_EQ(DatabaseManager::manager()->loadGameDatabases(), 6);
    }
};

TEST_P(SaveRestartCycleTest, EveryModeOfEveryContinentRestoresItsStateExactly) {
    const std::vector<std::string> names = QuizModeFactory::getInstance()->quizModeNamesInGroup("");
    ASSERT_EQ(names.size(), quizModeCatalogue().size());
    std::map<std::string, ModeState> before;
    for (std::size_t i = 0; i < names.size(); ++i) {
        QuizData* mode = Player::player()->quizModeWithName(names[i]);
        ASSERT_NE(mode, nullptr) << names[i];
        playSomeMoves(mode, static_cast<int>(i));
        before[names[i]] = stateOf(mode);
    }
    Player::player()->getHints()->setValue(1234);
    ASSERT_TRUE(Player::player()->savePlayerData());

    restart();
    Player::player()->loadAllModes();
    EXPECT_EQ(Player::player()->getHints()->getValue(), 1234);
    int sequencesInProgress = 0;
    int ratedCards = 0;
    int sortedTables = 0;
    for (const std::string& name : names) {
        const QuizData* mode = Player::player()->quizModeWithName(name);
        ASSERT_NE(mode, nullptr) << name;
        const ModeState after = stateOf(mode);
        const ModeState& expected = before[name];
        EXPECT_EQ(after.progress, expected.progress) << name;
        EXPECT_EQ(after.bestProgress, expected.bestProgress) << name;
        EXPECT_EQ(after.lives, expected.lives) << name;
        EXPECT_EQ(after.resetOnStart, expected.resetOnStart) << name;
        EXPECT_EQ(after.question, expected.question) << name;
        EXPECT_EQ(after.selectedIndex, expected.selectedIndex) << name;
        EXPECT_EQ(after.saved, expected.saved)
            << name << ": avoid set, sequence, ratings or sorting differ";
        if (mode->questionType != Question::Table) {
            EXPECT_FALSE(after.question.empty()) << name;
        }
        if (const auto* sequence = dynamic_cast<const QuizDataSequence*>(mode)) {
            sequencesInProgress += sequence->getSequence().empty() ? 0 : 1;
        }
        if (const auto* cards = dynamic_cast<const QuizDataFlashcards*>(mode)) {
            ratedCards += cards->getRatingTable().empty() ? 0 : 1;
        }
        if (const auto* table = dynamic_cast<const TableData*>(mode)) {
            sortedTables += table->getSortedInfo().first >= 0 ? 1 : 0;
        }
    }
    // The moves really reached the variants' own state.
    EXPECT_EQ(sequencesInProgress, 24);
    EXPECT_EQ(ratedCards, 6);
    if (GetParam() == Content::GameResources) {
        EXPECT_EQ(sortedTables, 6);
    }
}

// The list of the keys a mode owns in its saved dictionary is complete and holds nothing the
// modes never write: every mode with every kind of state (a table scrolled too) writes only
// listed keys, and each listed key is written by some mode. A key missing from the list would
// come back after the mode stopped writing it; one never written would be kept from the file.
TEST_P(SaveRestartCycleTest, EveryKeyAModeWritesIsInTheListOfItsKeys) {
    const std::vector<std::string> names = QuizModeFactory::getInstance()->quizModeNamesInGroup("");
    std::set<std::string> written;
    for (std::size_t i = 0; i < names.size(); ++i) {
        QuizData* mode = Player::player()->quizModeWithName(names[i]);
        ASSERT_NE(mode, nullptr) << names[i];
        playSomeMoves(mode, static_cast<int>(i));
        if (auto* table = dynamic_cast<TableData*>(mode)) table->scrollPosition = 120;
        eng::VariantMap saved;
        mode->saveData(saved);
        for (const auto& [key, value] : saved) {
            EXPECT_TRUE(QuizData::ownsSavedKey(key)) << names[i] << " writes " << key;
            written.insert(key);
        }
    }
    for (const auto& [key, kind] : QuizData::savedKeyKinds())
        EXPECT_EQ(written.count(key), 1u) << key << " is written by no mode";
}

INSTANTIATE_TEST_SUITE_P(Content, SaveRestartCycleTest,
                         testing::Values(Content::Fixtures, Content::GameResources));

}  // namespace
