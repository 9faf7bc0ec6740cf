// Saves interrupted by SIGKILL at random moments: a child process saves the progress of every
// mode in a loop and the parent kills it. After each kill the file must parse and hold one whole
// generation: the last one the child reported as saved, or the one it was writing.
//
// VEXILLA_KILL_ROUNDS sets the number of kills (a handful of seconds' worth by default; 1000 for
// a thorough run).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "engine/storage/Plist.h"
#include "quiz/QuizData.h"
#include "quiz/QuizModeCatalogue.h"
#include "quiz/QuizModeFactory.h"
#include "tests/quiz/support/QuizTestEnvironment.h"

namespace {

constexpr int kDefaultRounds = 40;

int killRounds() {
    const char* value = std::getenv("VEXILLA_KILL_ROUNDS");
    const int rounds = value ? std::atoi(value) : 0;
    return rounds > 0 ? rounds : kDefaultRounds;
}

class StorageKillTest : public QuizTestEnvironment {
  protected:
    void SetUp() override {
        QuizTestEnvironment::SetUp();
        const std::pair<const char*, int> sizes[] = {
            {"AfricaData", 20}, {"NorthAmericaData", 14}, {"SouthAmericaData", 12},
            {"AsiaData", 16},   {"AustraliaData", 8},     {"EuropeData", 18}};
        for (const auto& [id, size] : sizes) registerDatabase(id, makeRecords(size, 1, id));
        modeNames = QuizModeFactory::getInstance()->quizModeNamesInGroup("");
        Player::player()->loadAllModes();
    }

    // Generation `g`: g bulbs and a best progress of g in every mode.
    void saveGeneration(int g) const {
        Player* player = Player::player();
        player->getHints()->setValue(g);
        for (const std::string& name : modeNames) {
            QuizModeFactory::getInstance()->loadQuizData(player->quizModeWithName(name),
                                                         {{"best-progress", g}, {"progress", g}});
        }
        if (!player->savePlayerData()) std::_Exit(3);
    }

    // The generation the saved file holds, or -1 (with the reason) when it is not one whole one.
    int generationInFile(std::string& reason) const {
        std::ifstream in(writablePath("data2.dat"), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::optional<eng::Variant> root = eng::Plist::tryParse(text.str(), reason);
        if (!root) return -1;
        const eng::VariantMap& data = root->asVariantMap();
        if (eng::valueForKey(data, "version").asInt() != 2) return reason = "no version 2", -1;
        const eng::VariantMap& player = eng::valueForKey(data, "player-data").asVariantMap();
        const int generation = eng::valueForKey(player, "hints").asInt();
        const eng::VariantMap& modes = eng::valueForKey(player, "quiz-modes").asVariantMap();
        for (const std::string& name : modeNames) {
            const eng::Variant& best =
                eng::valueForKey(eng::valueForKey(modes, name).asVariantMap(), "best-progress");
            if (best.isNull() || best.asInt() != generation) {
                reason = name + " holds another generation than the bulbs (" +
                         std::to_string(generation) + ")";
                return -1;
            }
        }
        return generation;
    }

    // Forks the saver from generation `first` on; it writes each generation it has saved to `out`.
    pid_t startSaver(int first, int out) const {
        const pid_t child = ::fork();
        if (child != 0) return child;
        for (int g = first;; ++g) {
            saveGeneration(g);
            if (::write(out, &g, sizeof g) != sizeof g) std::_Exit(4);
        }
    }

    // The last generation the saver reported; `fallback` when it reported none.
    static int lastReported(int in, int fallback) {
        int g = 0;
        while (::read(in, &g, sizeof g) == sizeof g) fallback = g;
        return fallback;
    }

    [[nodiscard]] std::set<std::string> temporaries() const {
        std::set<std::string> names;
        for (const auto& entry :
             std::filesystem::directory_iterator(eng::Files::instance().getWritablePath())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(".data2.dat.tmp-")) names.insert(name);
        }
        return names;
    }

    std::vector<std::string> modeNames;
};

TEST_F(StorageKillTest, AKilledSaveLeavesThePreviousOrTheNewProgress) {
    ASSERT_EQ(modeNames.size(), quizModeCatalogue().size());
    const auto started = std::chrono::steady_clock::now();
    saveGeneration(0);
    const auto oneSave = std::chrono::steady_clock::now() - started;
    const auto window = std::chrono::duration_cast<std::chrono::microseconds>(oneSave * 4) +
                        std::chrono::microseconds(200);

    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<long> delay(0, window.count());
    const int rounds = killRounds();
    int saved = 0, failures = 0, midSave = 0;
    for (int round = 0; round < rounds; ++round) {
        const std::set<std::string> before = temporaries();
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = startSaver(saved + 1, pipeEnds[1]);
        ASSERT_GT(child, 0);
        ::close(pipeEnds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const int reported = lastReported(pipeEnds[0], saved);
        ::close(pipeEnds[0]);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the saver stopped by itself with " << WEXITSTATUS(status);

        // A kill between the temporary's creation and its rename leaves one behind.
        for (const std::string& name : temporaries()) midSave += before.count(name) == 0 ? 1 : 0;
        std::string reason;
        const int found = generationInFile(reason);
        if (found != reported && found != reported + 1) {
            ++failures;
            ADD_FAILURE() << "round " << round << ": the file holds " << found << " (" << reason
                          << "), the saver had reported " << reported;
        }
        saved = std::max(found, reported);
    }
    // The next good save clears what the killed ones left.
    saveGeneration(saved + 1);
    const int left = static_cast<int>(temporaries().size());
    std::printf(
        "%d kills, %d of them during a write (a temporary left behind), %d generations saved, %d "
        "failures, "
        "%d temporaries after the last save\n",
        rounds, midSave, saved, failures, left);
    RecordProperty("kills", rounds);
    RecordProperty("failures", failures);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(left, 0);
}

}  // namespace
