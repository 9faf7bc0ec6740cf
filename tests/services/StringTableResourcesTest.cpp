// Loads the string tables shipped in resources/ as the game does at start-up and checks that
// every language translates every key with the same placeholders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/Files.h"
#include "services/Localization.h"
#include "tests/support/SavedFileLocations.h"
#include "ui/ScreenInfo.h"
#include "ui/Settings.h"

namespace {

// The printf conversions of a text in order ("%d", "%s", "%%"...).
std::vector<std::string> placeholders(const std::string& text) {
    std::vector<std::string> found;
    // Steps two characters past each find, so "%%" counts once and its second sign does not start
    // another match. In "5%% of %d" the first match is at 1, the search goes on from 3, and the
    // result is "%%", "%d". A lone '%' at the very end is ignored.
    for (std::size_t i = text.find('%'); i != std::string::npos && i + 1 < text.size();
         i = text.find('%', i + 2)) {
        found.push_back(text.substr(i, 2));
    }
    return found;
}

class StringTableResourcesTest : public testing::Test {
  protected:
    void SetUp() override {
        eng::Files& files = eng::Files::instance();
        files.setResourceRoot(VEXILLA_RESOURCE_DIR);
        files.setSearchPaths(searchPathsForResourceClass(0));
        // Skipping in SetUp also keeps the test body from running, so a checkout without tables
        // reports skipped tests instead of failures.
        if (!files.isFileExist("localization/en.strings")) {
            GTEST_SKIP() << "resources/ holds no string tables yet (localization/en.strings)";
        }
        for (const std::string& code : Settings::languageCodes()) {
            for (const char* suffix : {".strings", "-var.strings"}) {
                const std::string name = "localization/" + code + suffix;
                // Checked here because a language loads from either of its files alone; a lost
                // variant file would otherwise pass unnoticed.
                EXPECT_TRUE(files.isFileExist(name)) << name << " is missing";
            }
            // The base must come before the variant so that the variant's entries win. The loop
            // follows the order of languageCodes, which also decides the default language.
            localization.loadLocale(code, "localization/" + code + ".strings");
            localization.loadLocale(code, "localization/" + code + "-var.strings");
        }
    }
    // As a member it is constructed before SetUp changes the resource root and search paths, and
    // destroyed after the test body has ended.
    SavedFileLocations savedFiles;
    Localization localization;
};

TEST_F(StringTableResourcesTest, EveryLanguageLoadsWithEnglishFirst) {
    // Compares order as well as content; the first code loaded becomes the default, so "en" has to
    // lead the list.
    EXPECT_EQ(localization.getLanguages(), Settings::languageCodes());
    EXPECT_EQ(localization.getDefaultLanguage(), "en");
    for (const std::string& code : Settings::languageCodes()) {
        ASSERT_NE(localization.tableForLanguage(code), nullptr) << code;
        // The lower bound catches a table that exists but was mostly unreadable, which a null
        // check alone would let through.
        EXPECT_GT(localization.tableForLanguage(code)->size(), 100u) << code;
    }
}

TEST_F(StringTableResourcesTest, EveryLanguageHasEveryKeyWithItsPlaceholders) {
    const StringTable* english = localization.tableForLanguage("en");
    ASSERT_NE(english, nullptr);
    for (const std::string& code : Settings::languageCodes()) {
        const StringTable* table = localization.tableForLanguage(code);
        ASSERT_NE(table, nullptr) << code;
        // Problems are collected for the whole language, so one failure reports how many keys are
        // missing instead of stopping at the first.
        std::vector<std::string> missing, mismatched;
        for (const auto& [key, text] : *english) {
            auto found = table->find(key);
            if (found == table->end()) {
                missing.push_back(key);
            } else if (placeholders(found->second) != placeholders(text)) {
                // Order counts, since printf takes its arguments by position: "%s: %d" does not
                // match "%d of %s" although both hold the same two conversions.
                mismatched.push_back(key + " → " + found->second);
            }
        }
        // The reverse pass finds keys that English lacks, such as a misspelt one. They join the
        // same list with a prefix that tells them apart.
        for (const auto& [key, text] : *table) {
            if (!english->contains(key)) missing.push_back("(not in English) " + key);
        }
        // front() is reached only when the check fails, and then the list has at least one
        // element.
        EXPECT_TRUE(missing.empty())
            << code << ": " << missing.size() << " keys missing, first " << missing.front();
        EXPECT_TRUE(mismatched.empty())
            << code << ": placeholders differ in " << mismatched.front();
    }
}

TEST_F(StringTableResourcesTest, TheInterfaceKeysOfTheScreensAreTranslated) {
    for (const std::string& code : Settings::languageCodes()) {
        // isLocalized answers for the current language, so each language has to be selected before
        // its keys are checked.
        ASSERT_TRUE(localization.setLocale(code));
        for (const char* key : {"Settings", "Best %d", "%d XP to open", "Reset Progress",
                                "Continue", "Try Again", "Main Menu", "game-name", "letters"}) {
            EXPECT_TRUE(localization.isLocalized(key)) << code << ": " << key;
        }
    }
}

}  // namespace
