#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Types.h"

namespace vexilla {

// What the `vexilla` program was asked to do.
struct DesktopOptions {
    bool headless = false;
    // Frame size in pixels; unset means the default (720x1280 headless, the largest portrait
    // window that fits the screen otherwise).
    std::optional<eng::Size> frameSize;
    // Writable folder and settings store; empty means the user's data and config folders.
    std::string dataDir;
    // The device language; empty means the environment's.
    std::string language;
    std::string scriptPath;
    std::string shotsDir;
    // Simulated advertising (for the host bridge).
    bool demoAds = false;
    // A JSON object of remote configuration values (for the host bridge); empty: none.
    std::string remoteConfigPath;
    // Seeds the shared random generator, so that a run can be repeated.
    std::optional<std::uint32_t> seed;
    // Developer option: the engine showcase instead of the game.
    bool showcase = false;
    // The folder of the game's content; empty: searched (see ResourceLocator).
    std::string resourcesDir;
    bool showHelp = false;
    bool showVersion = false;
};

// Parses the program's arguments (without the program name). An error names the argument.
struct CommandLineResult {
    DesktopOptions options;
    std::string error;  // empty on success
};

class CommandLine {
  public:
    [[nodiscard]] static CommandLineResult parse(const std::vector<std::string>& arguments);
    [[nodiscard]] static CommandLineResult parse(int argc, const char* const* argv);
    // The options, and where progress and settings are kept.
    [[nodiscard]] static std::string usage();
    // The keys of the game in a window, as --help lists them.
    [[nodiscard]] static std::string keys();
    // "720x1280" to a size; empty when malformed, not positive or past kMaxFrameSide.
    [[nodiscard]] static std::optional<eng::Size> parseSize(const std::string& text);

    static constexpr eng::Size kDefaultHeadlessSize{720, 1280};
    // The largest side of a frame: past it a headless frame takes gigabytes and many seconds.
    static constexpr int kMaxFrameSide = 8192;
    // The program's exit status when everything ran but the progress could not be saved.
    static constexpr int kExitNotSaved = 3;
};

}  // namespace vexilla
