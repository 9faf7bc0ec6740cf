/*
 * Builds a lookup from a flag's id to its neighbours out of a property list. Each load empties the
 * table first, then keeps only rows with a valid key and at least one usable neighbour. Neighbours
 * stay in file order, with no sorting here, so nearest first depends on the file.
 */
#include "quiz/LookalikeTable.h"

#include <cstdio>

#include "engine/storage/Files.h"

namespace {

// The whole text as a positive id, or -1.
int idFromKey(const std::string& key) {
    // Nine digits at most keep the sum below within a 32-bit int.
    if (key.empty() || key.size() > 9) return -1;
    int id = 0;
    for (char c : key) {
        if (c < '0' || c > '9') return -1;
        id = id * 10 + (c - '0');
    }
    return id > 0 ? id : -1;
}

}  // namespace

bool LookalikeTable::load(const std::string& file) {
    table_.clear();
    const eng::Files& files = eng::Files::instance();
    if (!files.isFileExist(file)) {
        std::fprintf(stderr, "LookalikeTable: %s not found; wrong answers are drawn at random\n",
                     file.c_str());
        return false;
    }
    loadFromMap(files.readVariantMap(file));
    // Emptiness is the test for failure, covering both an unreadable file and one with no usable
    // rows.
    if (table_.empty()) {
        std::fprintf(stderr, "LookalikeTable: %s holds no look-alikes\n", file.c_str());
        return false;
    }
    return true;
}

void LookalikeTable::loadFromMap(const eng::VariantMap& map) {
    table_.clear();
    for (const auto& [key, value] : map) {
        const int id = idFromKey(key);
        if (id < 0) continue;
        std::vector<Neighbour> near;
        for (const eng::Variant& item : value.asVariantVector()) {
            const eng::VariantMap& fields = item.asVariantMap();
            const eng::Variant& other = eng::valueForKey(fields, "id");
            if (other.getType() != eng::Variant::Type::Integer || other.asInt() <= 0 ||
                other.asInt() == id) {
                continue;
            }
            near.push_back({other.asInt(), eng::valueForKey(fields, "distance").asDouble()});
        }
        if (!near.empty()) table_[id] = std::move(near);
    }
}

const std::vector<LookalikeTable::Neighbour>& LookalikeTable::lookalikesOf(int id) const {
    static const std::vector<Neighbour> none;
    const auto found = table_.find(id);
    // The reference points into the table, so it must not be kept across another load.
    return found == table_.end() ? none : found->second;
}
