#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vexilla {

// Finds the folder of the game's content when the program starts, so that an installed or moved
// program runs from anywhere. An explicit folder (--resources) is the only one tried; otherwise,
// in order: "resources" next to the executable (the build tree links it there) and the installed
// share/vexilla relative to the executable's bin folder. No folder of the machine that built the
// program is compiled in, so an installed program never runs from a source tree by chance, and
// builds in different folders are the same. A folder counts when it holds the files every start
// needs.
class ResourceLocator {
  public:
    struct Result {
        std::optional<std::string> folder;
        // Every folder looked at, in order (for the error message).
        std::vector<std::string> tried;
    };

    // `executable` is the program's own path.
    [[nodiscard]] static std::vector<std::string> candidates(const std::string& explicitFolder,
                                                             const std::string& executable);
    [[nodiscard]] static Result find(const std::vector<std::string>& candidates);
    [[nodiscard]] static bool holdsContent(const std::string& folder);
    // What the program says when nothing was found.
    [[nodiscard]] static std::string notFoundMessage(const Result& result);
    // The running program's path (from /proc/self/exe); empty when unknown.
    [[nodiscard]] static std::string currentExecutable();

    // Files a content folder must hold: a string table and a database.
    static constexpr const char* kRequiredFiles[] = {"sd/localization/en.strings",
                                                     "sd/data/europe.plist"};
};

}  // namespace vexilla
