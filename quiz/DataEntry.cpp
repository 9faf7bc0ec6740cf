#include "quiz/DataEntry.h"

#include <climits>

namespace {

const std::string kEmpty;

bool isInteger(const eng::Variant& value) { return value.getType() == eng::Variant::Type::Integer; }

}  // namespace

DataEntry::DataEntry(const eng::VariantMap& record) {
    for (const auto& [key, value] : record) {
        if (key == "id" && isInteger(value)) {
            // An id outside the int range cannot be saved or looked up: treat it as no id.
            const long long id = value.asInt64();
            id_ = (id >= INT_MIN && id <= INT_MAX) ? static_cast<int>(id) : -1;
        } else {
            fields_[key] = value.asString();
        }
    }
}

const std::string& DataEntry::valueWithKey(const std::string& key) const {
    auto it = fields_.find(key);
    return it == fields_.end() ? kEmpty : it->second;
}
