#pragma once

#include <optional>
#include <string>

namespace eng {

// Keeps a file that could not be read (the player's progress, the settings) before the program
// replaces it: the bytes are copied next to it as NAME.corrupt, or NAME.corrupt-2 up to
// NAME.corrupt-<kMaxCorruptCopies> when earlier copies are in the way, so that no copy ever
// replaces another. A copy that already holds the same bytes is reused.
inline constexpr int kMaxCorruptCopies = 10;

// The path of the copy, or nullopt with the reason in `error` when none could be made. `suffix`
// names the trouble: corruptCopySuffix() for a file that cannot be used as it is,
// newerCopySuffix() for one written by a newer version of the game.
[[nodiscard]] std::optional<std::string> keepCorruptCopy(const std::string& path,
                                                         std::string& error,
                                                         const char* suffix = nullptr);

// The suffix of the first copy of an unusable file (".corrupt") and of a newer one (".newer").
[[nodiscard]] const char* corruptCopySuffix();
[[nodiscard]] const char* newerCopySuffix();

// Holds back the replacement of one file the program cannot keep as it is until a copy of it
// exists: `fileIsUnreadable` (nothing in it can be used), `fileHasWrongParts` (well formed, but
// some parts are not what the game expects: the rest is used) and `fileIsNewer` (written by a
// newer version: what can be read is used) report it and try the copy; `mayReplace` (before every
// write) tries again while none exists and answers whether the file may now be replaced. Messages
// go to stderr, one line each, starting with `owner` and naming the file as `what` ("the saved
// progress").
class CorruptFileKeeper {
  public:
    CorruptFileKeeper(const char* owner, const char* what) : owner_(owner), what_(what) {}

    void fileIsUnreadable(const std::string& path, const std::string& reason);
    void fileHasWrongParts(const std::string& path, const std::string& parts);
    void fileIsNewer(const std::string& path, int version);
    [[nodiscard]] bool mayReplace(const std::string& path);
    void forget() { copyMissing_ = false; }

  private:
    // Copies the file aside; `trouble` and `outcome` complete the line that says so.
    void keepAside(const std::string& path, const char* suffix, const std::string& trouble,
                   const char* outcome);
    bool keepCopy(const std::string& path) const;

    const char* owner_;
    const char* what_;
    const char* suffix_ = nullptr;
    std::string trouble_;
    const char* outcome_ = "";
    bool copyMissing_ = false;
};

}  // namespace eng
