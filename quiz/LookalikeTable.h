#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Variant.h"

// The flags that look most like each flag, as the content pipeline measured them on the flag
// pictures (colours place by place, proportions, mirror images): for every country id, the
// nearest others, nearest first. The review path draws its wrong answers from them.
class LookalikeTable {
  public:
    struct Neighbour {
        int id;
        // 0 for identical pictures; about 10 for flags a player easily mixes up.
        double distance;
    };

    static constexpr const char* kFileName = "data/lookalikes.plist";

    // Reads the table from the search paths; false (and an empty table) when it is missing or
    // unreadable, and the review path then draws at random.
    bool load(const std::string& file = kFileName);
    // From the property list's map: country id (as text) to an array of {"id", "distance"}.
    // Entries that name no valid id, or the flag itself, are skipped.
    void loadFromMap(const eng::VariantMap& map);

    // The flags that look like `id`, nearest first; empty when unknown.
    [[nodiscard]] const std::vector<Neighbour>& lookalikesOf(int id) const;
    [[nodiscard]] std::size_t size() const { return table_.size(); }

  private:
    std::unordered_map<int, std::vector<Neighbour>> table_;
};
