/*
 * Drives the settings object through loading, saving, choosing a language, switching the sound and
 * full setup, then checks both its fields and the process-wide objects it changes: the key-value
 * store, localization, stage, file search paths and sound engine. Inputs come from the recording
 * host, the store or the stage's frame size, and have to be in place before load or setup runs,
 * because those calls read them. The fixture renews the sound engine and redirects the store for
 * each test, but does not touch the stage, so tests that size it reset it themselves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/scene/Stage.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "services/Localization.h"
#include "services/SoundEngine.h"
#include "tests/app/support/TestEnvironment.h"
#include "tests/services/support/RecordingAudioPlayer.h"
#include "tests/services/support/RecordingHostBridge.h"
#include "ui/Settings.h"

namespace {

// The stored settings, the device language and the sound switch; every test starts with an
// empty store and a recording host and audio player.
class SettingsStartupTest : public testing::Test {
  protected:
    void SetUp() override {
        SoundEngine::resetInstance(std::make_unique<RecordingAudioPlayer>(audioLog));
        Localization* localization = Localization::getInstance();
        for (const char* code : {"en", "pt", "nb", "sr-latn", "de"}) {
            localization->loadLocale(
                code, std::string(VEXILLA_TEST_DATA_DIR) + "/localization/" + code + ".strings");
        }
    }
    // Runs before the fixture's members are destroyed, so the engine goes while the log and the
    // host still exist.
    void TearDown() override { SoundEngine::destroyInstance(); }

    // Members are built in declaration order, so the store is already redirected, and the host
    // replaced, when the settings object is constructed.
    ScopedStorage storage;
    ScopedRecordingHostBridge host;
    std::shared_ptr<RecordingAudioPlayer::Log> audioLog =
        std::make_shared<RecordingAudioPlayer::Log>();
    Settings settings;
};

TEST_F(SettingsStartupTest, AFirstLaunchTakesTheDeviceLanguageAndSoundOn) {
    host->languageCode = "de-AT";
    settings.load();
    // Loading keeps the region: "de-AT" is not cut to "de" here, whereas setLanguage shortens a
    // code to one that has a table.
    EXPECT_EQ(settings.language, "de-AT");
    EXPECT_FALSE(settings.languageChanged);
    EXPECT_EQ(settings.sound->getValue(), 1);
}

struct StoredCase {
    const char* name;
    const char* storedLanguage;
    bool languageChanged;
    const char* expectedLanguage;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failure messages.
void PrintTo(const StoredCase& c, std::ostream* out) { *out << c.name; }

class StoredLanguageTest : public SettingsStartupTest,
                           public testing::WithParamInterface<StoredCase> {};

// The device always says "de" and the stored choice is "fr", so the resulting language shows which
// source won.
TEST_P(StoredLanguageTest, TheDeviceWinsUntilThePlayerChooses) {
    host->languageCode = "de";
    auto& store = eng::KeyValueStore::instance();
    store.setStringForKey("language", GetParam().storedLanguage);
    store.setBoolForKey("language-changed", GetParam().languageChanged);
    // The opposite of the first-launch value 1, so a load that ignored the stored switch would
    // fail.
    store.setIntegerForKey("sound", 0);
    settings.load();
    EXPECT_EQ(settings.language, GetParam().expectedLanguage);
    EXPECT_EQ(settings.languageChanged, GetParam().languageChanged);
    EXPECT_EQ(settings.sound->getValue(), 0);
}

INSTANTIATE_TEST_SUITE_P(Stored, StoredLanguageTest,
                         testing::Values(StoredCase{"not chosen", "fr", false, "de"},
                                         StoredCase{"chosen", "fr", true, "fr"},
                                         StoredCase{"chosen but empty", "", true, "de"}));

TEST_F(SettingsStartupTest, SaveWritesTheThreeSettingsWithoutFlushing) {
    settings.language = "pt";
    settings.languageChanged = true;
    settings.sound->setValue(0);
    settings.save();
    const auto& store = eng::KeyValueStore::instance();
    EXPECT_EQ(store.getStringForKey("language"), "pt");
    EXPECT_TRUE(store.getBoolForKey("language-changed"));
    // The fallback is 1, so reading 0 proves that the key was really written.
    EXPECT_EQ(store.getIntegerForKey("sound", 1), 0);
    EXPECT_FALSE(std::filesystem::exists(storage.storePath()));

    // Saving left no file on disk, so the flush has to come before the second settings object
    // loads from that path.
    eng::KeyValueStore::instance().flush();
    Settings reloaded;
    eng::KeyValueStore::instance().setFilePath(storage.storePath());
    reloaded.load();
    EXPECT_EQ(reloaded.language, "pt");
    EXPECT_TRUE(reloaded.languageChanged);
    EXPECT_EQ(reloaded.sound->getValue(), 0);
}

struct LanguageCase {
    const char* requested;
    const char* expected;
};

// The quotes keep an empty code visible in the output.
void PrintTo(const LanguageCase& c, std::ostream* out) { *out << "'" << c.requested << "'"; }

// Tables exist for en, pt, nb, sr-latn and de, and for every shipped language once a launch
// test in this process has loaded them: the codes that must fall back use none of those.
const LanguageCase kLanguageCases[] = {
    {"pt", "pt"},    {"PT-br", "pt"}, {"pt-BR", "pt"}, {"pt--br", "pt"},
    {"no", "nb"},    {"no-NO", "nb"}, {"NB", "nb"},    {"sr-Latn-RS", "sr-latn"},
    {"sr-RS", "en"}, {"xx", "en"},    {"xx-de", "en"}, {"", "en"},
    {"-", "en"},     {"DE", "de"},    {"de_DE", "en"},
};

class SetLanguageTest : public SettingsStartupTest,
                        public testing::WithParamInterface<LanguageCase> {};

// Matching ignores case and drops parts at "-" from the end: "sr-Latn-RS" has no table, "sr-latn"
// has one. "sr-RS" shrinks to "sr", finds nothing and gives "en". An underscore does not separate,
// so "de_DE" also gives "en", and "no" is mapped to "nb".
TEST_P(SetLanguageTest, PicksTheLongestExistingPrefixOrEnglish) {
    settings.setLanguage(GetParam().requested, false);
    EXPECT_EQ(settings.language, GetParam().expected);
    EXPECT_EQ(Localization::getInstance()->getCurrentLanguage(), GetParam().expected);
    EXPECT_EQ(eng::Stage::instance().getTextLanguage(), GetParam().expected);
    EXPECT_FALSE(settings.languageChanged);
}

INSTANTIATE_TEST_SUITE_P(Codes, SetLanguageTest, testing::ValuesIn(kLanguageCases));

TEST_F(SettingsStartupTest, OnlyASuccessfulChoiceByThePlayerMarksTheLanguage) {
    // Falling back to English does not count as a choice, even with true passed; "pt-PT" below
    // does count, since its prefix "pt" exists.
    settings.setLanguage("xx", true);
    EXPECT_EQ(settings.language, "en");
    EXPECT_FALSE(settings.languageChanged);
    settings.setLanguage("de", false);
    EXPECT_FALSE(settings.languageChanged);
    settings.setLanguage("pt-PT", true);
    EXPECT_EQ(settings.language, "pt");
    EXPECT_TRUE(settings.languageChanged);
    settings.setLanguage("de", false);  // never turns back to false
    EXPECT_TRUE(settings.languageChanged);
}

// Counts the switch's notifications.
class CountingListener : public IntValueChangeListener {
  public:
    void onValueChanged(int newValue) override { values.push_back(newValue); }
    std::vector<int> values;
};

TEST_F(SettingsStartupTest, SwitchSoundTogglesAndTellsEveryone) {
    CountingListener listener;
    settings.sound->addListener(&listener);
    settings.switchSound();  // 0 → 1
    settings.switchSound();  // 1 → 0
    settings.sound->setValue(7);
    settings.switchSound();  // anything but 0 → 0
    // The listener is a local registered by address, and the settings outlive it, so it has to be
    // removed before the test body ends.
    settings.sound->removeListener(&listener);

    // The extra parentheses stop the preprocessor from splitting the braced list at its commas.
    EXPECT_EQ(listener.values, (std::vector<int>{1, 0, 7, 0}));
    std::vector<std::string> told;
    for (const auto& call : host->callsOf("enableAdsSound")) told.push_back(call.args.at(0));
    // Three entries against the listener's four: setting the value to 7 directly notifies
    // listeners but does not tell the host.
    EXPECT_EQ(told, (std::vector<std::string>{"true", "false", "false"}));
    EXPECT_FALSE(SoundEngine::getInstance()->isSoundEnabled());
}

TEST_F(SettingsStartupTest, SetupChoosesTheScreenClassAndEverythingElse) {
    eng::Stage& stage = eng::Stage::instance();
    // The stage is shared by the whole process, so a size left by an earlier test must not leak
    // in.
    stage.reset();
    stage.setFrameSize({1080, 2340});
    host->languageCode = "pt-BR";
    host->bannerHeight = 0;

    // A zero design size leaves the choice to the frame: 1080 x 2340 selects the 1125 x 2436
    // design and the "xd" pictures.
    settings.setup({0, 0});

    EXPECT_EQ(stage.getDesignResolutionSize(), (eng::Size{1125, 2436}));
    EXPECT_EQ(stage.getContentScaleFactor(), 1);
    EXPECT_EQ(eng::Files::instance().getSearchPaths().front(), "xd");
    EXPECT_EQ(settings.getLabelCfg(5).fontSize, 224);
    EXPECT_EQ(settings.defaultLabelConfig.fontSize, 56);
    // The full design height, so nothing is taken off the top; the foot below is measured on the
    // same height, 2436 x 0.02 = 48.72.
    EXPECT_FLOAT_EQ(settings.statusBarBottom, 2436);
    // No banner: only the narrow foot of 2 % is kept.
    EXPECT_FLOAT_EQ(settings.bannerTop, 48.72f);
    EXPECT_FALSE(settings.hasBanner);
    EXPECT_EQ(settings.language, "pt");
    EXPECT_TRUE(SoundEngine::getInstance()->isSoundEnabled());
    EXPECT_EQ(host->callsOf("getBannerHeightInPixels").size(), 1u);
    stage.reset();
}

TEST_F(SettingsStartupTest, AGivenDesignSizeChoosesTheClass) {
    eng::Stage& stage = eng::Stage::instance();
    stage.reset();
    stage.setFrameSize({720, 1280});
    // The frame is much larger than this size, so the "sd" result shows that a given design size
    // overrides the frame.
    settings.setup({320, 480});
    EXPECT_EQ(stage.getDesignResolutionSize(), (eng::Size{320, 480}));
    EXPECT_EQ(eng::Files::instance().getSearchPaths(),
              (std::vector<std::string>{"sd", "sd/data", "sound"}));
    EXPECT_EQ(settings.getLabelCfg(1).fontSize, 10);
    stage.reset();
}

}  // namespace
