#pragma once

#include <string>
#include <vector>

#include "engine/core/Variant.h"

class DataEntry;
class QuizDatabase;

// How saved dictionaries hold entries and plain values: lists of entries are always vectors of
// entry ids, and every loader reads values leniently (a wrong kind counts as absent).

// The entries of a saved list of ids, in its order. Elements that are null or containers count
// as −1 and are skipped, text is read as a number ("12" → 12); anything but an array gives none.
std::vector<DataEntry*> loadDataEntries(const QuizDatabase* database, const eng::Variant& value);

// The ids of the entries, in order, leaving out negative ids (those entries cannot be saved).
std::vector<int> vectorOfDataEntriesToVectorOfIds(const std::vector<DataEntry*>& entries);
// The same list as a saved array value.
eng::VariantVector idsToVariantVector(const std::vector<DataEntry*>& entries);

// True for null and containers: the values that loaders treat as absent.
bool isAbsentValue(const eng::Variant& value);

// The value under `key` as an integer or text, or the default when it is absent, null or a
// container.
int getIntFromValueMap(const eng::VariantMap& map, const std::string& key, int defaultValue);
std::string getStringFromValueMap(const eng::VariantMap& map, const std::string& key,
                                  const std::string& defaultValue);
// A boolean read the same way: false when absent, null or a container.
bool getBoolFromValueMap(const eng::VariantMap& map, const std::string& key);
