/*
 * Checks how progress is saved to data2.dat, read back, converted from the earlier data.dat, and
 * repaired or set aside when the file is damaged. A typical test puts a file into the writable
 * folder, calls Player::player(), which loads it, checks the values, saves and reads the file
 * again. Player and Storage are singletons that keep what they have loaded, so a file written
 * later takes effect only after restart(). Files are written either as dictionaries through the
 * environment's helpers or as raw bytes, which allows content that does not parse.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "quiz/DataConversion.h"
#include "quiz/QuizData.h"
#include "quiz/QuizDataFlashcards.h"
#include "quiz/QuizModeFactory.h"
#include "quiz/Storage.h"
#include "tests/quiz/support/QuizTestEnvironment.h"

namespace {

class StorageTest : public QuizTestEnvironment {
  protected:
    void SetUp() override {
        QuizTestEnvironment::SetUp();
        // Africa is the only continent registered here, which is why the tests look at its modes.
        registerDatabase("AfricaData", makeRecords(20));
    }
    // Writes the bytes exactly as given, so a test can store a file cut off in the middle. The
    // stream is a temporary and closes at the end of the statement, so the file is complete when
    // the next line runs.
    void writeRaw(const std::string& name, const std::string& bytes) const {
        std::ofstream(writablePath(name), std::ios::binary) << bytes;
    }
    // A file that does not exist reads as an empty string, so a comparison with expected content
    // simply fails.
    std::string readRaw(const std::string& name) const {
        std::ifstream in(writablePath(name), std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }
    // The result refers into root, so root must be a variable that lives longer than the result,
    // not a temporary.
    static const eng::VariantMap& playerData(const eng::VariantMap& root) {
        return eng::valueForKey(root, "player-data").asVariantMap();
    }
};

TEST_F(StorageTest, ObjectForKeyInsertsNullAndSaveStampsTheVersion) {
    Storage* storage = Storage::getInstance();
    EXPECT_TRUE(storage->objectForKey("anything").isNull());
    // objectForKey gives a reference into the stored data, so assigning to it is enough to set the
    // value.
    storage->objectForKey("answer") = 42;
    ASSERT_TRUE(storage->save());
    const eng::VariantMap saved = readSavedFile("data2.dat");
    // The test never sets a version, so the 2 can only come from save().
    EXPECT_EQ(eng::valueForKey(saved, "version").asInt(), 2);
    EXPECT_EQ(eng::valueForKey(saved, "answer").asInt(), 42);
    // Looking up the unknown key left a null entry in memory, and null entries are dropped when
    // the file is written.
    EXPECT_EQ(saved.count("anything"), 0u);
}

TEST_F(StorageTest, FailedSaveIsReportedAndTheNextOneWrites) {
    // The player is created before the folder is put in place, so that loading meets no obstacle
    // and only the save does.
    Player* player = Player::player();
    // A folder in the place of the file makes the final rename fail.
    std::filesystem::create_directories(writablePath("data2.dat") + "/blocker");
    EXPECT_FALSE(player->savePlayerData());
    // The folder is not empty, so it takes remove_all to clear it. The save that follows shows
    // that one failure does not block later attempts.
    std::filesystem::remove_all(writablePath("data2.dat"));
    EXPECT_TRUE(player->savePlayerData());
    EXPECT_EQ(eng::valueForKey(readSavedFile("data2.dat"), "version").asInt(), 2);
}

TEST_F(StorageTest, EarlierVersionFileIsConvertedAndNeverWritten) {
    const eng::VariantMap old = {
        {"player-data",
         eng::VariantMap{
             {"hints", 77},
             {"mode", eng::VariantMap{{"AfricaQuiz", 12}}},
             {"rating", eng::VariantMap{{"Country 3", 4}}},
             {"quiz-modes",
              eng::VariantMap{{"AfricaEasy", eng::VariantMap{{"best-progress", 5}}}}}}}};
    // This data has no version entry and lies under the earlier name. Its hints are kept, while
    // its old scores, its ratings and even its quiz-modes entry are dropped.
    writeSavedFile("data.dat", old);
    Player* player = Player::player();
    EXPECT_EQ(player->getHints()->getValue(), 77);
    EXPECT_EQ(player->quizModeWithName("AfricaEasy")->getBestProgress(), 0)
        << "old progress is not carried over";
    // This is the data in memory, looked at before anything has been saved.
    const eng::VariantMap& converted = playerData(Storage::getInstance()->getData());
    EXPECT_EQ(converted.count("mode"), 0u);
    EXPECT_EQ(converted.count("rating"), 0u);
    EXPECT_TRUE(eng::valueForKey(converted, "quiz-modes").asVariantMap().empty());

    ASSERT_TRUE(player->savePlayerData());
    EXPECT_EQ(readSavedFile("data.dat"), old) << "the earlier file is left alone";
    EXPECT_EQ(eng::valueForKey(readSavedFile("data2.dat"), "version").asInt(), 2);

    // From now on the current file is read, not the earlier one.
    writeSavedFile("data.dat", {{"player-data", eng::VariantMap{{"hints", 1}}}});
    restart();
    // The value 77 now comes from data2.dat; a 1 would mean that the earlier file had been read
    // again.
    EXPECT_EQ(Player::player()->getHints()->getValue(), 77);
}

TEST_F(StorageTest, CurrentVersionIsNotConverted) {
    writeSavedFile("data2.dat",
                   {{"version", 2},
                    {"player-data",
                     eng::VariantMap{{"quiz-modes",
                                      eng::VariantMap{{"AfricaEasy",
                                                       eng::VariantMap{{"best-progress", 5}}}}}}}});
    // The same entry without a version was dropped in the test before this one. Version 2 is what
    // makes the 5 survive.
    EXPECT_EQ(Player::player()->quizModeWithName("AfricaEasy")->getBestProgress(), 5);
}

TEST_F(StorageTest, ConfiguredConversionCarriesScoreAndRatingsOver) {
    eng::VariantMap root = {
        {"player-data",
         eng::VariantMap{{"hints", 3},
                         {"mode", eng::VariantMap{{"Old", 6}, {"Other", 1}}},
                         {"rating", eng::VariantMap{{"Country 3", 4},
                                                    {"Country 5", eng::VariantVector{}},
                                                    {"Nowhere", 9}}}}}};
    // The first setting moves the score of Old to AfricaEasy. The second finds the record of
    // AfricaData whose name equals the rating's key and stores the rating under that record's id
    // for AfricaFlashcards.
    convertPlayerData_1_to_2(root, {"Old", "AfricaEasy", true},
                             {"AfricaData", "name", "AfricaFlashcards"});
    const eng::VariantMap& modes = eng::valueForKey(playerData(root), "quiz-modes").asVariantMap();
    const eng::VariantMap& easy = eng::valueForKey(modes, "AfricaEasy").asVariantMap();
    // The one old score of 6 becomes both the best and the current progress.
    EXPECT_EQ(eng::valueForKey(easy, "best-progress").asInt(), 6);
    EXPECT_EQ(eng::valueForKey(easy, "progress").asInt(), 6);
    EXPECT_EQ(eng::valueForKey(easy, "seq-counter").asInt(), -1);
    const eng::VariantMap& ratings =
        eng::valueForKey(eng::valueForKey(modes, "AfricaFlashcards").asVariantMap(), "rating-table")
            .asVariantMap();
    // Country 3 keeps its 4 under id 3. The rating of Country 5 is a list instead of a number and
    // becomes 10. Nowhere matches no record and disappears.
    EXPECT_EQ(ratings, (eng::VariantMap{{"3", 4}, {"5", 10}}));

    // The converted easy mode resumes its first pass after six entries.
    writeSavedFile("data2.dat", {{"version", 2}, {"player-data", playerData(root)}});
    auto* flashcards =
        dynamic_cast<QuizDataFlashcards*>(Player::player()->quizModeWithName("AfricaFlashcards"));
    ASSERT_NE(flashcards, nullptr);
    EXPECT_EQ(flashcards->ratingOf(3), 4);
    QuizData* resumed = Player::player()->quizModeWithName("AfricaEasy");
    // Six entries count as done, so the seventh record, with id 7, is asked next.
    EXPECT_EQ(resumed->currentQuestion()->getSelectedEntry()->getId(), 7);

    // Player data that is not a dictionary must pass through the conversion unchanged.
    eng::VariantMap notADictionary = {{"player-data", "text"}};
    convertPlayerData_1_to_2(notADictionary, gameModeRenaming_1_to_2(),
                             gameRatingConversion_1_to_2());
    EXPECT_EQ(eng::valueForKey(notADictionary, "player-data").asString(), "text");
}

TEST_F(StorageTest, UnreadableCurrentFileIsKeptAsACopyAndProgressStartsEmpty) {
    // The text breaks off inside a closing tag, so it cannot be parsed, although the version can
    // still be read by eye.
    const std::string broken =
        "<?xml version=\"1.0\"?><plist><dict><key>version</key><integer>2</int";
    writeRaw("data2.dat", broken);
    // A readable earlier file with 5 hints lies beside the broken one. Empty data gives 30, so the
    // check below tells which of the two was used.
    writeSavedFile("data.dat", {{"player-data", eng::VariantMap{{"hints", 5}}}});
    Player* player = Player::player();
    EXPECT_EQ(player->getHints()->getValue(), 30) << "empty data, not the earlier file";
    EXPECT_EQ(readRaw("data2.dat.corrupt"), broken);
    ASSERT_TRUE(player->savePlayerData());
    EXPECT_EQ(readRaw("data2.dat.corrupt"), broken)
        << "the copy survives the save that replaces the file";
    EXPECT_EQ(eng::valueForKey(readSavedFile("data2.dat"), "version").asInt(), 2);

    restart();
    Player::player();
    EXPECT_EQ(readRaw("data2.dat.corrupt"), broken) << "a readable file makes no copy";
}

TEST_F(StorageTest, UnreadableFileThatCannotBeCopiedIsNotReplacedUntilItIs) {
    const std::string broken = "<?xml version=\"1.0\"?><plist><dict><key>hints</key>";
    writeRaw("data2.dat", broken);
    // Something in the way of every copy: folders of those names with a file inside.
    for (int n = 1; n <= eng::kMaxCorruptCopies; ++n) {
        // The first copy has no number and later ones end in -2, -3 and so on up to
        // kMaxCorruptCopies, so each name a copy could take is blocked.
        std::string name = "data2.dat.corrupt";
        if (n > 1) name.append("-").append(std::to_string(n));
        std::filesystem::create_directories(writablePath(name + "/blocked"));
    }
    // Capturing starts before the player is created, so that messages from loading are caught as
    // well as those from the refused save.
    testing::internal::CaptureStderr();
    Player* player = Player::player();
    EXPECT_EQ(player->getHints()->getValue(), 30);
    EXPECT_FALSE(player->savePlayerData()) << "no copy, so the file must not be replaced";
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("could not keep a copy"), std::string::npos) << messages;
    EXPECT_NE(messages.find("the progress was not saved"), std::string::npos) << messages;
    // The refused save must leave the unreadable bytes exactly as they were, since no copy of them
    // exists yet.
    EXPECT_EQ(readRaw("data2.dat"), broken);

    // Frees one name in the middle while the lower ones stay blocked, so the copy has to go past
    // them to number 7. This needs kMaxCorruptCopies to be at least 7.
    std::filesystem::remove_all(writablePath("data2.dat.corrupt-7"));
    // The same player saves again without a restart: the copy is tried anew, and only once it
    // exists is the file replaced.
    ASSERT_TRUE(player->savePlayerData());
    EXPECT_EQ(readRaw("data2.dat.corrupt-7"), broken) << "the copy is made by the first save";
    EXPECT_EQ(eng::valueForKey(readSavedFile("data2.dat"), "version").asInt(), 2);
}

// A copy never replaces an earlier one: it may be the only record of older progress.
TEST_F(StorageTest, EachUnreadableFileGetsItsOwnCopyAndTheSameBytesShareOne) {
    const std::string first = "<plist><dict><key>hints</key><integer>500</int";
    const std::string second = "not a property list at all";
    writeRaw("data2.dat", first);
    Player::player();
    // Nothing was saved in between, so data2.dat still holds the same broken bytes for the second
    // load.
    restart();
    Player::player();  // the same unreadable bytes again: no second copy
    EXPECT_FALSE(std::filesystem::exists(writablePath("data2.dat.corrupt-2")));

    writeRaw("data2.dat", second);
    restart();
    Player::player();
    // The second file differs from the copy already there, so it goes to the next number and the
    // first copy keeps its content.
    EXPECT_EQ(readRaw("data2.dat.corrupt"), first);
    EXPECT_EQ(readRaw("data2.dat.corrupt-2"), second);
}

// The writable folder given relative to the current folder is the same folder after the current
// folder changes, and its files are read there, never looked up among the resources.
TEST_F(StorageTest, ARelativeWritableFolderIsFixedAtOnceAndNeverSearched) {
    // Written before the folder is changed. The relative path set below leads to this same folder,
    // because the test folder is the current one at that moment.
    writeSavedFile("data2.dat", {{"version", 2}, {"player-data", eng::VariantMap{{"hints", 77}}}});
    // The current folder belongs to the whole process, so it has to be put back for the tests that
    // follow.
    const auto previousFolder = std::filesystem::current_path();
    std::filesystem::current_path(testFolder());
    eng::Files::instance().setWritablePath("data");
    // A search path holding a decoy of the same name must not be taken instead.
    std::filesystem::create_directories(testFolder() / "resources");
    // The decoy does not parse. Reading it would print a message and leave a corrupt copy, and
    // both are checked for at the end.
    std::ofstream(testFolder() / "resources" / "data2.dat") << "decoy";
    eng::Files::instance().setResourceRoot((testFolder() / "resources").string());
    eng::Files::instance().setSearchPaths({""});
    // Going back before the player is created matters: a path still kept as relative would now
    // lead elsewhere, and the 77 would not be found.
    std::filesystem::current_path(previousFolder);

    EXPECT_EQ(eng::Files::instance().getWritablePath(), (testFolder() / "data").string() + "/");
    testing::internal::CaptureStderr();
    EXPECT_EQ(Player::player()->getHints()->getValue(), 77);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(std::filesystem::exists(writablePath("data2.dat.corrupt")));
}

TEST_F(StorageTest, WrongKindsAtTheTopOfTheFileAreRepairedByTheNextSave) {
    const eng::VariantMap easy = {{"best-progress", 6}, {"progress", 2}};
    // Each case gives the file's content and the hints and best progress of AfricaEasy expected
    // from it, both after loading and in the file saved next.
    struct Case {
        const char* what;
        eng::VariantMap root;
        int hints, easyBest;
    };
    // A version of "2" given as text counts as 2, so the best progress of 6 is kept. When the
    // player data is a list, the hints read as 0, not as the 30 that empty data gives in the tests
    // above.
    const Case cases[] = {
        {"a version that is a dictionary reads as version 1 and is converted",
         {{"version", eng::VariantMap{{"v", 2}}},
          {"player-data", eng::VariantMap{{"hints", 5}, {"quiz-modes", eng::VariantVector{1}}}}},
         5,
         0},
        {"a version given as text",
         {{"version", "2"},
          {"player-data",
           eng::VariantMap{{"hints", 5}, {"quiz-modes", eng::VariantMap{{"AfricaEasy", easy}}}}}},
         5,
         6},
        {"modes that are not a dictionary",
         {{"version", 2}, {"player-data", eng::VariantMap{{"hints", 4}, {"quiz-modes", "x"}}}},
         4,
         0},
        {"player data that is not a dictionary",
         {{"version", 2}, {"player-data", eng::VariantVector{1}}},
         0,
         0},
    };
    for (const Case& c : cases) {
        // Drops the previous case's player, so that the next call to player() loads the file
        // written here.
        restart();
        writeSavedFile("data2.dat", c.root);
        Player* player = Player::player();
        EXPECT_EQ(player->getHints()->getValue(), c.hints) << c.what;
        QuizData* mode = player->quizModeWithName("AfricaEasy");
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->getBestProgress(), c.easyBest) << c.what;
        ASSERT_TRUE(player->savePlayerData());

        const eng::VariantMap saved = readSavedFile("data2.dat");
        EXPECT_EQ(eng::valueForKey(saved, "version"), eng::Variant(2)) << c.what;
        EXPECT_EQ(eng::valueForKey(playerData(saved), "hints"), eng::Variant(c.hints)) << c.what;
        const eng::Variant& savedEasy = eng::valueForKey(
            eng::valueForKey(playerData(saved), "quiz-modes").asVariantMap(), "AfricaEasy");
        // The save must write a dictionary for this mode even in the cases whose file held none.
        ASSERT_EQ(savedEasy.getType(), eng::Variant::Type::Map) << c.what;
        EXPECT_EQ(eng::valueForKey(savedEasy.asVariantMap(), "best-progress"),
                  eng::Variant(c.easyBest))
            << c.what;
    }
}

TEST_F(StorageTest, ValuesOfTheWrongKindEverywhereLoadAndAreRepairedByTheNextSave) {
    registerDatabase("AfricaData", makeRecords(20));
    const eng::VariantVector list = {1, "two", 3.5};
    const eng::VariantMap dict = {{"a", 1}, {"b", eng::VariantVector{}}};
    // One map serves all the Africa modes, so it mixes keys of the sequence, flashcard and table
    // variants. Each value is of a kind that its key does not expect.
    const eng::VariantMap wrongMode = {
        {"reset-on-start", list}, {"best-progress", dict}, {"progress", "many"},
        {"lives", list},          {"avoid-set", dict},     {"question", list},
        {"seq-counter", dict},    {"max-id", list},        {"sequence", "1,2,3"},
        {"rating-table", list},   {"sorted-column", dict}, {"sort-order", list}};
    const eng::VariantMap wrongQuestion = {{"entries", dict},        {"parameters", "0"},
                                           {"type", list},           {"answer-field", dict},
                                           {"question-field", list}, {"selected-index", dict}};
    eng::VariantMap modes;
    for (const std::string& name : QuizModeFactory::getInstance()->quizModeNamesInGroup("Africa")) {
        modes[name] = wrongMode;
    }
    // In the other modes the question is a list and is refused as a whole. Here it is a dictionary
    // with wrong contents, so that loading gets one level deeper.
    modes["AfricaEasy"].asVariantMap()["question"] = wrongQuestion;
    // The opposite case: the mode's whole entry is text, so there are no keys to read at all.
    modes["AfricaMultiple"] = "not a dictionary";
    // The version is right, so that the wrong values reach the modes instead of being converted
    // away.
    writeSavedFile(
        "data2.dat",
        {{"version", 2}, {"player-data", eng::VariantMap{{"hints", dict}, {"quiz-modes", modes}}}});

    Player* player = Player::player();
    // Loads each mode now, so that all the wrong values are read before the checks and the save.
    player->loadAllModes();
    for (const eng::Ptr<QuizData>& mode : player->quizModesInGroup("Africa")) {
        EXPECT_EQ(mode->getProgress(), 0) << mode->name;
        EXPECT_EQ(mode->getBestProgress(), 0) << mode->name;
        // Unusable lives fall back to the full number, whereas the progress values fall back to 0.
        EXPECT_EQ(mode->getLives(), mode->maxLives) << mode->name;
        EXPECT_FALSE(mode->getResetOnStart()) << mode->name;
        EXPECT_EQ(mode->getActiveQuestion(), nullptr) << mode->name;
        mode->currentQuestion();  // still playable
    }
    // A value of the wrong kind reads as 0, unlike missing data, which gives 30.
    EXPECT_EQ(player->getHints()->getValue(), 0);
    ASSERT_TRUE(player->savePlayerData());

    const eng::VariantMap saved = readSavedFile("data2.dat");
    EXPECT_EQ(eng::valueForKey(saved, "version").getType(), eng::Variant::Type::Integer);
    const eng::VariantMap& savedModes =
        eng::valueForKey(playerData(saved), "quiz-modes").asVariantMap();
    for (const std::string& name : QuizModeFactory::getInstance()->quizModeNamesInGroup("Africa")) {
        const eng::VariantMap& mode = eng::valueForKey(savedModes, name).asVariantMap();
        // The type is checked because a wrong kind left in the file would also read as 0, and a
        // check of the value alone would not notice it.
        EXPECT_EQ(eng::valueForKey(mode, "best-progress").getType(), eng::Variant::Type::Integer)
            << name;
        EXPECT_EQ(eng::valueForKey(mode, "reset-on-start").getType(), eng::Variant::Type::Boolean)
            << name;
        // Modes that save no sequence are passed over. For the others the text "1,2,3" must have
        // been replaced by a real list.
        if (mode.count("sequence")) {
            EXPECT_EQ(eng::valueForKey(mode, "sequence").getType(), eng::Variant::Type::Vector)
                << name;
        }
    }
    // A second load and save changes nothing more.
    restart();
    Player::player()->loadAllModes();
    ASSERT_TRUE(Player::player()->savePlayerData());
    EXPECT_EQ(readSavedFile("data2.dat"), saved);
}

}  // namespace
