#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "services/JsonReader.h"

// The dictionary of a JSON file of the quiz tests' data folder; empty (with a failure) when it
// cannot be read.
inline eng::VariantMap loadJsonTestData(const std::string& name) {
    std::ifstream in(std::string(VEXILLA_TEST_DATA_DIR) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    JsonReader::Result result = JsonReader::parse(text.str());
    if (!result.value) ADD_FAILURE() << name << ": " << result.error;
    return result.value ? result.value->asVariantMap() : eng::VariantMap{};
}
