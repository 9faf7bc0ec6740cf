/*
 * Plants hand-made save files in the writable folder, loads them as a start of the game would, and
 * checks three places: the values in memory, the text on stderr, and the files on disk. The tests
 * run through the same helpers: writeText() lays down the input, load() reads it and returns the
 * messages, saveAll() writes the game's own form over it, and readText() or readSavedFile() looks
 * at the result. Player and FlagStatistics are reached through shared instances that hold what
 * they loaded. A file therefore has to be in place before the first load, and a second load needs
 * restart() and, for the statistics, destroyInstance() before it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/storage/CorruptCopy.h"
#include "engine/storage/Files.h"
#include "quiz/FlagStatistics.h"
#include "quiz/Player.h"
#include "quiz/QuizData.h"
#include "quiz/QuizDataFlashcards.h"
#include "quiz/QuizDataSequence.h"
#include "quiz/Storage.h"
#include "tests/quiz/support/QuizTestEnvironment.h"

namespace {

// Fixed, so that a time in a test file is surely before or after it: the 4e9 used further down
// lies in its future.
constexpr double kNow = 1.8e9;  // seconds since the epoch

// The body goes in unescaped as the content of the root dictionary, so it must be a run of key and
// value elements.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + body +
           "\n</dict>\n</plist>\n";
}

// Saved files that are well formed but not what the game writes: each is copied aside before
// the first save replaces it, one line says so, and what can be read is used.
class SavedFileKeptAsideTest : public QuizTestEnvironment {
  protected:
    void SetUp() override {
        QuizTestEnvironment::SetUp();
        registerDatabase("AfricaData", makeRecords(20));
        // Set before a test first calls FlagStatistics::getInstance(), so that times read from the
        // file are already measured against kNow.
        FlagStatistics::setClock([] { return kNow; });
    }
    // Undoes SetUp() from the end: the statistics go first, so no instance filled under the fixed
    // clock lives on into another test.
    void TearDown() override {
        FlagStatistics::destroyInstance();
        FlagStatistics::setClock({});
        QuizTestEnvironment::TearDown();
    }
    // The folder is created each time because the table tests delete it whole between cases, and
    // an ofstream does not create folders. Binary mode keeps the bytes as given, which the later
    // comparison with the copy relies on; the temporary stream is closed at the end of its
    // statement, so a load that follows sees the full text.
    void writeText(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories(eng::Files::instance().getWritablePath());
        std::ofstream(writablePath(name), std::ios::binary) << text;
    }
    // A file that does not exist reads as an empty string, so a missing copy shows up as a failed
    // comparison with the expected text.
    [[nodiscard]] std::string readText(const std::string& name) const {
        std::ifstream in(writablePath(name), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    [[nodiscard]] bool exists(const std::string& name) const {
        return std::filesystem::exists(writablePath(name));
    }
    // Loads everything the game reads at start-up and answers what it said on stderr.
    static std::string load() {
        testing::internal::CaptureStderr();
        Player::player()->loadAllModes();
        // Called for its effect: the first call builds the instance and reads the file. With an
        // instance still alive nothing would be read, hence the destroyInstance() before a
        // repeated load().
        FlagStatistics::getInstance();
        return testing::internal::GetCapturedStderr();
    }
    // A failed ASSERT returns from this helper only: the statistics are then not saved, and the
    // calling test goes on.
    static void saveAll() {
        ASSERT_TRUE(Player::player()->savePlayerData());
        ASSERT_TRUE(FlagStatistics::getInstance()->save());
    }
};

TEST_F(SavedFileKeptAsideTest, AFileTheGameWouldRewriteDifferentlyIsCopiedFirst) {
    // Only quiz-modes has the wrong type; the bulbs beside it are sound and must still load as 42.
    const std::string modesAsArray = plist(
        "<key>version</key><integer>2</integer><key>player-data</key><dict>"
        "<key>hints</key><integer>42</integer>"
        "<key>quiz-modes</key><array><integer>1</integer></array></dict>");
    // The version is too high but the layout is the known one, so both the bulbs and the best
    // progress can be read.
    const std::string newerProgress = plist(
        "<key>version</key><integer>99</integer><key>player-data</key><dict>"
        "<key>hints</key><integer>42</integer><key>quiz-modes</key><dict>"
        "<key>AfricaMultiple</key><dict><key>best-progress</key><integer>7</integer>"
        "</dict></dict></dict>");
    const std::string flagsAsArray =
        plist("<key>version</key><integer>1</integer><key>flags</key><array/>");
    // The two files count their versions separately: 2 is newer than the game's own for the
    // statistics, while a progress file with version 2 loads without a word.
    const std::string newerStatistics = plist(
        "<key>version</key><integer>2</integer><key>flags</key><dict><key>5</key><dict>"
        "<key>asked</key><integer>3</integer><key>right</key><integer>2</integer>"
        "</dict></dict>");
    // One good record next to a bad one: the loss must stay with key 6. The file also has no
    // version key, and that must not cost a second line on stderr.
    const std::string recordOfWrongType = plist(
        "<key>flags</key><dict><key>5</key><dict><key>asked</key><integer>3</integer>"
        "</dict><key>6</key><string>many</string></dict>");
    struct Case {
        const char* what;
        std::string file;
        std::string content;
        const char* suffix;
        // A piece of the expected message, enough to show that it names the place or the version
        // at fault.
        const char* said;
        // Runs twice, after the first load and again after the second start, so it must only read
        // and change nothing.
        std::function<void()> readable;
    };
    const std::string progress = Storage::currentFileName();
    const std::string statistics = FlagStatistics::kFileName;
    const Case cases[] = {
        {"quiz modes as an array", progress, modesAsArray, eng::corruptCopySuffix(),
         "player-data/quiz-modes", [] { EXPECT_EQ(Player::player()->getHints()->getValue(), 42); }},
        {"progress from a newer version", progress, newerProgress, eng::newerCopySuffix(),
         "version 99",
         [] {
             EXPECT_EQ(Player::player()->getHints()->getValue(), 42);
             EXPECT_EQ(Player::player()->quizModeWithName("AfricaMultiple")->getBestProgress(), 7);
         }},
        {"flags as an array", statistics, flagsAsArray, eng::corruptCopySuffix(), "flags",
         [] { EXPECT_TRUE(FlagStatistics::getInstance()->records().empty()); }},
        {"statistics from a newer version", statistics, newerStatistics, eng::newerCopySuffix(),
         "version 2",
         [] {
             // Stops the lambda alone, before the next line would follow a null pointer; the loop
             // continues with its saving steps.
             ASSERT_NE(FlagStatistics::getInstance()->recordOf(5), nullptr);
             EXPECT_EQ(FlagStatistics::getInstance()->recordOf(5)->asked, 3);
         }},
        {"a record of the wrong type", statistics, recordOfWrongType, eng::corruptCopySuffix(),
         "flags/6",
         [] {
             ASSERT_NE(FlagStatistics::getInstance()->recordOf(5), nullptr);
             EXPECT_EQ(FlagStatistics::getInstance()->recordOf(5)->asked, 3);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this a case would also load the files and copies of the case before it, and
        // their messages would spoil the line count.
        std::filesystem::remove_all(eng::Files::instance().getWritablePath());
        writeText(c.file, c.content);
        restart();
        FlagStatistics::destroyInstance();
        const std::string said = load();
        const std::string copy = c.file + c.suffix;
        // Checked before saveAll(), which shows that the copy is made while loading and not at the
        // first save.
        EXPECT_EQ(readText(copy), c.content) << "copied before anything was written";
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_NE(said.find("kept as"), std::string::npos) << said;
        // Exactly one line per start: the other save file is absent in each case, and its absence
        // must not be reported.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        c.readable();
        saveAll();
        EXPECT_NE(readText(c.file), c.content) << "rewritten in the game's own form";
        EXPECT_EQ(readText(copy), c.content);
        // The next start finds a file of its own: nothing more is kept aside.
        restart();
        FlagStatistics::destroyInstance();
        EXPECT_EQ(load(), "");
        // The values now come from the rewritten file, so this shows that the save carried them
        // over, not merely that the odd file could be read.
        c.readable();
        EXPECT_FALSE(exists(copy + "-2"));
    }
}

// Puts keys the game does not know at the root of both files and also inside player-data, since
// each level has to keep its own.
TEST_F(SavedFileKeptAsideTest, UnknownKeysSurviveASaveOfAFileTheGameCanUse) {
    writeText(Storage::currentFileName(),
              plist("<key>version</key><integer>2</integer><key>from-later</key><string>x"
                    "</string><key>player-data</key><dict><key>hints</key><integer>9</integer>"
                    "<key>also-later</key><integer>1</integer></dict>"));
    writeText(FlagStatistics::kFileName,
              plist("<key>version</key><integer>1</integer><key>from-later</key><integer>3"
                    "</integer><key>flags</key><dict/>"
                    "<key>answers-since-fit</key><integer>4</integer>"));
    // Unknown keys alone are no reason to complain or to keep a copy.
    EXPECT_EQ(load(), "");
    FlagStatistics::getInstance()->recordAnswer(4, FlagStatistics::Outcome::Right, 0, kNow);
    saveAll();
    const eng::VariantMap progress = readSavedFile(Storage::currentFileName());
    EXPECT_EQ(eng::valueForKey(progress, "from-later").asString(), "x");
    EXPECT_EQ(
        eng::valueForKey(eng::valueForKey(progress, "player-data").asVariantMap(), "also-later")
            .asInt(),
        1);
    const eng::VariantMap statistics = readSavedFile(FlagStatistics::kFileName);
    EXPECT_EQ(eng::valueForKey(statistics, "from-later").asInt(), 3);
    // A key of the game's own is written by the game's rules (with a fitted model only), never
    // kept as it was.
    EXPECT_FALSE(statistics.count("answers-since-fit"));
    EXPECT_FALSE(exists(Storage::currentFileName() + eng::corruptCopySuffix()));
    EXPECT_FALSE(exists(std::string(FlagStatistics::kFileName) + eng::corruptCopySuffix()));
}

// Inside a mode's dictionary the mode's own keys are what it writes now (one it left out is gone
// from the file), and every other key is kept as it was loaded.
TEST_F(SavedFileKeptAsideTest, UnknownKeysOfAModeSurviveAndKeysItDroppedDoNotComeBack) {
    writeText(Storage::currentFileName(),
              plist("<key>version</key><integer>2</integer><key>player-data</key><dict>"
                    "<key>quiz-modes</key><dict><key>AfricaMultiple</key><dict>"
                    "<key>best-progress</key><integer>3</integer>"
                    "<key>from-later</key><string>x</string>"
                    "<key>also-later</key><dict><key>n</key><integer>1</integer></dict>"
                    "</dict></dict></dict>"));
    // Reads the file anew on each call, so it shows the latest save. The map is returned by value,
    // because the dictionary it was reached through ends with the call.
    const auto savedMode = [this] {
        const eng::VariantMap progress = readSavedFile(Storage::currentFileName());
        const eng::VariantMap& player = eng::valueForKey(progress, "player-data").asVariantMap();
        const eng::VariantMap& modes = eng::valueForKey(player, "quiz-modes").asVariantMap();
        return eng::valueForKey(modes, "AfricaMultiple").asVariantMap();
    };
    const auto expectLaterKeys = [](const eng::VariantMap& mode) {
        EXPECT_EQ(eng::valueForKey(mode, "from-later").asString(), "x");
        EXPECT_EQ(
            eng::valueForKey(eng::valueForKey(mode, "also-later").asVariantMap(), "n").asInt(), 1);
        // The mode's own key among the foreign ones: it must still be 3 after resetProgress(),
        // which ends the running game but keeps the best result.
        EXPECT_EQ(eng::valueForKey(mode, "best-progress").asInt(), 3);
    };
    EXPECT_EQ(load(), "");
    QuizData* mode = Player::player()->quizModeWithName("AfricaMultiple");
    ASSERT_NE(mode, nullptr);
    // The file held no question, so this draws one; the save that follows then has a question and
    // an avoid set to write.
    ASSERT_NE(mode->currentQuestion(), nullptr);
    saveAll();
    EXPECT_TRUE(savedMode().count("question"));
    EXPECT_TRUE(savedMode().count("avoid-set"));
    expectLaterKeys(savedMode());

    // A new game: the mode writes no question and no avoid set any more.
    mode->resetProgress();
    // Emptied by hand so that the next save has a second key to leave out. Both keys are still in
    // the file on disk at this point, and a save that merged the old content back in would be
    // caught below.
    mode->avoidSet.clear();
    saveAll();
    EXPECT_FALSE(savedMode().count("question")) << "a key the mode dropped came back";
    EXPECT_FALSE(savedMode().count("avoid-set"));
    expectLaterKeys(savedMode());

    // And after a restart, the same.
    restart();
    EXPECT_EQ(load(), "");
    // getActiveQuestion() only looks, where currentQuestion() would draw a question and put the
    // key back into the next save.
    EXPECT_EQ(Player::player()->quizModeWithName("AfricaMultiple")->getActiveQuestion(), nullptr);
    saveAll();
    EXPECT_FALSE(savedMode().count("question"));
    expectLaterKeys(savedMode());
}

// Values a file can hold but the game never writes are brought back into range when loaded.
TEST_F(SavedFileKeptAsideTest, CountersTimesAndListsFromTheFileAreBounded) {
    // 2000 entries with counts from 1 to 7: id 1 gets 2, id 6 gets 7, id 7 gets 1 again.
    std::string confusions;
    for (int id = 1; id <= 2000; ++id)
        confusions += "<key>" + std::to_string(id) + "</key><integer>" +
                      std::to_string(id % 7 + 1) + "</integer>";
    writeText(FlagStatistics::kFileName,
              plist("<key>version</key><integer>1</integer><key>flags</key><dict>"
                    "<key>5</key><dict><key>asked</key><integer>" +
                    std::to_string(INT_MAX) + "</integer><key>right</key><integer>" +
                    std::to_string(INT_MAX) +
                    "</integer><key>last-review</key><real>4e9</real>"
                    "<key>last-asked</key><real>4e9</real><key>confusions</key><dict>" +
                    confusions + "</dict></dict></dict>"));
    // The first use of the statistics in this test, so the file written above is read here.
    FlagStatistics* stats = FlagStatistics::getInstance();
    const FlagStatistics::Record* record = stats->recordOf(5);
    ASSERT_NE(record, nullptr);
    EXPECT_DOUBLE_EQ(record->lastReview, kNow) << "a review in the future counts as now";
    EXPECT_DOUBLE_EQ(record->lastAsked, kNow);
    EXPECT_EQ(record->confusions.size(), FlagStatistics::kMaxConfusions);
    // Only ids with a remainder of 6 carry a 7: 6, 13 and so on up to 1994, 285 in all. A list of
    // nothing but 7s therefore shows that the cut keeps the highest counts and not the lowest ids.
    // The check needs kMaxConfusions to be at most 285.
    for (const auto& [id, count] : record->confusions) EXPECT_EQ(count, 7) << id;

    stats->recordAnswer(5, FlagStatistics::Outcome::Right, 0, kNow);
    // Looked up again, so the check does not depend on the earlier pointer outliving
    // recordAnswer().
    EXPECT_EQ(stats->recordOf(5)->asked, INT_MAX) << "saturates instead of overflowing";
    EXPECT_EQ(stats->recordOf(5)->right, INT_MAX);
}

// Every counter the progress file holds, loaded at the top of an int (or beyond it) and then
// counted on by the game: each saturates, never overflows (the sanitizer build would stop on a
// signed overflow), and what is saved reads back the same.
TEST_F(SavedFileKeptAsideTest, CountersAtTheTopOfAnIntSaturate) {
    const std::string top = std::to_string(INT_MAX);
    // Too large for a 32-bit int, whose top is 2147483647, so it tests the conversion on reading,
    // where the other value tests the counting afterwards.
    const std::string beyond = "99999999999";
    // Builds a progress file with a single mode. The bulbs default to a harmless 5, so that only
    // the counter a case is about is extreme.
    const auto modeFile = [](const std::string& mode, const std::string& body,
                             const std::string& hints = "5") {
        return plist(
            "<key>version</key><integer>2</integer><key>player-data</key><dict>"
            "<key>hints</key><integer>" +
            hints + "</integer><key>quiz-modes</key><dict><key>" + mode + "</key><dict>" + body +
            "</dict></dict></dict>");
    };
    const auto integer = [](const char* key, const std::string& value) {
        return std::string("<key>") + key + "</key><integer>" + value + "</integer>";
    };
    // Looks the mode up at the moment of use: the table is built before the loop, and each case
    // restarts the game before its lambda runs.
    const auto mode = [](const char* name) { return Player::player()->quizModeWithName(name); };
    struct Case {
        const char* what;
        std::string file;
        std::function<void()> countOn;  // plays on and checks the counter
    };
    const Case cases[] = {
        {"progress and best progress at the top",
         modeFile("AfricaMultiple", integer("best-progress", top) + integer("progress", top)),
         [&] {
             QuizData* m = mode("AfricaMultiple");
             const int best = m->getBestProgress();
             EXPECT_GT(best, 0);
             EXPECT_LT(best, INT_MAX) << "brought into range when loaded";
             for (int i = 0; i < 3; ++i) m->nextQuestion(0);
             // Three more moves leave both numbers where they were, which holds only if the loaded
             // progress was cut to the same ceiling as the best.
             EXPECT_EQ(m->getProgress(), best);
             EXPECT_EQ(m->getBestProgress(), best);
         }},
        {"best progress beyond an int",
         modeFile("AfricaMultiple", integer("best-progress", beyond) + integer("progress", beyond)),
         [&] {
             QuizData* m = mode("AfricaMultiple");
             // What such a number turns into is left open here; the case asks only that one more
             // move neither raises the best nor takes the progress past it.
             const int best = m->getBestProgress();
             m->nextQuestion(0);
             EXPECT_EQ(m->getBestProgress(), best);
             EXPECT_LE(m->getProgress(), best);
         }},
        {"lives at the top", modeFile("AfricaMultiple", integer("lives", top)),
         [&] {
             QuizData* m = mode("AfricaMultiple");
             // The checks below need a mode that plays with lives. If the maximum were 3, the
             // file's INT_MAX would load as 3 and one loss would leave 2.
             ASSERT_GT(m->maxLives, 0);
             EXPECT_EQ(m->getLives(), m->maxLives);
             const int lives = m->getLives();
             m->decLives(1);
             EXPECT_EQ(m->getLives(), std::max(lives - 1, 0));
         }},
        {"bulbs at the top, and more bulbs won", modeFile("AfricaMultiple", "", top),
         [&] {
             IntValue* bulbs = Player::player()->getHints();
             EXPECT_EQ(bulbs->getValue(), Player::kMaxHints);
             // The bulbs already stand at the cap, so a plain int sum would overflow before it
             // could be compared with the cap.
             bulbs->addValue(INT_MAX);
             EXPECT_EQ(bulbs->getValue(), Player::kMaxHints);
         }},
        {"more reward videos than an int of bulbs can hold", modeFile("AfricaMultiple", ""),
         [&] {
             // On top of the 5 bulbs from the file, even one bulb per video would exceed an int.
             bridge->pendingRewards = INT_MAX;
             Player::player()->creditVideoRewards();
             EXPECT_EQ(Player::player()->getHints()->getValue(), Player::kMaxHints);
         }},
        {"a sequence's pass counter at the top",
         modeFile("AfricaMultiple", integer("seq-counter", top)),
         [&] {
             auto* m = dynamic_cast<QuizDataSequence*>(mode("AfricaMultiple"));
             ASSERT_NE(m, nullptr);
             // The counter can only move when a pass ends; 45 moves against 20 registered records
             // get that far.
             for (int i = 0; i < 45; ++i) m->nextQuestion(0);  // more than a pass
             EXPECT_EQ(m->getCycle(), INT_MAX);
         }},
        {"a flashcard rating at the top",
         modeFile("AfricaFlashcards", "<key>rating-table</key><dict>" + integer("5", top) +
                                          integer("6", beyond) + "</dict>"),
         [&] {
             auto* m = dynamic_cast<QuizDataFlashcards*>(mode("AfricaFlashcards"));
             ASSERT_NE(m, nullptr);
             // The largest argument meets ratings that were loaded from the top of the range, so
             // an unchecked addition would overflow.
             for (int i = 0; i < 30; ++i) m->nextQuestion(INT_MAX);
             // Checks the whole table, so cards rated during the moves are held to the same range
             // as the two from the file.
             for (const auto& [id, rating] : m->getRatingTable()) {
                 EXPECT_LE(rating, QuizDataFlashcards::kMaxRating) << id;
                 EXPECT_GE(rating, QuizDataFlashcards::kMinRating) << id;
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(eng::Files::instance().getWritablePath());
        writeText(Storage::currentFileName(), c.file);
        restart();
        // Unlike a wrong type or a newer version, a number out of range is corrected silently,
        // with no message.
        EXPECT_EQ(load(), "");
        c.countOn();
        saveAll();
        const eng::VariantMap before = readSavedFile(Storage::currentFileName());
        // What was saved loads as it is and is saved again unchanged.
        restart();
        EXPECT_EQ(load(), "");
        saveAll();
        // A value once brought into range must stay put: if loading or saving shifted it again,
        // progress would drift with each start.
        EXPECT_EQ(readSavedFile(Storage::currentFileName()), before);
    }
}

TEST_F(SavedFileKeptAsideTest, AFileOverTheSizeBoundIsKeptAsideUnread) {
    const std::string name = Storage::currentFileName();
    // A valid property list, only too large: the padding is one long comment.
    const std::string large = plist("<!--" + std::string(eng::Files::kMaxFileAtBytes, ' ') +
                                    "--><key>player-data</key><dict><key>hints</key>"
                                    "<integer>5</integer></dict>");
    writeText(name, large);
    const std::string said = load();
    EXPECT_NE(said.find("larger than"), std::string::npos) << said;
    // Tells something only as long as a new player does not start with 5 bulbs.
    EXPECT_NE(Player::player()->getHints()->getValue(), 5) << "not loaded";
    // The copy must be complete although the content was not loaded; comparing sizes shows that
    // without reading it all back.
    EXPECT_EQ(std::filesystem::file_size(writablePath(name + eng::corruptCopySuffix())),
              large.size());
    saveAll();
    // The save has replaced the oversized file with one of ordinary size, while the copy checked
    // above was made during the load.
    EXPECT_LT(std::filesystem::file_size(writablePath(name)), large.size());
}

}  // namespace
