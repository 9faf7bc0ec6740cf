/*
 * Converts between lists of entry pointers and the id arrays that saved dictionaries hold, and
 * reads single values from such dictionaries with a fallback. The scalar readers ask isAbsentValue
 * before they convert, so null and containers yield the fallback. Saving keeps only ids; loading
 * needs a database to turn them back into pointers.
 */
#include "quiz/DataEntryLists.h"

#include "quiz/DataEntry.h"
#include "quiz/QuizDatabase.h"

bool isAbsentValue(const eng::Variant& value) {
    switch (value.getType()) {
        case eng::Variant::Type::Null:
        case eng::Variant::Type::Vector:
        case eng::Variant::Type::Map:
        case eng::Variant::Type::IntMap:
            return true;
        default:
            return false;
    }
}

std::vector<DataEntry*> loadDataEntries(const QuizDatabase* database, const eng::Variant& value) {
    if (!database || value.getType() != eng::Variant::Type::Vector) return {};
    std::vector<int> ids;
    const eng::VariantVector& elements = value.asVariantVector();
    ids.reserve(elements.size());
    for (const eng::Variant& element : elements) {
        // An unusable element still takes its place as −1, so [5, null, 8] reaches the database as
        // 5, −1, 8.
        ids.push_back(isAbsentValue(element) ? -1 : element.asInt());
    }
    return database->getDataEntriesOrderedByIds(ids);
}

std::vector<int> vectorOfDataEntriesToVectorOfIds(const std::vector<DataEntry*>& entries) {
    std::vector<int> ids;
    ids.reserve(entries.size());
    for (const DataEntry* entry : entries) {
        // Null pointers are dropped too, so positions need not match the input: ids 3, −1, 0 give
        // 3, 0.
        if (entry && entry->getId() >= 0) ids.push_back(entry->getId());
    }
    return ids;
}

eng::VariantVector idsToVariantVector(const std::vector<DataEntry*>& entries) {
    eng::VariantVector result;
    for (int id : vectorOfDataEntriesToVectorOfIds(entries)) result.emplace_back(id);
    return result;
}

int getIntFromValueMap(const eng::VariantMap& map, const std::string& key, int defaultValue) {
    const eng::Variant& value = eng::valueForKey(map, key);
    // The default replaces only an absent value: a stored 0 comes back as 0 even when the default
    // is 5.
    return isAbsentValue(value) ? defaultValue : value.asInt();
}

std::string getStringFromValueMap(const eng::VariantMap& map, const std::string& key,
                                  const std::string& defaultValue) {
    const eng::Variant& value = eng::valueForKey(map, key);
    return isAbsentValue(value) ? defaultValue : value.asString();
}

bool getBoolFromValueMap(const eng::VariantMap& map, const std::string& key) {
    const eng::Variant& value = eng::valueForKey(map, key);
    return isAbsentValue(value) ? false : value.asBool();
}
