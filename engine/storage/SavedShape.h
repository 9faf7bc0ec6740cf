#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Variant.h"

namespace eng {

// Checks that the parts of a saved file have the types the game reads there, so that a file that
// is well formed but not what the game expects is noticed (and kept aside) instead of being
// rewritten silently. Absent parts are fine: they take their defaults.
class SavedShape {
  public:
    enum class Kind { Number, Flag, List, Dictionary, Text };
    using Expected = std::initializer_list<std::pair<const char*, Kind>>;
    // A list of keys and their kinds kept for later checks (the settings' keys).
    using KeyKinds = std::vector<std::pair<std::string, Kind>>;

    // Notes "PATH/KEY" for each key of `expected` that `map` holds with another type.
    void check(const VariantMap& map, Expected expected, const std::string& path = "");
    void check(const VariantMap& map, const KeyKinds& expected, const std::string& path = "");
    // Notes `path` unless `value` is absent or of `kind`; answers whether it is of `kind`.
    bool expect(const Variant& value, Kind kind, const std::string& path);

    [[nodiscard]] bool isWrong() const { return !wrong_.empty(); }
    // The paths noted, in the order they were checked.
    [[nodiscard]] const std::vector<std::string>& wrongParts() const { return wrong_; }
    // The wrong parts for a message: the first few and how many more.
    [[nodiscard]] std::string describe() const;

  private:
    std::vector<std::string> wrong_;
};

// PATH/KEY, or KEY at the top.
[[nodiscard]] std::string partPath(const std::string& path, const std::string& key);

}  // namespace eng
