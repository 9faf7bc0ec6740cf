#pragma once

#include <optional>
#include <string>

namespace eng {

// Keeps a file that could not be read (the player's progress, the settings) before the program
// replaces it: the bytes are copied next to it as NAME.corrupt, or NAME.corrupt-2 up to
// NAME.corrupt-<kMaxCorruptCopies> when earlier copies are in the way, so that no copy ever
// replaces another. A copy that already holds the same bytes is reused.
inline constexpr int kMaxCorruptCopies = 10;

// The path of the copy, or nullopt with the reason in `error` when none could be made.
[[nodiscard]] std::optional<std::string> keepCorruptCopy(const std::string& path,
                                                         std::string& error);

// The suffix of the first copy (".corrupt").
[[nodiscard]] const char* corruptCopySuffix();

// Holds back the replacement of one file that could not be read until a copy of it exists:
// `fileIsUnreadable` reports it and tries the copy; `mayReplace` (before every write) tries again
// while none exists and answers whether the file may now be replaced. Messages go to stderr,
// starting with `owner` and naming the file as `what` ("the saved progress").
class CorruptFileKeeper {
  public:
    CorruptFileKeeper(const char* owner, const char* what) : owner_(owner), what_(what) {}

    void fileIsUnreadable(const std::string& path, const std::string& reason);
    [[nodiscard]] bool mayReplace(const std::string& path);
    void forget() { copyMissing_ = false; }

  private:
    bool keepCopy(const std::string& path) const;

    const char* owner_;
    const char* what_;
    bool copyMissing_ = false;
};

}  // namespace eng
