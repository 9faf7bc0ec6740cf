#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Variant.h"

namespace eng {

// The file utilities: search paths, path resolution, reading, property lists and the writable
// folder. Two kinds of path are kept apart:
// - resource names (readText, readPlist, readVariantMap, ...): a relative name is looked up in
//   every search path in order (the first match wins); an absolute path is used as it is;
// - files at a known place (the `...At` readers, the writers, the writable folder): the path is
//   used as given and never looked up, so the player's files cannot be confused with resources.
// Failures answer empty/false and print one line on stderr.
class Files {
  public:
    static Files& instance();

    // Search paths are folders tried in order; a relative one is taken under the resource root.
    // The resource root itself is tried after them; an empty root is the current folder.
    void setResourceRoot(const std::string& root);
    [[nodiscard]] const std::string& getResourceRoot() const { return resourceRoot_; }
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    [[nodiscard]] const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The full path of the first existing match, or "" when there is none.
    [[nodiscard]] std::string fullPathForFilename(const std::string& filename) const;
    [[nodiscard]] bool isFileExist(const std::string& filename) const;

    [[nodiscard]] std::optional<std::string> readText(const std::string& filename) const;
    [[nodiscard]] std::optional<std::vector<unsigned char>> readBytes(
        const std::string& filename) const;

    // A property list whose root is a dictionary (or an array); anything else, a missing file or
    // a parse error gives an empty container.
    [[nodiscard]] VariantMap readVariantMap(const std::string& filename) const;
    [[nodiscard]] VariantVector readVariantVector(const std::string& filename) const;
    // Writes atomically: a temporary file in the same folder, flushed, then renamed over the old
    // one, so that a crash or a full disk leaves the previous file whole.
    [[nodiscard]] bool writeVariantMap(const VariantMap& map, const std::string& fullPath) const;
    [[nodiscard]] bool writeText(const std::string& text, const std::string& fullPath) const;
    // The whole property list (a dictionary or an array at the root) of a file, or null.
    [[nodiscard]] Variant readPlist(const std::string& filename) const;

    // What reading a file at a known place gave: the text, or why there is none. `missing`
    // tells a file that is not there from one that is there but cannot be read.
    struct FileText {
        std::optional<std::string> text;
        bool missing = false;
        std::string error;
    };
    // The most `readTextAt` reads: saved files and scripts are far smaller, and a larger one
    // (or an endless one such as a device) is refused rather than loaded whole.
    static constexpr std::size_t kMaxFileAtBytes = 4 * 1024 * 1024;
    // Reads exactly `path` (relative to the current folder when not absolute); prints nothing.
    // A file of more than `maxBytes` gives no text and says so in `error`.
    [[nodiscard]] static FileText readTextAt(const std::string& path,
                                             std::size_t maxBytes = kMaxFileAtBytes);
    // The root of the property list at exactly `path`, or null with the reason in `error`
    // (empty when the file is missing); prints nothing.
    [[nodiscard]] static Variant readPlistAt(const std::string& path, std::string& error,
                                             bool* missing = nullptr);

    // Tests: runs after the temporary file is complete and synced, just before it is renamed over
    // the target, with the temporary's path; a test stops the process there to act out a crash.
    using BeforeRenameHook = std::function<void(const std::string& tempPath)>;
    void setBeforeRenameHook(BeforeRenameHook hook) { beforeRename_ = std::move(hook); }

    // The writable folder, absolute and always ending in '/'; created on demand. Defaults to the
    // user's data folder ($XDG_DATA_HOME or ~/.local/share, then "vexilla/").
    [[nodiscard]] std::string getWritablePath() const;
    // An empty path goes back to the default (reading the environment again); a relative one is
    // taken under the current folder now, so that later changes of folder do not move it.
    void setWritablePath(const std::string& path);
    // Creates the writable folder and checks that a file can be written in it: empty when it can,
    // else the reason (for one message at start-up).
    [[nodiscard]] std::string checkWritablePath() const;

  private:
    Files();

    [[nodiscard]] std::string resolveSearchPath(const std::string& path) const;

    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    BeforeRenameHook beforeRename_;
};

}  // namespace eng
