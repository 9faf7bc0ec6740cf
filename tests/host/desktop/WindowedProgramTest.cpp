// The windowed program on an X server of its own (Xvfb): what a window manager does to it, and
// signals while it sleeps on a still screen, each end with progress and settings saved and 0.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace vexilla {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool onPath(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Waits up to `limit` for `ready`; false when it never came. The bound is generous: a
// sanitizer build on a loaded machine can take many seconds to start, and a condition that
// comes returns at once.
template <typename Ready>
bool waitFor(Ready ready, std::chrono::milliseconds limit = 60s) {
    for (auto end = std::chrono::steady_clock::now() + limit;
         std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(50ms))
        if (ready()) return true;
    return false;
}

// Starts `argv` with its output in `log` (its standard output alone in `out` when given); the
// child's process id.
pid_t spawn(const std::vector<std::string>& argv, const fs::path& log, const fs::path& out = {}) {
    pid_t child = fork();
    if (child == 0) {
        std::freopen(log.c_str(), "w", stderr);
        if (out.empty())
            dup2(STDERR_FILENO, STDOUT_FILENO);
        else
            std::freopen(out.c_str(), "w", stdout);
        std::vector<char*> arguments;
        for (const std::string& argument : argv)
            arguments.push_back(const_cast<char*>(argument.c_str()));
        arguments.push_back(nullptr);
        execvp(arguments[0], arguments.data());
        _exit(127);
    }
    return child;
}

class WindowedProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!onPath("Xvfb") || !onPath("xdotool")) GTEST_SKIP() << "Xvfb and xdotool are needed";
        folder = fs::temp_directory_path() / ("vexilla-windowed-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The server picks a free display itself and writes its number when it is ready; it
        // does not reset when a game closes, so the next one can connect at once.
        const fs::path number = folder / "display";
        server = spawn({"Xvfb", "-displayfd", "1", "-noreset", "-screen", "0", "1024x768x24",
                        "-nolisten", "tcp"},
                       folder / "xvfb.log", number);
        std::string name;
        ASSERT_TRUE(waitFor([&] {
            std::ifstream in(number);
            return std::getline(in, name) && !name.empty();
        })) << "Xvfb did not start";
        name = ":" + name;
        setenv("DISPLAY", name.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        // The GL driver an X window loads is unloaded before a sanitizer build's leak check, so
        // its blocks look leaked (host/desktop/README.md): these runs check behaviour, and the
        // headless runs check for leaks.
        const char* sanitizer = std::getenv("ASAN_OPTIONS");
        savedSanitizerOptions = sanitizer ? sanitizer : "";
        setenv("ASAN_OPTIONS", (savedSanitizerOptions + ":detect_leaks=0").c_str(), 1);
    }
    void TearDown() override {
        if (game > 0) {
            kill(game, SIGKILL);
            waitpid(game, nullptr, 0);
        }
        if (server > 0) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
        }
        unsetenv("DISPLAY");
        setenv("ASAN_OPTIONS", savedSanitizerOptions.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        fs::remove_all(folder);
    }

    // Starts the game in a window and waits until it rests on the main menu; the window's id
    // for xdotool, or "" (with the reason in `failure`) when that did not come.
    std::string startGame() {
        fs::remove_all(folder / "data");
        game =
            spawn({VEXILLA_BINARY, "--data-dir", (folder / "data").string()}, folder / "game.log");
        std::string window;
        if (!waitFor([&] {
                window = shell("xdotool search --pid " + std::to_string(game) +
                               " 2>/dev/null | head -1");
                return !window.empty();
            })) {
            failure = "no window";
            return "";
        }
        // The main menu logs its screen once it is up; whatever was saved until then is
        // removed, so that only a save on the way out can bring it back.
        const fs::path data = folder / "data";
        if (!waitFor([&] { return contains(data / "analytics.jsonl", "\"MainMenu\""); })) {
            failure = "the main menu did not come";
            return "";
        }
        fs::remove(data / "settings.plist");
        fs::remove(data / "data2.dat");
        return window;
    }
    static bool contains(const fs::path& path, const std::string& text) {
        std::ifstream in(path);
        std::stringstream content;
        content << in.rdbuf();
        return content.str().find(text) != std::string::npos;
    }
    // Waits for the game to end; its exit code (-1 when it did not end by itself).
    int gameExit() {
        int status = 0;
        bool ended = waitFor([&] { return waitpid(game, &status, WNOHANG) == game; });
        game = ended ? 0 : game;
        return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string log() const {
        std::ifstream in(folder / "game.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static std::string shell(const std::string& command) {
        std::string output;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[256];
            while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
            pclose(pipe);
        }
        while (!output.empty() && (output.back() == '\n' || output.back() == ' '))
            output.pop_back();
        return output;
    }

    fs::path folder;
    std::string failure;
    std::string savedSanitizerOptions;
    pid_t server = 0;
    pid_t game = 0;
};

TEST_F(WindowedProgramTest, SignalsWakeTheSleepingLoopSaveAndExitCleanly) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        ASSERT_FALSE(startGame().empty()) << failure << "\n" << log();
        kill(game, signal);
        EXPECT_EQ(gameExit(), 0) << log();
        EXPECT_TRUE(fs::exists(folder / "data/settings.plist")) << log();
        EXPECT_TRUE(fs::exists(folder / "data/data2.dat"));
    }
}

// The window manager killing the client closes its connection; Xlib alone would exit with 1.
TEST_F(WindowedProgramTest, ALostConnectionSavesAndExitsCleanly) {
    const std::string window = startGame();
    ASSERT_FALSE(window.empty()) << failure << "\n" << log();
    shell("xdotool windowkill " + window);
    EXPECT_EQ(gameExit(), 0) << log();
    EXPECT_NE(log().find("display connection was lost"), std::string::npos) << log();
    EXPECT_TRUE(fs::exists(folder / "data/settings.plist"));
    EXPECT_TRUE(fs::exists(folder / "data/data2.dat"));
}

// --size larger than the screen opens a window that fits, with the size asked for's aspect.
TEST_F(WindowedProgramTest, AnOversizedWindowIsBroughtDownToTheScreen) {
    game = spawn({VEXILLA_BINARY, "--data-dir", (folder / "data").string(), "--size", "1000x2000"},
                 folder / "game.log");
    std::string geometry;
    ASSERT_TRUE(waitFor([&] {
        const std::string window =
            shell("xdotool search --pid " + std::to_string(game) + " 2>/dev/null | head -1");
        if (!window.empty()) geometry = shell("xdotool getwindowgeometry " + window + " | tail -1");
        return !geometry.empty();
    })) << log();
    // 768 high, 94 % of it for the window: 721 pixels, and half of that wide.
    EXPECT_NE(geometry.find("360x721"), std::string::npos) << geometry;
    EXPECT_NE(log().find("does not fit the screen"), std::string::npos) << log();
    kill(game, SIGTERM);
    EXPECT_EQ(gameExit(), 0);
}

}  // namespace
}  // namespace vexilla
