// The `vexilla` program run as a user would: headless, with scripts, checking exit codes,
// messages and screenshots.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "engine/backend/ImageFiles.h"
#include "engine/storage/Plist.h"

namespace vexilla {
namespace {

namespace fs = std::filesystem;

// What a run left behind. The status stays -1 when there was no normal exit to read it from.
struct Outcome {
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

class DesktopProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("vexilla-program-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so leftovers of an earlier run with the same name are
        // cleared first.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    Outcome runScript(const std::string& script, const std::string& extra = "") {
        fs::path scriptPath = folder / "test.script";
        std::ofstream(scriptPath) << script;
        return run("--headless --data-dir '" + (folder / "data").string() + "' --script '" +
                   scriptPath.string() + "' --shots '" + (folder / "shots").string() + "' " +
                   extra);
    }
    // `prefix` goes before the program (an environment, a time limit).
    Outcome run(const std::string& arguments, const std::string& prefix = "") {
        return runIn(fs::current_path(), arguments, prefix);
    }
    // The program started in `workingFolder`, as from a shell there.
    Outcome runIn(const fs::path& workingFolder, const std::string& arguments,
                  const std::string& prefix = "") {
        return runShell("cd '" + workingFolder.string() + "' && " + prefix + " '" + VEXILLA_BINARY +
                        "' " + arguments);
    }
    Outcome runShell(const std::string& shell) {
        fs::path log = folder / "output.txt";
        std::string command = "( " + shell + " ) >'" + log.string() + "' 2>&1";
        int status = std::system(command.c_str());
        Outcome outcome;
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        outcome.output = text.str();
        return outcome;
    }
    fs::path folder;
};

TEST_F(DesktopProgramTest, ScriptErrorsNameTheLineAndFail) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"wait 0.1\n# fine so far\nfly 3 4\n", "line 3: unknown command \"fly\""},
        {"tap 100 one\n", "line 1: bad number \"one\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Outcome outcome = runScript(c.script);
        EXPECT_NE(outcome.exitCode, 0);
        EXPECT_NE(outcome.output.find(c.message), std::string::npos) << outcome.output;
    }
}

// Scripts that cannot be played are refused before anything opens, with exit status 2.
TEST_F(DesktopProgramTest, AnUnplayableScriptFailsWithStatusTwo) {
    fs::create_directories(folder / "a-folder");
    std::ofstream(folder / "long.script") << "wait 0.1\nwait 1e30\n";
    const std::pair<std::string, std::string> cases[] = {
        {"a-folder", "cannot read the script a-folder (it is a folder)"},
        {"missing.script", "cannot read the script missing.script (no such file)"},
        {"long.script", "line 2: \"1e30\" seconds is too long"},
    };
    for (const auto& [script, message] : cases) {
        SCOPED_TRACE(script);
        // Started inside the folder with bare names, because the expected messages repeat the
        // script's name as it was given.
        Outcome outcome = runIn(folder, "--headless --data-dir data --script " + script);
        EXPECT_EQ(outcome.exitCode, 2) << outcome.output;
        EXPECT_NE(outcome.output.find(message), std::string::npos) << outcome.output;
    }
    // The data folder would exist if the game had been set up before the script was checked.
    EXPECT_FALSE(fs::exists(folder / "data")) << "nothing was started";
}

TEST_F(DesktopProgramTest, BadArgumentsFailWithUsage) {
    Outcome outcome = run("--size 12");
    EXPECT_NE(outcome.exitCode, 0);
    EXPECT_NE(outcome.output.find("--size"), std::string::npos);
    EXPECT_NE(outcome.output.find("usage"), std::string::npos);
}

// The demo script of ./run.sh plays through and leaves non-blank screenshots of the frame size.
TEST_F(DesktopProgramTest, DemoScriptWritesScreenshots) {
    std::ifstream demo(std::string(VEXILLA_SOURCE_DIR) + "/scripts/demo.script");
    std::stringstream script;
    script << demo.rdbuf();
    Outcome outcome = runScript(script.str(), "--size 540x960");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
    for (const char* name : {"01-main-menu", "02-submenu-europe", "03-settings",
                             "04-language-dialog", "05-main-menu-again"}) {
        SCOPED_TRACE(name);
        eng::Image shot =
            eng::loadImage((folder / "shots" / (std::string(name) + ".png")).string());
        ASSERT_EQ(shot.width, 540);
        ASSERT_EQ(shot.height, 960);
        std::set<std::uint32_t> colours;
        for (std::size_t i = 0; i < shot.pixels.size(); i += 4)
            colours.insert(static_cast<std::uint32_t>(
                shot.pixels[i] << 16 | shot.pixels[i + 1] << 8 | shot.pixels[i + 2]));
        EXPECT_GT(colours.size(), 50u);
    }
}

