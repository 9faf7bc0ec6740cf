/*
 * Runs DesktopHostBridge against real files, environment variables and child processes, with a
 * temporary folder for each fixture test. The fixture's options() points the analytics log into
 * that folder and records launch requests in `launched` instead of starting programs. Reports are
 * checked by capturing stderr around the call that causes them. The stage, the key-value store and
 * the environment are shared by the whole process, so tests that change them put them back or
 * reset them before they end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/scene/Stage.h"
#include "engine/storage/KeyValueStore.h"
#include "host/desktop/CommandLine.h"
#include "host/desktop/DesktopHostBridge.h"
#include "services/JsonReader.h"

namespace vexilla {
namespace {

namespace fs = std::filesystem;

// A temporary folder for the files a test writes.
class DesktopHostBridgeTest : public testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time apart, and the test name
        // keeps tests within one program apart.
        folder = fs::temp_directory_path() /
                 ("vexilla-bridge-" + std::to_string(::getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string write(const std::string& name, const std::string& text) {
        const std::string path = (folder / name).string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement. A
        // bridge built with the returned path therefore finds the whole text.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // A file that cannot be opened gives an empty list, not an error, so callers check the number
    // of lines or the exact content.
    std::vector<std::string> readLines(const std::string& path) {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    DesktopHostBridge::Options options() {
        DesktopHostBridge::Options o;
        o.language = "en";
        o.analyticsLogPath = (folder / "analytics.jsonl").string();
        // The lambda captures the fixture, so a bridge made from these options must not outlive
        // the test. Each argument list is kept whole, which lets tests compare the exact split
        // into arguments.
        o.launcher = [this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        };
        return o;
    }

    fs::path folder;
    std::vector<std::vector<std::string>> launched;
};

struct LocaleCase {
    const char* locale;
    const char* code;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LocaleCase. Without it a failing case would be printed as the raw bytes of two pointers.
void PrintTo(const LocaleCase& c, std::ostream* out) { *out << "'" << c.locale << "'"; }

class LocaleCodeTest : public testing::TestWithParam<LocaleCase> {};

// The encoding and the modifier are cut off and the underscore becomes a hyphen: "nb_NO.utf8@euro"
// gives "nb-NO". "C" and "POSIX" name no language and give an empty code, even with an encoding
// behind them.
TEST_P(LocaleCodeTest, BecomesALanguageCode) {
    EXPECT_EQ(DesktopHostBridge::languageCodeFromLocale(GetParam().locale), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleCodeTest,
                         testing::Values(LocaleCase{"pt_BR.UTF-8", "pt-BR"},
                                         LocaleCase{"de_DE", "de-DE"},
                                         LocaleCase{"nb_NO.utf8@euro", "nb-NO"},
                                         LocaleCase{"fr", "fr"}, LocaleCase{"sr_RS@latin", "sr-RS"},
                                         LocaleCase{"C", ""}, LocaleCase{"C.UTF-8", ""},
                                         LocaleCase{"POSIX", ""}, LocaleCase{"", ""},
                                         LocaleCase{"zh-Hant", "zh-Hant"}));

// Sets environment variables for one scope and puts the old values back.
class ScopedEnvironment {
  public:
    // A null value unsets the variable for the scope, while "" sets it to empty; the tests need
    // both. Name each variable once: with a repeated name the second saved value would be the
    // temporary one, and the destructor would leave that behind.
    explicit ScopedEnvironment(std::vector<std::pair<std::string, const char*>> values) {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name.c_str());
            // The old value is copied before the change, because setenv may invalidate the pointer
            // from getenv. An empty optional records that the variable was not set, which differs
            // from set to "".
            saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            if (value) {
                setenv(name.c_str(), value, 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(DesktopHostBridgeTest, LanguageComesFromTheEnvironmentInPrecedence) {
    {
        // With LC_ALL unset, LC_MESSAGES is preferred to LANG.
        ScopedEnvironment env(
            {{"LC_ALL", nullptr}, {"LC_MESSAGES", "ru_RU.UTF-8"}, {"LANG", "de_DE"}});
        EXPECT_EQ(DesktopHostBridge::languageFromEnvironment(), "ru-RU");
    }
    {
        ScopedEnvironment env(
            {{"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "ru_RU"}, {"LANG", "de_DE"}});
        EXPECT_EQ(DesktopHostBridge::languageFromEnvironment(), "ja-JP");
    }
    {
        // LC_ALL is set but empty here and must be passed over like an unset variable, so that
        // LANG decides.
        ScopedEnvironment env({{"LC_ALL", ""}, {"LC_MESSAGES", nullptr}, {"LANG", "pt_BR.UTF-8"}});
        EXPECT_EQ(DesktopHostBridge::languageFromEnvironment(), "pt-BR");
        auto o = options();
        // options() fills in "en", which would win over the environment.
        o.language.clear();
        EXPECT_EQ(DesktopHostBridge(o).getCurrentLanguageCode(), "pt-BR");
        o.language = "nb_NO";  // --lang wins and is turned into a code too
        EXPECT_EQ(DesktopHostBridge(o).getCurrentLanguageCode(), "nb-NO");
    }
    {
        ScopedEnvironment env({{"LC_ALL", nullptr}, {"LC_MESSAGES", nullptr}, {"LANG", nullptr}});
        EXPECT_EQ(DesktopHostBridge::languageFromEnvironment(), "");
    }
}

TEST_F(DesktopHostBridgeTest, RemoteValuesComeFromTheJsonFile) {
    auto o = options();
    // The kinds are mixed to test conversion: a number, a number written as text, plain text, an
    // empty text, a flag, a fraction and a number beyond the range of int.
    o.remoteConfigPath = write("remote.json", R"({"continue_price": 500, "video_reward": "120",
        "modes": "Time,Multiple", "promo": "", "flag": true, "ratio": 0.5, "big": 1e12})");
    DesktopHostBridge bridge(o);
    EXPECT_EQ(bridge.getRemoteInt("continue_price"), 500);
    // The file holds the text "120", so the integer getter has to convert it.
    EXPECT_EQ(bridge.getRemoteInt("video_reward"), 120);
    // An absent key gives the zero value of the type asked for: 0, "", false or 0.0.
    EXPECT_EQ(bridge.getRemoteInt("absent"), 0);
    EXPECT_EQ(bridge.getRemoteInt("big"), 2147483647);  // clamped, never undefined
    EXPECT_EQ(bridge.getRemoteString("modes"), "Time,Multiple");
    EXPECT_EQ(bridge.getRemoteString("absent"), "");
    EXPECT_TRUE(bridge.getRemoteBool("flag"));
    EXPECT_FALSE(bridge.getRemoteBool("absent"));
    EXPECT_EQ(bridge.getRemoteDouble("ratio"), 0.5);
    EXPECT_EQ(bridge.getRemoteDouble("absent"), 0.0);
}

TEST_F(DesktopHostBridgeTest, ABadRemoteFileIsReportedAndIgnored) {
    // In turn: an object cut off before its closing brace, valid JSON whose top level is an array
    // instead of an object, and bytes that are not JSON at all.
    const std::pair<const char*, const char*> kBadFiles[] = {
        {"malformed.json", "{\"continue_price\": 500,"},
        {"array.json", "[1, 2]"},
        {"binary.json", "\x89PNG\r\n\x1a\n"},
    };
    for (const auto& [name, text] : kBadFiles) {
        auto o = options();
        o.remoteConfigPath = write(name, text);
        // The file is read while the bridge is constructed, so the capture has to begin before
        // that.
        testing::internal::CaptureStderr();
        DesktopHostBridge bridge(o);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(name), std::string::npos) << err;
        EXPECT_NE(err.find("ignored"), std::string::npos) << err;
        EXPECT_TRUE(bridge.remoteValues().empty()) << name;
        // The cut-off file does contain continue_price, so 0 shows that nothing read before the
        // error is kept.
        EXPECT_EQ(bridge.getRemoteInt("continue_price"), 0) << name;
    }
    // Files that are not there, are folders, or are too large say why.
    std::filesystem::create_directories(folder / "folder.json");
    // The text alone fills the limit and the JSON around it adds 13 bytes, making 1048589 against
    // 1048576. The content is well formed, so size is the one reason to refuse it.
    const std::string large =
        "{\"modes\": \"" + std::string(DesktopHostBridge::kMaxRemoteConfigBytes, 'x') + "\"}";
    // The last reason spells out the value of kMaxRemoteConfigBytes, so changing the constant
    // means changing this text as well.
    const std::pair<std::string, const char*> kUnreadable[] = {
        {(folder / "missing.json").string(), "no such file"},
        {(folder / "folder.json").string(), "it is a folder"},
        {write("large.json", large), "more than the limit of 1048576"},
    };
    for (const auto& [path, reason] : kUnreadable) {
        auto o = options();
        o.remoteConfigPath = path;
        testing::internal::CaptureStderr();
        DesktopHostBridge bridge(o);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(path), std::string::npos) << err;
        EXPECT_NE(err.find(reason), std::string::npos) << err;
        EXPECT_TRUE(bridge.remoteValues().empty()) << path;
    }
}

TEST_F(DesktopHostBridgeTest, AnalyticsAreAppendedAsJsonLines) {
    DesktopHostBridge bridge(options());
    bridge.setScreenName("MainMenu");
    bridge.appendScreenName("-Europe");
    bridge.logEvent("share", {{"content_type", "rate"}, {"item_id", "de"}});
    bridge.logEvent("promo_3", {});
    // Quotes, a line break and a non-ASCII letter must survive the round trip. An unescaped line
    // break in the key would split the record over two lines and upset the count below.
    bridge.logEvent("odd \"name\"", {{"key\n", "välue"}});

    const auto lines = readLines(bridge.analyticsLogPath());
    // Two screen calls and three events make one line each. The count is asserted because the
    // records are indexed below.
    ASSERT_EQ(lines.size(), 5u);
    std::vector<eng::VariantMap> records;
    for (const std::string& line : lines) {
        auto parsed = JsonReader::parse(line);
        ASSERT_TRUE(parsed.value) << line << ": " << parsed.error;
        records.push_back(parsed.value->asVariantMap());
        EXPECT_FALSE(records.back().at("time").asString().empty());
    }
    EXPECT_EQ(records[0].at("screen").asString(), "MainMenu");
    // Appending to the screen name logs the joined name, not just the added part.
    EXPECT_EQ(records[1].at("screen").asString(), "MainMenu-Europe");
    EXPECT_EQ(records[2].at("event").asString(), "share");
    EXPECT_EQ(
        records[2].at("params").asVariantMap(),
        (eng::VariantMap{{"content_type", eng::Variant("rate")}, {"item_id", eng::Variant("de")}}));
    // An event without parameters still has a "params" object, so readers of the log need not test
    // for it.
    EXPECT_TRUE(records[3].at("params").asVariantMap().empty());
    EXPECT_EQ(records[4].at("event").asString(), "odd \"name\"");
    EXPECT_EQ(records[4].at("params").asVariantMap().at("key\n").asString(), "välue");

    DesktopHostBridge again(options());  // a later run appends
    again.logEvent("select_content", {});
    // Five lines from the first bridge and one from the second: opening an existing log must not
    // truncate it.
    EXPECT_EQ(readLines(bridge.analyticsLogPath()).size(), 6u);
}

// Without a path of its own the log goes to the state folder; a link or a pipe planted at its
// name is refused (said once), never written through; past its bound the log becomes the one
// older generation kept.
TEST_F(DesktopHostBridgeTest, TheAnalyticsLogIsOneRegularFileOfBoundedSize) {
    const char* savedState = std::getenv("XDG_STATE_HOME");
    // Copied before setenv, which may invalidate the pointer. Afterwards savedState serves only to
    // tell whether the variable was set.
    const std::string previousState = savedState ? savedState : "";
    ::setenv("XDG_STATE_HOME", (folder / "state").c_str(), 1);
    DesktopHostBridge::Options unnamed = options();
    // An empty path makes the bridge choose its own place for the log, here below XDG_STATE_HOME.
    unnamed.analyticsLogPath.clear();
    {
        DesktopHostBridge bridge(std::move(unnamed));
        EXPECT_EQ(bridge.analyticsLogPath(), (folder / "state/vexilla/analytics.jsonl").string());
        bridge.logEvent("first", {});
        EXPECT_EQ(readLines(bridge.analyticsLogPath()).size(), 1u) << "its folder is made";
    }
    if (savedState) {
        ::setenv("XDG_STATE_HOME", previousState.c_str(), 1);
    } else {
        ::unsetenv("XDG_STATE_HOME");
    }

    const std::string target = write("elsewhere.txt", "kept\n");
    const fs::path pipe = folder / "pipe";
    // Nobody reads from this pipe, so an ordinary blocking open for writing would hang the test
    // instead of failing it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const fs::path& planted : {fs::path(target), pipe}) {
        SCOPED_TRACE(planted.string());
        // This removes the link itself and not what it points to, and does nothing on the first
        // round, when no log exists there yet.
        fs::remove(folder / "analytics.jsonl");
        fs::create_symlink(planted, folder / "analytics.jsonl");
        testing::internal::CaptureStderr();
        DesktopHostBridge bridge(options());
        bridge.logEvent("one", {});
        bridge.logEvent("two", {});
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("cannot write the analytics log"), std::string::npos) << said;
        // The search for a second report starts one character after the first. Two events were
        // logged, so a report for each event would be found.
        EXPECT_EQ(said.find("cannot write", said.find("cannot write") + 1), std::string::npos)
            << "said once: " << said;
    }
    // The link pointed at this file, so a write through it would have added lines after "kept".
    EXPECT_EQ(readLines(target), std::vector<std::string>{"kept"});
    // The last planted link has to go, or the next bridge would refuse its log as well.
    fs::remove(folder / "analytics.jsonl");

    DesktopHostBridge bridge(options());
    const std::string params(200, 'x');
    const std::uintmax_t lineBytes = 300;  // about: the time, the name and the parameter
    // At roughly 300 bytes a line this writes about three times the bound. The log then turns over
    // more than once, which the check for a second older generation depends on.
    const auto lines = 3 * DesktopHostBridge::kMaxAnalyticsLogBytes / lineBytes;
    for (std::uintmax_t i = 0; i < lines; ++i) bridge.logEvent("event", {{"p", params}});
    EXPECT_LE(fs::file_size(folder / "analytics.jsonl"), DesktopHostBridge::kMaxAnalyticsLogBytes);
    EXPECT_LE(fs::file_size(folder / "analytics.jsonl.1"),
              DesktopHostBridge::kMaxAnalyticsLogBytes);
    // The older generation must be more than half full, which shows that the log is moved aside
    // when it nears its bound and not much earlier.
    EXPECT_GT(fs::file_size(folder / "analytics.jsonl.1"),
              DesktopHostBridge::kMaxAnalyticsLogBytes / 2);
    EXPECT_FALSE(fs::exists(folder / "analytics.jsonl.2")) << "one older generation only";
    for (const char* name : {"analytics.jsonl", "analytics.jsonl.1"})
        for (const std::string& line : readLines((folder / name).string()))
            ASSERT_TRUE(JsonReader::parse(line).value) << "whole lines only: " << line;
}

TEST_F(DesktopHostBridgeTest, MailIsAMailtoAddressWithEveryPartEncoded) {
    DesktopHostBridge bridge(options());
    bridge.composeMail("author@example.org", "Vexilla & you?",
                       "Line 1\nLine 2 = 100% ; rm -rf ~ `x` $(y)");
    ASSERT_EQ(launched.size(), 1u);
    // The whole address is a single argument. The expected literal is broken inside an escape:
    // "Line%" and "202" join to "Line%202", which is "Line", an encoded space and "2".
    EXPECT_EQ(launched[0],
              (std::vector<std::string>{
                  "xdg-open",
                  "mailto:author@example.org?subject=Vexilla%20%26%20you%3F&body=Line%201%0ALine%"
                  "202%20%3D%20100%25%20%3B%20rm%20-rf%20~%20%60x%60%20%24%28y%29"}));
    // A question mark in the address would start the query too early, so it is encoded while the @
    // stays. "é" is two bytes in UTF-8 and becomes %C3%A9, and an empty body still leaves its
    // field.
    EXPECT_EQ(DesktopHostBridge::mailtoAddress("a?b@c", "é", ""),
              "mailto:a%3Fb@c?subject=%C3%A9&body=");
}

TEST_F(DesktopHostBridgeTest, LinksOpenOnlyWebAddressesWithTheTitleEncoded) {
    DesktopHostBridge bridge(options());
    bridge.openLinkURL("https://de.example.org/wiki/", "Côte d'Ivoire");
    // The scheme is matched without regard to case and passed on as written. The slash and the
    // question mark in the title are encoded, so the title remains one path segment.
    bridge.openLinkURL("HTTP://example.org/", "a/b?c");
    testing::internal::CaptureStderr();
    bridge.openLinkURL("file:///etc/passwd", "");
    bridge.openLinkURL("--help", "");
    bridge.openLinkURL("javascript:alert(1)", "");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("not a web address"), std::string::npos);
    // The capture shows that at least one address was reported; this count shows that none of the
    // three was launched.
    ASSERT_EQ(launched.size(), 2u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{
                               "xdg-open", "https://de.example.org/wiki/C%C3%B4te%20d%27Ivoire"}));
    EXPECT_EQ(launched[1], (std::vector<std::string>{"xdg-open", "HTTP://example.org/a%2Fb%3Fc"}));
}

TEST_F(DesktopHostBridgeTest, ProgramsStartWithoutAShell) {
    const std::string marker = (folder / "marker; touch injected").string();
    // Semicolons and spaces reach the program as one argument: no shell reads them.
    ASSERT_TRUE(DesktopHostBridge::spawnDetached({"touch", marker}));
    // The program is detached, so nothing tells when it has finished. This polls for up to 200
    // times 10 ms, about two seconds, and stops as soon as the file appears.
    for (int i = 0; i < 200 && !fs::exists(marker); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The file has this exact name, semicolon and spaces included, only if touch received it as
    // one argument.
    EXPECT_TRUE(fs::exists(marker));
    EXPECT_FALSE(fs::exists(folder / "injected"));
    testing::internal::CaptureStderr();
    // A program that does not exist has to be noticed by the caller, even though the child is
    // detached. An empty argument list is refused in the same way below.
    EXPECT_FALSE(DesktopHostBridge::spawnDetached({"vexilla-no-such-program-here"}));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot start"), std::string::npos);
    EXPECT_FALSE(DesktopHostBridge::spawnDetached({}));
}

TEST_F(DesktopHostBridgeTest, NoAdvertisingWithoutDemoAds) {
    DesktopHostBridge bridge(options());
    // Both kinds are requested first, so that the refusals below do not merely mean that no ad was
    // asked for.
    bridge.cacheInterstitial();
    bridge.cacheVideoAd();
    EXPECT_FALSE(bridge.showInterstitial());
    EXPECT_FALSE(bridge.isVideoAdLoaded());
    EXPECT_FALSE(bridge.showVideoAd());
    EXPECT_EQ(bridge.claimVideoAdReward(), 0);
    EXPECT_EQ(bridge.getBannerHeightInPixels(8), 0);
}

TEST_F(DesktopHostBridgeTest, DemoAdsCoverTheGameCloseThemselvesAndRewardOnce) {
    auto o = options();
    o.demoAds = true;
    DesktopHostBridge bridge(o);
    eng::AutoreleasePool pool;
    eng::Stage& stage = eng::Stage::instance();
    stage.reset();
    // The Ptr keeps the scene alive while an ad covers it, so the pointer comparisons below remain
    // valid.
    eng::Ptr<eng::Scene> game = eng::Scene::create();
    stage.runWithScene(game);
    // Time advances in steps of 0.1 s, and the last step may pass the requested end by up to one
    // step. The margins of 0.2 s and 0.5 s below absorb this and the rounding of the float sum.
    auto runFor = [&](float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) stage.tick(0.1f);
    };
    testing::internal::CaptureStderr();

    EXPECT_TRUE(bridge.showInterstitial());
    // A frame of zero length lets the stage bring in the panel without using up any of its time.
    stage.tick(0);
    auto* panel = dynamic_cast<DemoAdScene*>(stage.getRunningScene());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getKind(), DemoAdScene::Kind::Interstitial);
    EXPECT_FALSE(bridge.showInterstitial());  // one at a time
    // While the interstitial is up, a video is not offered either.
    EXPECT_FALSE(bridge.isVideoAdLoaded());
    runFor(DemoAdScene::kInterstitialSeconds + 0.2f);
    EXPECT_EQ(stage.getRunningScene(), game.get());
    EXPECT_EQ(bridge.claimVideoAdReward(), 0);  // an interstitial earns nothing

    EXPECT_TRUE(bridge.isVideoAdLoaded());
    EXPECT_TRUE(bridge.showVideoAd());
    EXPECT_FALSE(bridge.showVideoAd());
    // This stops about half a second before the end, so the panel must still be running. The 0.7 s
    // added below then passes the end by about 0.2 s.
    runFor(DemoAdScene::kVideoSeconds - 0.5f);
    EXPECT_NE(dynamic_cast<DemoAdScene*>(stage.getRunningScene()), nullptr);
    EXPECT_EQ(bridge.claimVideoAdReward(), 0);  // not before the video has ended
    runFor(0.7f);
    EXPECT_EQ(stage.getRunningScene(), game.get());
    // Claiming hands over the reward and clears it, so the second claim finds nothing.
    EXPECT_EQ(bridge.claimVideoAdReward(), 1);
    EXPECT_EQ(bridge.claimVideoAdReward(), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("demo interstitial shown"), std::string::npos);
    EXPECT_NE(err.find("demo rewarded video closed"), std::string::npos);
    // The test gives up its own reference before the shared stage is reset, so that later tests
    // start without this scene.
    game = nullptr;
    stage.reset();
}

TEST_F(DesktopHostBridgeTest, BackOnTheMainPanelQuitsAndSoundIsFollowed) {
    int quits = 0;
    auto o = options();
    // The callback refers to a local that is declared before the bridge and so outlives it.
    o.quit = [&] { ++quits; };
    DesktopHostBridge bridge(o);
    bridge.backPressed();
    EXPECT_EQ(quits, 1);
    bridge.enableAdsSound(false);
    EXPECT_FALSE(bridge.adsSoundEnabled());
    testing::internal::CaptureStderr();
    bridge.rate("org.vexilla.app");
    bridge.showStore("x");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no store"), std::string::npos);
    // The store requests end in a message, and no program is started for them.
    EXPECT_TRUE(launched.empty());
}

TEST_F(DesktopHostBridgeTest, TheCommandLineNamesTheRemoteConfig) {
    CommandLineResult result = CommandLine::parse({"--remote-config", "remote.json", "--demo-ads"});
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.options.remoteConfigPath, "remote.json");
    EXPECT_TRUE(result.options.demoAds);
    // An option that lacks its value is reported by its name.
    EXPECT_NE(CommandLine::parse({"--remote-config"}).error.find("--remote-config"),
              std::string::npos);
}

TEST_F(DesktopHostBridgeTest, TheProgramStartsTheGameReportsABadRemoteConfigAndSavesOnExit) {
    // The closing brace is left out to make the file malformed.
    const std::string remote = write("remote.json", "{\"continue_price\": 5");
    const std::string data = (folder / "data").string();
    const std::string err = (folder / "err.txt").string();
    // The command goes through a shell: the two assignments apply to the child alone, and the
    // quotes protect the paths. LANG decides the language only while LC_ALL and LC_MESSAGES are
    // unset or empty in the surrounding environment.
    const std::string command = std::string("SDL_AUDIODRIVER=dummy LANG=de_DE.UTF-8 '") +
                                VEXILLA_BINARY + "' --headless --data-dir '" + data +
                                "' --remote-config '" + remote + "' 2>'" + err + "'";
    // The call returns after the program has closed, so its files can be read below. Exit status 0
    // also shows that a malformed remote config does not stop the game.
    ASSERT_EQ(std::system(command.c_str()), 0);

    std::ifstream errors(err);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string messages((std::istreambuf_iterator<char>(errors)),
                               std::istreambuf_iterator<char>());
    EXPECT_NE(messages.find("remote.json' is malformed"), std::string::npos) << messages;

    // Settings and progress were written when the program closed.
    EXPECT_TRUE(fs::exists(fs::path(data) / "data2.dat"));
    const std::string store = (fs::path(data) / "settings.plist").string();
    ASSERT_TRUE(fs::exists(store));
    eng::KeyValueStore& settings = eng::KeyValueStore::instance();
    // The store is shared by the whole process, so its path is remembered here and set back at the
    // end.
    const std::string previous = settings.getFilePath();
    settings.setFilePath(store);
    // The defaults, -1 here and true on the next line, differ from the expected values, so a
    // missing key fails the test.
    EXPECT_EQ(settings.getIntegerForKey("sound", -1), 1);
    EXPECT_FALSE(settings.getBoolForKey("language-changed", true));
    EXPECT_EQ(settings.getStringForKey("language"), "de");  // from LANG, matched to a table
    settings.setFilePath(previous);
}

}  // namespace
}  // namespace vexilla
