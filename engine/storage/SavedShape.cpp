/*
 * Compares the types found in a parsed map with the kinds expected there and gathers the paths
 * that differ. Both check overloads look a key up and hand the value to expect, which appends
 * mismatches to one shared list. Nothing here empties that list, so several checks on one object
 * add up to a single verdict and message.
 */
#include "engine/storage/SavedShape.h"

namespace eng {

namespace {

// Null fits every kind, so a null entry counts as left out, not as wrong. The match is one-way for
// numbers: an Integer may stand for a Flag, but a Boolean is not a Number.
bool hasKind(const Variant& value, SavedShape::Kind kind) {
    switch (value.getType()) {
        case Variant::Type::Null:
            return true;
        case Variant::Type::Integer:
            // A flag written as 0 or 1 reads as well.
            return kind == SavedShape::Kind::Number || kind == SavedShape::Kind::Flag;
        case Variant::Type::Float:
        case Variant::Type::Double:
            return kind == SavedShape::Kind::Number;
        case Variant::Type::Boolean:
            return kind == SavedShape::Kind::Flag;
        case Variant::Type::Vector:
            return kind == SavedShape::Kind::List;
        case Variant::Type::Map:
        case Variant::Type::IntMap:
            return kind == SavedShape::Kind::Dictionary;
        case Variant::Type::String:
            return kind == SavedShape::Kind::Text;
        default:
            return false;
    }
}

}  // namespace

std::string partPath(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "/" + key;
}

void SavedShape::check(const VariantMap& map, Expected expected, const std::string& path) {
    for (const auto& [key, kind] : expected)
        expect(valueForKey(map, key), kind, partPath(path, key));
}

void SavedShape::check(const VariantMap& map, const KeyKinds& expected, const std::string& path) {
    for (const auto& [key, kind] : expected)
        expect(valueForKey(map, key), kind, partPath(path, key));
}

bool SavedShape::expect(const Variant& value, Kind kind, const std::string& path) {
    if (hasKind(value, kind)) return true;
    wrong_.push_back(path);
    return false;
}

// With five wrong parts a to e this gives "a, b, c and 2 more"; with none it is empty.
std::string SavedShape::describe() const {
    constexpr std::size_t kNamed = 3;
    std::string text;
    for (std::size_t i = 0; i < wrong_.size() && i < kNamed; ++i)
        text += (i ? ", " : "") + wrong_[i];
    if (wrong_.size() > kNamed) text += " and " + std::to_string(wrong_.size() - kNamed) + " more";
    return text;
}

}  // namespace eng
