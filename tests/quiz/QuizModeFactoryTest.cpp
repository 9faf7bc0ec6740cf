/*
 * Tests the quiz mode catalogue and the factory that turns its rows into playable modes. A test
 * registers a database of generated records under the id that a row names, asks the factory for
 * the mode and inspects its settings. The database has to come first, since without it the factory
 * returns null. Its size is part of the expected values, because completion targets and avoid
 * limits can depend on it. Tests that need other settings change a copy of a row and pass that to
 * the factory.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Ptr.h"
#include "quiz/QuizDataFlashcards.h"
#include "quiz/QuizDataRandom.h"
#include "quiz/QuizDataSequence.h"
#include "quiz/QuizModeCatalogue.h"
#include "quiz/QuizModeFactory.h"
#include "quiz/TableData.h"
#include "tests/quiz/support/QuizTestEnvironment.h"

namespace {

class QuizModeFactoryTest : public QuizTestEnvironment {
  protected:
    QuizModeFactory* factory = QuizModeFactory::getInstance();

    // An unknown name marks the test as failed but does not end it, and a reference must still be
    // returned, so the first row stands in. Checks that follow then compare the wrong row: read
    // the "no row" message first.
    const QuizModeInitData& row(const std::string& name) {
        for (const QuizModeInitData& candidate : quizModeCatalogue()) {
            if (candidate.name == name) return candidate;
        }
        ADD_FAILURE() << "no row " << name;
        return quizModeCatalogue().front();
    }
};

TEST_F(QuizModeFactoryTest, CatalogueHoldsEveryKindForEveryContinentInOrder) {
    const auto& catalogue = quizModeCatalogue();
    const std::vector<std::string>& suffixes = quizModeIconSuffixes();
    const std::size_t kinds = suffixes.size();
    // With six continents and seven kinds this makes 42 rows.
    ASSERT_EQ(catalogue.size(), g_mainMenuModeGroups.size() * kinds);
    std::set<std::string> names;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const QuizModeInitData& r = catalogue[i];
        SCOPED_TRACE(r.name);
        names.insert(r.name);
        // Continent by continent, each with its kinds in order, each kind with its icon.
        EXPECT_EQ(r.group, catalogue[i - i % kinds].group);
        // The index gives both coordinates: i % kinds is the kind and i - i % kinds the
        // continent's first row. With seven kinds, row 16 is checked against row 14 for its group
        // and against row 2 for its title.
        EXPECT_EQ(r.title, catalogue[i % kinds].title);
        EXPECT_TRUE(r.icon.ends_with("-" + suffixes[i % kinds] + ".png")) << r.icon;
    }
    // A repeated name would leave the set smaller than the catalogue. Names have to be unique
    // because modes are created by name.
    EXPECT_EQ(names.size(), catalogue.size());
    // The suffixes must differ from one another, or the icon check in the loop could not tell two
    // kinds apart.
    EXPECT_EQ(std::set<std::string>(suffixes.begin(), suffixes.end()).size(), kinds);
    EXPECT_EQ(catalogue[0].name, "AfricaMultiple");
    EXPECT_EQ(catalogue[kinds].name, "EuropeMultiple");
    EXPECT_EQ(catalogue.back().name, "SouthAmericaTable");
    EXPECT_EQ(factory->quizModeNamesInGroup("Australia"),
              (std::vector<std::string>{"AustraliaMultiple", "AustraliaEasy", "AustraliaSequential",
                                        "AustraliaHard", "AustraliaTime", "AustraliaFlashcards",
                                        "AustraliaTable"}));
    // An empty group name selects the modes of all continents, whereas an unknown one gives an
    // empty list.
    EXPECT_EQ(factory->quizModeNamesInGroup("").size(), catalogue.size());
    EXPECT_TRUE(factory->quizModeNamesInGroup("Atlantis").empty());

    // The loop above compares rows mostly with one another, so a mistake shared by all continents
    // would pass it. These literal values pin down single rows.
    const QuizModeInitData& six = row("EuropeSequential");
    EXPECT_EQ(six.icon, "menu/icons/europe-six.png");
    EXPECT_EQ(six.databaseId, "EuropeData");
    EXPECT_EQ(six.title, "Sequential");
    EXPECT_EQ(six.avoidSize, 40);
    EXPECT_EQ(six.completionTarget, 10);
    EXPECT_EQ(row("NorthAmericaTable").parameters.at("sorted-data"),
              "data/northamerica_table.plist");
    EXPECT_EQ(row("SouthAmericaHard").avoidSize, 3);
    EXPECT_EQ(row("AsiaFlashcards").flags, 0x20);
    EXPECT_EQ(row("AsiaFlashcards").completionTarget, -1);

    // The menu groups have an order of their own: Europe comes second in the catalogue but last
    // here.
    ASSERT_EQ(g_mainMenuModeGroups.size(), 6u);
    EXPECT_EQ(g_mainMenuModeGroups[1].group, "NorthAmerica");
    EXPECT_EQ(g_mainMenuModeGroups[1].mapIcon, "menu/icons/north-america-map.png");
    EXPECT_EQ(g_mainMenuModeGroups[5].titleKey, "Europe-mode");
}

TEST_F(QuizModeFactoryTest, AvoidSizesAndCompletionTargetsOfEveryRow) {
    // Per continent, in kind order (Multiple, Easy, Sequential, Hard, Time, Flashcards, Table):
    // avoid size and completion target (0: the database's size, -1: not completable).
    struct Case {
        const char* group;
        int avoid[7];
        int target[7];
    };
    const Case cases[] = {
        {"Africa", {12, 5, 40, 5, 12, 5, 0}, {0, 0, 10, 0, 25, -1, -1}},
        {"Europe", {12, 5, 40, 5, 12, 5, 0}, {0, 0, 10, 0, 25, -1, -1}},
        {"Asia", {12, 5, 30, 5, 12, 5, 0}, {0, 0, 10, 0, 25, -1, -1}},
        {"Australia", {5, 5, 10, 5, 5, 3, 0}, {0, 0, 5, 0, 25, -1, -1}},
        {"NorthAmerica", {12, 5, 20, 5, 12, 5, 0}, {0, 0, 7, 0, 25, -1, -1}},
        {"SouthAmerica", {5, 3, 4, 3, 5, 3, 0}, {0, 0, 3, 0, 25, -1, -1}},
    };
    const char* const kinds[] = {"Multiple", "Easy",       "Sequential", "Hard",
                                 "Time",     "Flashcards", "Table"};
    for (const Case& c : cases) {
        for (int kind = 0; kind < 7; ++kind) {
            // Row names are the group followed by the kind, so renaming either breaks this lookup.
            const std::string name = std::string(c.group) + kinds[kind];
            EXPECT_EQ(row(name).avoidSize, c.avoid[kind]) << name;
            EXPECT_EQ(row(name).completionTarget, c.target[kind]) << name;
        }
    }
}

TEST_F(QuizModeFactoryTest, AfricaSequentialOnFiftyFourEntries) {
    registerDatabase("AfricaData", makeRecords(54));
    eng::Ptr<QuizData> mode = factory->createQuizModeWithName("AfricaSequential");
    ASSERT_TRUE(mode);
    EXPECT_NE(dynamic_cast<QuizDataRandom*>(mode.get()), nullptr);
    EXPECT_EQ(mode->answerCount, 6);
    EXPECT_EQ(mode->maxLives, 3);
    EXPECT_EQ(mode->getLives(), 3);
    EXPECT_EQ(mode->interstitialInterval, 5);
    // Half of the six answers, as the test of the parameter ranges below also expects for other
    // sizes.
    EXPECT_EQ(mode->interstitialWeight, 3);
    EXPECT_EQ(mode->flags, 0x18);
    // Avoiding 40 of 54 entries leaves 14, more than the six that a question needs, so the row's
    // avoid size is kept whole.
    EXPECT_EQ(mode->avoidSet.max_size(), 40u);
    EXPECT_EQ(mode->completionTarget, 10);
    EXPECT_EQ(mode->questionType, Question::SequentialChoice);
    EXPECT_EQ(mode->numberPrefix, "#");
    EXPECT_EQ(mode->answerFields, std::vector<std::string>{"picture"});
    EXPECT_EQ(mode->group, "Africa");
    EXPECT_EQ(mode->name, "AfricaSequential");
    // The first question exists as soon as the mode is created, and it carries the mode's flags.
    Question* question = mode->currentQuestion();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->size(), 6u);
    EXPECT_EQ(question->getFlags(), 0x18);
}

TEST_F(QuizModeFactoryTest, EveryKindGetsItsVariantAndSettings) {
    // The 44 records reappear below as the completion target of the Multiple, Easy and Hard modes,
    // whose rows hold 0. EuropeTime keeps its own 25, and the modes that cannot be completed keep
    // -1.
    registerDatabase("EuropeData", makeRecords(44));
    struct Case {
        const char* name;
        Question::Type questionType;
        int answerCount, maxLives, interval, weight, flags, completion;
        bool useGlobalCounter, showNumber, timed;
        const char* prefix;
    };
    // Easy and hard modes count down the global counter only when interstitials are not hybrid
    // (they are: the remote configuration switches both on).
    const Case cases[] = {
        {"EuropeMultiple", Question::MultipleChoice, 4, 3, 20, 1, 0x18, 44, false, true, false,
         "#"},
        {"EuropeEasy", Question::LettersEasy, 1, 0, 20, 2, 0x10, 44, false, true, false, ""},
        {"EuropeHard", Question::LettersHard, 1, 0, 20, 2, 0x10, 44, false, true, false, ""},
        {"EuropeTime", Question::MultipleChoice, 4, 0, 0, 1, 0, 25, false, true, true, "#"},
        {"EuropeFlashcards", Question::Flashcard, 1, 0, 20, 1, 0x20, -1, false, false, false, "#"},
        {"EuropeTable", Question::Table, 1, 0, 0, 0, 0, -1, false, true, false, ""},
    };
    for (const Case& c : cases) {
        eng::Ptr<QuizData> mode = factory->createQuizModeWithName(c.name);
        ASSERT_TRUE(mode) << c.name;
        EXPECT_EQ(mode->questionType, c.questionType) << c.name;
        EXPECT_EQ(mode->answerCount, c.answerCount) << c.name;
        EXPECT_EQ(mode->maxLives, c.maxLives) << c.name;
        EXPECT_EQ(mode->getLives(), c.maxLives) << c.name;
        EXPECT_EQ(mode->interstitialInterval, c.interval) << c.name;
        EXPECT_EQ(mode->interstitialWeight, c.weight) << c.name;
        EXPECT_EQ(mode->flags, c.flags) << c.name;
        EXPECT_EQ(mode->completionTarget, c.completion) << c.name;
        EXPECT_EQ(mode->useGlobalCounter, c.useGlobalCounter) << c.name;
        EXPECT_EQ(mode->showQuestionNumber, c.showNumber) << c.name;
        EXPECT_EQ(mode->timed, c.timed) << c.name;
        EXPECT_EQ(mode->numberPrefix, c.prefix) << c.name;
    }
    eng::Ptr<QuizData> time = factory->createQuizModeWithName("EuropeTime");
    EXPECT_FLOAT_EQ(time->timeLimit, 60.0f);
    auto* easy = dynamic_cast<QuizDataSequence*>(factory->createQuizModeWithName("EuropeEasy"));
    ASSERT_NE(easy, nullptr);
    // Easy and Hard have the same class and the same numbers in the table above. They differ in
    // question type and in this order: Easy goes through the entries in order before shuffling,
    // Hard shuffles from the start.
    EXPECT_EQ(easy->getSequenceType(), QuizDataSequence::OrderedThenShuffled);
    EXPECT_TRUE(easy->countsForExperience);
    auto* hard = dynamic_cast<QuizDataSequence*>(factory->createQuizModeWithName("EuropeHard"));
    EXPECT_EQ(hard->getSequenceType(), QuizDataSequence::Shuffled);
    EXPECT_NE(
        dynamic_cast<QuizDataFlashcards*>(factory->createQuizModeWithName("EuropeFlashcards")),
        nullptr);
}

TEST_F(QuizModeFactoryTest, AvoidLimitLeavesRoomForAQuestionOrNoModeIsMade) {
    registerDatabase("AustraliaData", makeRecords(8));
    eng::Ptr<QuizData> multiple = factory->createQuizModeWithName("AustraliaMultiple");
    ASSERT_TRUE(multiple);
    // The row asks for five, but eight entries less the four answers of a question leave four, so
    // the limit is lowered.
    EXPECT_EQ(multiple->avoidSet.max_size(), 4u);
    EXPECT_EQ(multiple->completionTarget, 8);

    registerDatabase("SouthAmericaData", makeRecords(5));
    EXPECT_EQ(factory->createQuizModeWithName("SouthAmericaSequential"), nullptr)
        << "six answers from five entries";
    eng::Ptr<QuizData> easy = factory->createQuizModeWithName("SouthAmericaEasy");
    ASSERT_TRUE(easy);
    // A question with one answer leaves four of the five entries free, so the row's own three fits
    // and is kept.
    EXPECT_EQ(easy->avoidSet.max_size(), 3u);

    // AsiaData must stay unregistered in this test for the null to mean what the message says.
    EXPECT_EQ(factory->createQuizModeWithName("AsiaMultiple"), nullptr) << "database not loaded";
    EXPECT_EQ(factory->createQuizModeWithName("NoSuchMode"), nullptr);
}

TEST_F(QuizModeFactoryTest, ParametersOutsideTheirRangesTakeTheDefaults) {
    // The largest size tried below is 20, and a mode with more answers than entries is not made,
    // so the database needs at least that many records.
    registerDatabase("AfricaData", makeRecords(30));
    struct Case {
        const char* lives;
        const char* size;
        int expectedLives, expectedSize;
    };
    // Both ends of the ranges are valid: 1 to 10 lives and 1 to 20 answers. Values outside them,
    // or text that is no number, give the defaults 3 and 6 instead of the nearest limit, so 11
    // lives become 3 and not 10.
    const Case cases[] = {{"0", "21", 3, 6}, {"11", "0", 3, 6},    {"x", "-3", 3, 6},
                          {"1", "1", 1, 1},  {"10", "20", 10, 20}, {"5", "4", 5, 4}};
    for (const Case& c : cases) {
        // A copy, because the catalogue is shared and a change to the row itself would reach later
        // tests.
        QuizModeInitData custom = row("AfricaSequential");
        custom.parameters["max-lives"] = c.lives;
        custom.parameters["question-size"] = c.size;
        custom.parameters["subtitle"] = "Sub";
        custom.parameters["same-category"] = "region";
        eng::Ptr<QuizData> mode = factory->createQuizModeFromInitData(custom);
        ASSERT_TRUE(mode);
        EXPECT_EQ(mode->maxLives, c.expectedLives) << c.lives;
        EXPECT_EQ(mode->answerCount, c.expectedSize) << c.size;
        // Integer division: a size of 1 gives a weight of 0.
        EXPECT_EQ(mode->interstitialWeight, c.expectedSize / 2);
        EXPECT_EQ(mode->subtitle, "Sub");
        EXPECT_EQ(mode->sameCategoryKey, "region");
    }
    QuizModeInitData unknownKind = row("AfricaMultiple");
    // A kind without a matching mode class gives null even though the rest of the row is valid.
    unknownKind.type = static_cast<Question::Type>(9);
    EXPECT_EQ(factory->createQuizModeFromInitData(unknownKind), nullptr);
}

TEST_F(QuizModeFactoryTest, TableModeReadsTheContinentsSortedDataFile) {
    registerDatabase("AfricaData", makeRecords(5));
    // The search paths belong to the shared Files instance, so they outlive the mode that is
    // created with them.
    eng::Files::instance().setSearchPaths({VEXILLA_TEST_DATA_DIR});
    QuizModeInitData custom = row("AfricaTable");
    custom.parameters["sorted-data"] = "small_table.plist";
    auto* table = dynamic_cast<TableData*>(factory->createQuizModeFromInitData(custom));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->answerFields, (std::vector<std::string>{"name", "flag-small"}));
    EXPECT_TRUE(table->canSortColumn(0, "en"));
    EXPECT_EQ(table->avoidSet.max_size(), 0u);
    // The paths are cleared before the next mode is made, since that case relies on its sorted
    // file not being found.
    eng::Files::instance().setSearchPaths({});

    auto* plain = dynamic_cast<TableData*>(factory->createQuizModeWithName("AfricaTable"));
    ASSERT_NE(plain, nullptr) << "a missing sorted-data file leaves the table unsorted";
}

TEST_F(QuizModeFactoryTest, LoadAndSaveOfANullModeDoNothing) {
    eng::VariantMap map = {{"a", 1}};
    factory->saveQuizData(nullptr, map);
    factory->loadQuizData(nullptr, map);
    // The map still has its one entry, so saving a null mode has added nothing.
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(QuizModeFactory::getStringFromMap({{"k", "v"}}, "k", "d"), "v");
    EXPECT_EQ(QuizModeFactory::getStringFromMap({}, "k", "d"), "d");
}

}  // namespace
