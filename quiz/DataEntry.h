#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/Variant.h"

// One country record of a continent database: an integer id and named text fields ("name",
// "picture", "letters", "wiki", ...). Entries are owned by their database; everyone else holds
// plain pointers, valid for the whole run.
class DataEntry {
  public:
    // Builds the entry from one record: an integer "id" becomes the id, every other key (and an
    // "id" of another kind) is kept as text.
    explicit DataEntry(const eng::VariantMap& record);

    // −1 when the record had no integer "id".
    [[nodiscard]] int getId() const { return id_; }

    // The field's text, or a shared empty text when the entry lacks it: callers treat an absent
    // and an empty field alike.
    [[nodiscard]] const std::string& valueWithKey(const std::string& key) const;

    [[nodiscard]] const std::unordered_map<std::string, std::string>& getFields() const {
        return fields_;
    }

  private:
    int id_ = -1;
    std::unordered_map<std::string, std::string> fields_;
};
