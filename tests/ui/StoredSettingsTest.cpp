#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/storage/CorruptCopy.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "quiz/Player.h"
#include "services/PlatformHelper.h"
#include "tests/support/SavedFileLocations.h"
#include "tests/support/TempFolder.h"
#include "ui/Settings.h"

namespace {

namespace fs = std::filesystem;

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + body +
           "\n</dict>\n</plist>\n";
}

// The settings file as the game reads it at start-up: a value of another kind under one of the
// game's keys is noticed, the file is copied aside before anything rewrites it, one line says
// so, and the other values are used.
class StoredSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_FALSE(temp_.path().empty()); }
    void TearDown() override { locations_.reset(); }
    static eng::KeyValueStore& store() { return eng::KeyValueStore::instance(); }
    void writeFile(const std::string& text) const {
        std::ofstream(path_, std::ios::binary) << text;
    }
    [[nodiscard]] std::string readFile(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Starts on the file as it is now: the store reads it and the settings load from it. What
    // was said on stderr.
    std::string start(Settings& settings) {
        testing::internal::CaptureStderr();
        store().setFilePath(path_);
        settings.load();
        return testing::internal::GetCapturedStderr();
    }

    const TempFolder temp_;
    const std::string path_{temp_.file("settings.plist")};
    std::optional<SavedFileLocations> locations_{std::in_place};
};

TEST_F(StoredSettingsTest, AValueOfAnotherKindIsKeptAsideAndTheRestIsUsed) {
    struct Case {
        const char* what;
        std::string body;
        const char* said;  // the parts named, or "" for a file the game can use as it is
        std::function<void(const Settings&)> used;
    };
    const Case cases[] = {
        {"the language as a number",
         "<key>language</key><integer>7</integer><key>language-changed</key><true/>"
         "<key>sound</key><integer>0</integer>",
         "(language)",
         [](const Settings& s) {
             EXPECT_EQ(s.language, PlatformHelper::getCurrentLanguageCode());
             EXPECT_EQ(s.sound->getValue(), 0);
         }},
        {"the sound as text",
         "<key>language</key><string>de</string><key>language-changed</key><true/>"
         "<key>sound</key><string>off</string>",
         "(sound)",
         [](const Settings& s) {
             EXPECT_EQ(s.language, "de");
             EXPECT_EQ(s.sound->getValue(), 1) << "the default";
         }},
        {"two settings and a counter of other kinds",
         "<key>colours</key><array/><key>reduced-motion</key><dict/>"
         "<key>global-counter</key><string>x</string><key>sound</key><integer>0</integer>",
         "(colours, reduced-motion, global-counter)",
         [](const Settings& s) {
             EXPECT_EQ(s.colours, ColourScheme::Normal);
             EXPECT_FALSE(s.reducedMotion);
             EXPECT_EQ(s.sound->getValue(), 0);
             EXPECT_FALSE(store().hasKey(Player::kGlobalCounterKey)) << "reads as its default";
         }},
        {"every kind the game writes, a flag as 0 or 1",
         "<key>language</key><string>fr</string><key>language-changed</key><integer>1</integer>"
         "<key>sound</key><integer>0</integer><key>colours</key><integer>1</integer>"
         "<key>reduced-motion</key><true/><key>interstitial-counter</key><integer>20</integer>",
         "",
         [](const Settings& s) {
             EXPECT_EQ(s.language, "fr");
             EXPECT_EQ(s.sound->getValue(), 0);
             EXPECT_NE(s.colours, ColourScheme::Normal);
             EXPECT_TRUE(s.reducedMotion);
         }},
    };
    const std::string copy = path_ + eng::corruptCopySuffix();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(copy);
        // A key of a later version, of any kind, survives whatever happens to the others.
        const std::string content = plist(c.body + "<key>from-later</key><array/>");
        writeFile(content);
        Settings settings;
        const std::string said = start(settings);
        c.used(settings);
        if (*c.said == '\0') {
            EXPECT_EQ(said, "");
            EXPECT_FALSE(fs::exists(copy));
        } else {
            EXPECT_EQ(readFile(copy), content) << "copied before anything was written";
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
            EXPECT_NE(said.find("kept as"), std::string::npos) << said;
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        }
        settings.save();
        ASSERT_TRUE(store().flush());
        EXPECT_EQ(readFile(copy), *c.said ? content : "");
        // The next start finds a file of the game's own: silent, nothing more kept aside, the
        // same settings, the unknown key still there.
        Settings next;
        EXPECT_EQ(start(next), "");
        c.used(next);
        EXPECT_TRUE(store().hasKey("from-later"));
        EXPECT_FALSE(fs::exists(copy + "-2"));
    }
}

// Every key the settings write, and the player's counters, is in the list once: a setting
// added to `save` and not to the list would go unchecked.
TEST_F(StoredSettingsTest, TheKeyListHoldsEveryKeyTheGameWrites) {
    writeFile(plist(""));
    Settings settings;
    EXPECT_EQ(start(settings), "");
    settings.save();
    ASSERT_TRUE(store().flush());
    std::string reason;
    const eng::VariantMap written = eng::Files::readPlistAt(path_, reason).asVariantMap();
    ASSERT_FALSE(written.empty()) << reason;
    std::vector<std::string> keys{Player::kGlobalCounterKey, Player::kInterstitialCounterKey};
    for (const auto& [key, value] : written) keys.push_back(key);
    const eng::SavedShape::KeyKinds& kinds = Settings::storedKeyKinds();
    for (const std::string& key : keys) {
        EXPECT_EQ(std::count_if(kinds.begin(), kinds.end(),
                                [&](const auto& entry) { return entry.first == key; }),
                  1)
            << key;
    }
}

}  // namespace
