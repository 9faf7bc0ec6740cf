/*
 * Checks how translations are registered, chosen and looked up, using small tables from the test
 * data folder and files written to the temporary directory. The order of calls matters: loadLocale
 * ties a file to a language code, setLocale then picks one of those codes, and localize answers
 * from the chosen table or hands the key back. The fixture listens on the stage's shared
 * dispatcher, so tests can also count how often a language change is announced. Later cases cover
 * odd files, the moment a file is read, and lookup through the search paths.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Stage.h"
#include "engine/storage/Files.h"
#include "services/Localization.h"
#include "tests/support/SavedFileLocations.h"

namespace {

// The trailing slash is needed because language codes and file names are appended directly.
const std::string kData = std::string(VEXILLA_TEST_DATA_DIR) + "/localization/";

// Each test runs on a new fixture, so it starts with no languages loaded and an event count of
// zero.
class LocalizationTest : public testing::Test {
  protected:
    void SetUp() override {
        // The callback captures this, while the dispatcher belongs to the Stage singleton and
        // outlives the fixture. The handle is kept so that TearDown can unregister the callback
        // before the fixture is destroyed.
        listener = eng::Stage::instance().getEventDispatcher()->addCustomEventListener(
            Localization::kLanguageChangedEvent, [this](eng::EventCustom*) { ++events; });
    }
    void TearDown() override {
        eng::Stage::instance().getEventDispatcher()->removeEventListener(listener);
    }

    // The base file goes in before the variant because later entries replace earlier ones;
    // swapped, the base text would win for keys found in both. Either file may be absent, which
    // some tests rely on.
    void loadTestLanguage(const std::string& code) {
        localization.loadLocale(code, kData + code + ".strings");
        localization.loadLocale(code, kData + code + "-var.strings");
    }

    Localization localization;
    eng::EventListenerCustom* listener = nullptr;
    int events = 0;
};

TEST_F(LocalizationTest, BeforeAnyLocaleKeysTranslateToThemselves) {
    loadTestLanguage("xx");
    EXPECT_EQ(localization.localize(std::string("Settings")), "Settings");
    const std::string key = "Settings";
    // Comparing addresses proves that the argument itself comes back, not an equal copy. This
    // needs a named key that outlives the call; a result obtained from a temporary key must be
    // used within the same expression.
    EXPECT_EQ(&localization.localize(key), &key);
    EXPECT_FALSE(localization.isLocalized("Settings"));
    EXPECT_EQ(localization.getCurrentLanguage(), "");
}

// Covers a key found in one file, a key found in both, where the variant text wins, and a key
// found in neither, which comes back unchanged.
TEST_F(LocalizationTest, VariantFileReplacesAndAddsToTheBase) {
    loadTestLanguage("xx");
    ASSERT_TRUE(localization.setLocale("xx"));
    EXPECT_EQ(localization.localize(std::string("Settings")), "Réglages");
    EXPECT_EQ(localization.localize(std::string("Best %d")), "Record %d");
    EXPECT_EQ(localization.localize(std::string("Shared")), "from the variant file");
    EXPECT_EQ(localization.localize(std::string("France")), "France (variant)");
    EXPECT_TRUE(localization.isLocalized("France"));
    EXPECT_FALSE(localization.isLocalized("Missing"));
    EXPECT_EQ(localization.localize(std::string("Missing")), "Missing");
}

TEST_F(LocalizationTest, LookupsReturnTheStoredTextWithoutCopying) {
    loadTestLanguage("xx");
    ASSERT_TRUE(localization.setLocale("xx"));
    const std::string key = "Settings";
    const std::string& first = localization.localize(key);
    EXPECT_EQ(&first, &localization.localize(key));
    // The returned reference points into the language's own table, so it is tied to the lifetime
    // of that table entry.
    EXPECT_EQ(&first, &localization.tableForLanguage("xx")->at("Settings"));
    const std::string missing = "Missing";
    EXPECT_EQ(&localization.localize(missing), &missing);
}

TEST_F(LocalizationTest, EitherFileAloneDefinesTheLanguage) {
    loadTestLanguage("yy");  // no variant file
    loadTestLanguage("vv");  // no base file
    loadTestLanguage("zz");  // neither
    EXPECT_TRUE(localization.containsLanguageCode("yy"));
    EXPECT_TRUE(localization.containsLanguageCode("vv"));
    EXPECT_FALSE(localization.containsLanguageCode("zz"));
    // Languages are listed in the order they were loaded, and a code for which no file was found
    // is left out.
    EXPECT_EQ(localization.getLanguages(), (std::vector<std::string>{"yy", "vv"}));
    ASSERT_TRUE(localization.setLocale("vv"));
    EXPECT_EQ(localization.localize(std::string("Only")), "variant entries");
    EXPECT_EQ(localization.tableForLanguage("vv")->size(), 1u);
}

TEST_F(LocalizationTest, TheFirstLanguageLoadedIsTheDefault) {
    EXPECT_EQ(localization.getDefaultLanguage(), "");
    loadTestLanguage("yy");
    loadTestLanguage("xx");
    // Loading a known code again neither lists it twice nor moves the default: yy, xx, yy gives
    // two languages with yy still first.
    loadTestLanguage("yy");
    EXPECT_EQ(localization.getDefaultLanguage(), "yy");
    EXPECT_EQ(localization.getLanguages().size(), 2u);
}

TEST_F(LocalizationTest, TheEventIsSentOnlyOnAChange) {
    loadTestLanguage("xx");
    loadTestLanguage("yy");
    EXPECT_TRUE(localization.setLocale("xx"));
    EXPECT_EQ(events, 1);
    // Choosing the current language again still returns true, but the count stays at 1.
    EXPECT_TRUE(localization.setLocale("xx"));
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(localization.setLocale("yy"));
    EXPECT_EQ(events, 2);
    EXPECT_EQ(localization.localize(std::string("Settings")), "Settings in yy");
}

TEST_F(LocalizationTest, AnUnknownLocaleChangesNothing) {
    loadTestLanguage("xx");
    EXPECT_FALSE(localization.setLocale("zz"));
    EXPECT_EQ(localization.getCurrentLanguage(), "");
    ASSERT_TRUE(localization.setLocale("xx"));
    // Codes are matched with case, so "XX" does not select "xx". A refused code leaves the current
    // language and its texts in place and sends no event, so the count remains 1 from the one
    // successful switch.
    EXPECT_FALSE(localization.setLocale("XX"));
    EXPECT_FALSE(localization.setLocale(""));
    EXPECT_EQ(localization.getCurrentLanguage(), "xx");
    EXPECT_EQ(localization.localize(std::string("Settings")), "Réglages");
    EXPECT_EQ(events, 1);
}

// The first file combines a byte-order mark, CR LF line ends and a last line without a line feed;
// each must still yield its entry. In the second, a readable entry must survive the unreadable
// content.
TEST_F(LocalizationTest, OddFilesLoadWhatTheyCan) {
    localization.loadLocale("qq", kData + "quirks.strings");
    localization.loadLocale("gg", kData + "garbage.strings");
    ASSERT_TRUE(localization.setLocale("qq"));
    EXPECT_EQ(localization.localize(std::string("Settings")), "BOM");
    EXPECT_EQ(localization.localize(std::string("Next")), "CR LF");
    EXPECT_EQ(localization.localize(std::string("Last")), "no final newline");
    ASSERT_TRUE(localization.setLocale("gg"));
    EXPECT_EQ(localization.localize(std::string("Survivor")), "kept");
}

TEST_F(LocalizationTest, AProblemTableIsReportedWithItsFileAndLine) {
    // The process id in the name keeps test runs that go on at the same time from sharing a file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("vexilla-utf16-" + std::to_string(::getpid()) + ".strings");
    // The explicit length of 8 is needed because the text holds NUL bytes, at which a plain C
    // string would end. The temporary stream closes at the end of the statement, so the bytes are
    // in the file before it is loaded.
    std::ofstream(path, std::ios::binary) << std::string("\xFF\xFE\"\0k\0\"\0", 8);
    testing::internal::CaptureStderr();
    localization.loadLocale("u16", path.string());
    // The pointer is not null even though the table cannot be read as entries: the file exists, so
    // the language does too. Capturing has to last past this call, since it triggers the read that
    // prints the message.
    EXPECT_NE(localization.tableForLanguage("u16"), nullptr);  // read when first needed
    const std::string messages = testing::internal::GetCapturedStderr();
    std::filesystem::remove(path);
    EXPECT_NE(messages.find(path.string() + ":1: the table is UTF-16"), std::string::npos)
        << messages;
}

// A start registers every language but reads only the one it uses: a language's files are read
// when it is first needed, and a file added to the current language is read at once.
TEST_F(LocalizationTest, ALanguagesFilesAreReadOnlyWhenItIsNeeded) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("vexilla-lazy-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // Writes or overwrites a file in the folder and returns its full path. The stream is closed
    // before the return, so the content can be read straight away.
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder / name) << text;
        return (folder / name).string();
    };
    localization.loadLocale("aa", write("aa.strings", "\"Settings\" = \"A\";\n"));
    localization.loadLocale("bb", write("bb.strings", "\"Settings\" = \"B\";\n"));
    ASSERT_TRUE(localization.setLocale("aa"));
    // "aa" is current by now, so this file is read during the call. Removing it below proves that,
    // as "A2" can then come only from memory.
    localization.loadLocale("aa", write("aa-var.strings", "\"Next\" = \"A2\";\n"));
    // Rewriting the file after it was registered, but before "bb" is chosen, shows when it is
    // read: an early read would still give "B".
    write("bb.strings", "\"Settings\" = \"B, as it is when first needed\";\n");
    std::filesystem::remove(folder / "aa-var.strings");
    EXPECT_EQ(localization.localize(std::string("Settings")), "A");
    EXPECT_EQ(localization.localize(std::string("Next")), "A2") << "read when it was added";
    EXPECT_EQ(localization.getLanguages(), (std::vector<std::string>{"aa", "bb"}));
    ASSERT_TRUE(localization.setLocale("bb"));
    EXPECT_EQ(localization.localize(std::string("Settings")), "B, as it is when first needed");
    std::filesystem::remove_all(folder);
}

TEST_F(LocalizationTest, FilesAreFoundThroughTheSearchPaths) {
    {
        const SavedFileLocations saved;
        eng::Files& files = eng::Files::instance();
        files.setResourceRoot(VEXILLA_TEST_DATA_DIR);
        // The first folder does not exist, so the lookup has to go on to the second entry, which
        // stands for the resource root itself.
        files.setSearchPaths({"missing-folder", "."});
        localization.loadLocale("xx", "localization/xx.strings");
    }
    EXPECT_TRUE(localization.containsLanguageCode("xx"));
}

}  // namespace