// A display that does not exist: a clear message and exit 1, never a run without a window.
TEST_F(DesktopProgramTest, WithoutADisplayTheProgramSaysSoAndFails) {
    int display = 4000;
    while (fs::exists("/tmp/.X11-unix/X" + std::to_string(display))) ++display;
    struct Case {
        std::string environment;
        const char* detail;
    };
    const Case cases[] = {
        {"env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=:" + std::to_string(display),
         "DISPLAY=:"},
        {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "not available"},
        {"env -u DISPLAY SDL_VIDEODRIVER=offscreen", "\"offscreen\" draws into memory only"},
    };
    // Starting SDL's video leaves a block of libdbus behind, as in a window.
    const std::string suppressions = std::string(" LSAN_OPTIONS=suppressions=") +
                                     VEXILLA_SOURCE_DIR + "/host/desktop/lsan-windowed.supp";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment);
        // The time limit only turns a hang into a failure.
        Outcome outcome = run("--data-dir '" + (folder / "data").string() + "'",
                              c.environment + suppressions + " timeout 20");
        EXPECT_EQ(outcome.exitCode, 1) << outcome.output;
        EXPECT_NE(outcome.output.find("no display could be opened"), std::string::npos)
            << outcome.output;
        EXPECT_NE(outcome.output.find("use --headless"), std::string::npos);
        EXPECT_NE(outcome.output.find(c.detail), std::string::npos) << outcome.output;
    }
}

TEST_F(DesktopProgramTest, VersionHelpAndMissingContent) {
    Outcome version = run("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, std::string("vexilla ") + VEXILLA_VERSION + "\n");

    Outcome help = run("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("Progress is kept in"), std::string::npos) << help.output;
    EXPECT_NE(help.output.find("settings.plist"), std::string::npos);
    // The keys of the window, each at the start of its entry.
    for (const char* keys : {"  Tab, Shift+Tab", "  Enter, Space", "  Esc, Backspace", "  1 to 9",
                             "  Space", "  letters", "  Up, Down", "  F11"})
        EXPECT_NE(help.output.find(std::string("\n") + keys + "  "), std::string::npos) << keys;

    Outcome missing = run("--headless --resources '" + (folder / "nothing").string() + "'");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find("content was not found"), std::string::npos) << missing.output;
    EXPECT_NE(missing.output.find((folder / "nothing").string()), std::string::npos);
}

// SIGINT, SIGTERM, SIGHUP (the terminal closed) and SIGQUIT in the middle of a run save progress
// and settings and end with 0.
TEST_F(DesktopProgramTest, SignalsSaveAndExitCleanly) {
    std::ofstream(folder / "long.script") << "shot started\nwait 3600\n";
    for (const char* signal : {"TERM", "INT", "HUP", "QUIT"}) {
        SCOPED_TRACE(signal);
        fs::remove_all(folder / "data");
        fs::remove_all(folder / "shots");
        const fs::path data = folder / "data";
        const std::string program = std::string("'") + VEXILLA_BINARY +
                                    "' --headless --data-dir '" + data.string() + "' --script '" +
                                    (folder / "long.script").string() + "' --shots '" +
                                    (folder / "shots").string() + "'";
        // Started in the background; once it is playing its script, the saved files are removed
        // so that only a save on the way out can bring them back.
        const std::string shell = program + " & pid=$!; for i in $(seq 400); do [ -f '" +
                                  (folder / "shots/started.png").string() +
                                  "' ] && break; sleep 0.05; done; rm -f '" + data.string() +
                                  "'/*; kill -" + signal + " $pid; wait $pid";
        Outcome outcome = runShell(shell);
        EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
        EXPECT_TRUE(fs::exists(data / "settings.plist")) << outcome.output;
        EXPECT_TRUE(fs::exists(data / "data2.dat"));
    }
}

TEST_F(DesktopProgramTest, AShotWithoutAFolderFails) {
    fs::path scriptPath = folder / "test.script";
    std::ofstream(scriptPath) << "wait 0.1\nshot nowhere\n";
    Outcome outcome = run("--headless --data-dir '" + (folder / "data").string() + "' --script '" +
                          scriptPath.string() + "'");
    EXPECT_NE(outcome.exitCode, 0);
    EXPECT_NE(outcome.output.find("line 2:"), std::string::npos) << outcome.output;
}

// A file that cannot be opened reads as an empty string, so comparing with a known text fails
// instead of stopping the test.
std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int savedHints(const fs::path& file) {
    std::string error;
    std::optional<eng::Variant> root = eng::Plist::tryParse(contentsOf(file), error);
    if (!root) return -1;
    return eng::valueForKey(eng::valueForKey(root->asVariantMap(), "player-data").asVariantMap(),
                            "hints")
        .asInt();
}

// A data folder named relative to where the program starts holds the player's progress: it is
// read and kept over two runs, never mistaken for a missing or broken file.
TEST_F(DesktopProgramTest, ARelativeDataFolderKeepsTheProgress) {
    fs::create_directories(folder / "rel");
    std::ofstream(folder / "rel" / "data2.dat") << eng::Plist::write(eng::Variant(
        eng::VariantMap{{"version", 2}, {"player-data", eng::VariantMap{{"hints", 1234}}}}));
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        Outcome outcome = runIn(folder, "--headless --data-dir rel");
        EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
        EXPECT_EQ(outcome.output.find("cannot"), std::string::npos) << outcome.output;
        EXPECT_EQ(savedHints(folder / "rel" / "data2.dat"), 1234);
        EXPECT_FALSE(fs::exists(folder / "rel" / "data2.dat.corrupt"));
        EXPECT_TRUE(fs::exists(folder / "rel" / "settings.plist"));
    }
}

