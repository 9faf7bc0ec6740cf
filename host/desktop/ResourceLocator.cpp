/*
 * Chooses the content folder in steps: candidates builds an ordered list without duplicates, find
 * stops at the first folder that holds the required files, and notFoundMessage turns the recorded
 * attempts into the error text. Nothing is kept between calls.
 */
#include "host/desktop/ResourceLocator.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace vexilla {
namespace fs = std::filesystem;

std::vector<std::string> ResourceLocator::candidates(const std::string& explicitFolder,
                                                     const std::string& executable) {
    // Returned alone, so a mistyped folder is reported instead of being replaced by another one.
    if (!explicitFolder.empty()) return {explicitFolder};
    std::vector<std::string> folders;
    auto add = [&folders](const fs::path& folder) {
        // Normalised so that two spellings of one path compare equal, as "a/bin/../share" and
        // "a/share" do. This works on the text alone and follows no links.
        std::string text = folder.lexically_normal().string();
        if (!text.empty() && std::find(folders.begin(), folders.end(), text) == folders.end())
            folders.push_back(text);
    };
    if (!executable.empty()) {
        const fs::path bin = fs::path(executable).parent_path();
        add(bin / "resources");
        add(bin / VEXILLA_BIN_TO_DATA_DIR / "vexilla");
    }
    return folders;
}

bool ResourceLocator::holdsContent(const std::string& folder) {
    // With an error code to fill, a missing or unreadable folder gives false instead of an
    // exception.
    std::error_code error;
    return std::all_of(std::begin(kRequiredFiles), std::end(kRequiredFiles), [&](const char* file) {
        return fs::is_regular_file(fs::path(folder) / file, error);
    });
}

ResourceLocator::Result ResourceLocator::find(const std::vector<std::string>& candidates) {
    Result result;
    for (const std::string& folder : candidates) {
        result.tried.push_back(folder);
        if (holdsContent(folder)) {
            result.folder = folder;
            break;
        }
    }
    return result;
}

std::string ResourceLocator::notFoundMessage(const Result& result) {
    std::string message = "the game's content was not found; tried:\n";
    for (const std::string& folder : result.tried) message += "  " + folder + "\n";
    message += "(a content folder holds ";
    for (std::size_t i = 0; i < std::size(kRequiredFiles); ++i)
        message += std::string(i ? " and " : "") + kRequiredFiles[i];
    message += "; name one with --resources DIR)\n";
    return message;
}

std::string ResourceLocator::currentExecutable() {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    // An empty path makes candidates leave out both folders derived from the executable.
    return error ? std::string() : self.string();
}

}  // namespace vexilla