// An unreadable progress file is kept aside before the game starts afresh, and later runs never
// replace that copy.
TEST_F(DesktopProgramTest, AnUnreadableProgressFileIsKeptOverLaterRuns) {
    const std::string broken =
        "<plist><dict><key>player-data</key><dict><key>hints</key><integer>99";
    fs::create_directories(folder / "rel");
    std::ofstream(folder / "rel" / "data2.dat") << broken;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        Outcome outcome = runIn(folder, "--headless --data-dir rel");
        EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
        EXPECT_EQ(contentsOf(folder / "rel" / "data2.dat.corrupt"), broken);
        EXPECT_EQ(savedHints(folder / "rel" / "data2.dat"), 30) << "a fresh start";
        if (run == 1) {
            EXPECT_NE(outcome.output.find("cannot be read"), std::string::npos) << outcome.output;
            EXPECT_NE(outcome.output.find("data2.dat.corrupt"), std::string::npos)
                << outcome.output;
        }
    }
    EXPECT_FALSE(fs::exists(folder / "rel" / "data2.dat.corrupt-2"));
}

// Moves on by one character after each find, so overlapping matches count too: "aa" occurs twice
// in "aaa".
std::size_t occurrences(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

// A data folder that cannot be written is said once at the start with the folder and the reason;
// the game still runs, and the exit status says the progress was not saved.
TEST_F(DesktopProgramTest, AnUnwritableDataFolderIsReportedAndTheExitStatusSaysSo) {
    std::ofstream(folder / "a-file") << "in the way";
    const struct {
        const char* dataDir;
        const char* reason;
    } cases[] = {{"a-file", "it is not a folder"}, {"a-file/below", "Not a directory"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataDir);
        fs::path script = folder / "test.script";
        std::ofstream(script) << "wait 0.2\n";
        Outcome outcome = runIn(
            folder, std::string("--headless --data-dir ") + c.dataDir + " --script test.script");
        EXPECT_EQ(outcome.exitCode, 3) << outcome.output;
        const std::string startLine = "the data folder '" + (folder / c.dataDir).string() +
                                      "/' cannot be written (" + c.reason +
                                      "): progress will not be saved";
        EXPECT_EQ(occurrences(outcome.output, startLine), 1u) << outcome.output;
        EXPECT_EQ(occurrences(outcome.output, "the progress could not be saved"), 1u)
            << outcome.output;
    }
    EXPECT_EQ(contentsOf(folder / "a-file"), "in the way");
}

// A broken settings file is reported and kept aside; the run then writes good settings.
TEST_F(DesktopProgramTest, ACorruptSettingsFileIsKeptAndReported) {
    const std::string broken = "<plist><dict><key>sound</key><integer>0";
    fs::create_directories(folder / "data");
    std::ofstream(folder / "data" / "settings.plist") << broken;
    Outcome outcome = runIn(folder, "--headless --data-dir data");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    EXPECT_NE(outcome.output.find("settings.plist' cannot be read"), std::string::npos)
        << outcome.output;
    EXPECT_NE(outcome.output.find("settings.plist.corrupt"), std::string::npos) << outcome.output;
    EXPECT_EQ(contentsOf(folder / "data" / "settings.plist.corrupt"), broken);
    std::string error;
    EXPECT_TRUE(eng::Plist::tryParse(contentsOf(folder / "data" / "settings.plist"), error))
        << error;
}

}  // namespace
}  // namespace vexilla
