/*
 * Answers the game's platform requests on a desktop: language, simulated ads, remote values,
 * analytics, links and mail. The constructor settles the language, the log path and the launcher
 * and loads the remote values once; the getters then only look them up. Screen names and events
 * become JSON lines that pass through appendAnalyticsLine to the log file. Links and mail are
 * turned into one address and handed to the launcher. The ad methods and the panel's closing
 * callback work on one shared state that holds the showing flag and the unclaimed rewards.
 */
#include "host/desktop/DesktopHostBridge.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

#include "engine/scene/Stage.h"
#include "engine/storage/Files.h"
#include "engine/storage/UserFolders.h"
#include "services/JsonReader.h"

// POSIX leaves the declaration of environ to the program; spawnDetached passes it on so that the
// child gets the same environment.
extern char** environ;

namespace vexilla {

namespace {

constexpr const char* kAnalyticsLogName = "analytics.jsonl";
constexpr const char* kOpener = "xdg-open";

std::string lowerAscii(std::string text) {
    // tolower is undefined for negative values other than EOF, and a plain char may be negative,
    // hence the cast.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool isWebAddress(const std::string& url) {
    const std::string lower = lowerAscii(url.substr(0, 8));
    return lower.starts_with("https://") || lower.starts_with("http://");
}

std::string utcTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    // The format yields 20 characters and a terminator, which fits.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

}  // namespace

DesktopHostBridge::DesktopHostBridge(Options options)
    : language_(options.language.empty() ? languageFromEnvironment()
                                         : languageCodeFromLocale(options.language)),
      demoAds_(options.demoAds),
      analyticsLogPath_(std::move(options.analyticsLogPath)),
      quit_(std::move(options.quit)),
      launcher_(std::move(options.launcher)) {
    // An empty path means the default log in the user's state folder.
    if (analyticsLogPath_.empty()) analyticsLogPath_ = eng::userStateFolder() + kAnalyticsLogName;
    // After this line launcher_ can be called without a check; a launcher given in the options
    // replaces the real process start.
    if (!launcher_) launcher_ = &DesktopHostBridge::spawnDetached;
    if (!options.remoteConfigPath.empty()) loadRemoteValues(options.remoteConfigPath);
}

// Turns "pt_BR.UTF-8" into "pt-BR": the codeset and modifier are cut at the first "." or "@", then
// underscores become hyphens. "C.UTF-8" is cut to "C", which names no language and gives an empty
// string.
std::string DesktopHostBridge::languageCodeFromLocale(const std::string& locale) {
    // language[_territory][.codeset][@modifier]
    std::string code = locale.substr(0, locale.find_first_of(".@"));
    if (code == "C" || code == "POSIX") return {};
    for (char& c : code) {
        if (c == '_') c = '-';
    }
    return code;
}

std::string DesktopHostBridge::languageFromEnvironment() {
    // This is the POSIX order of precedence. An empty variable is passed over like an unset one,
    // but the first with a value decides, even if it is "C" and the result is empty.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return languageCodeFromLocale(value);
    }
    return {};
}

// Letters, digits, "-._~" and the characters in keep stay; other bytes become "%" and two hex
// digits. "a b&c" becomes "a%20b%26c": the space is 0x20, so its high half gives 2 and its low
// half 0.
std::string DesktopHostBridge::percentEncode(const std::string& text, const std::string& keep) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        // The unsigned byte keeps isalnum defined and the shifted index within 0 to 15 for bytes
        // above 0x7F.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || std::strchr("-._~", c) || keep.find(c) != std::string::npos) {
            encoded.push_back(c);
        } else {
            encoded.push_back('%');
            encoded.push_back(kHex[byte >> 4]);
            encoded.push_back(kHex[byte & 0xF]);
        }
    }
    return encoded;
}

std::string DesktopHostBridge::mailtoAddress(const std::string& address, const std::string& subject,
                                             const std::string& text) {
    // "@" stays readable in the address only. In the subject and text "&" must be encoded, or
    // "Q&A" would end the subject after "Q" and begin a new field.
    return "mailto:" + percentEncode(address, "@") + "?subject=" + percentEncode(subject) +
           "&body=" + percentEncode(text);
}

// Starts a program found through PATH and returns without waiting for it. True means only that it
// started, not that it did its work. No shell reads the arguments, so spaces and quotes in them
// need no escaping.
bool DesktopHostBridge::spawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> arguments;
    for (const std::string& argument : argv)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    // The argument array has to end with a null pointer. The other entries point into argv, which
    // stays alive through the call.
    arguments.push_back(nullptr);
    pid_t child = 0;
    // posix_spawnp returns the error number itself, so the message uses that and not errno.
    const int error =
        posix_spawnp(&child, arguments[0], nullptr, nullptr, arguments.data(), environ);
    if (error != 0) {
        std::fprintf(stderr, "vexilla: cannot start %s: %s\n", argv[0].c_str(),
                     std::strerror(error));
        return false;
    }
    // Somebody has to wait for the child, or it stays a zombie after it ends. The detached thread
    // outlives this call, so it holds the process id by value; a wait broken by a signal is
    // repeated.
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

// Each refusal prints its reason and returns before remoteValues_ is touched, so a bad file leaves
// the map empty and the game starts all the same.
void DesktopHostBridge::loadRemoteValues(const std::string& path) {
    // A folder or a huge file is refused before it is read: the values are a few short lines.
    std::error_code error;
    // A folder counts as size 0 here and goes on to readTextAt.
    const auto size =
        std::filesystem::is_directory(path, error) ? 0 : std::filesystem::file_size(path, error);
    // error is tested first because file_size returns the largest possible number when it fails;
    // such a path is reported by the read below.
    if (!error && size > kMaxRemoteConfigBytes) {
        std::fprintf(
            stderr,
            "vexilla: the remote config '%s' is %ju bytes, more than the limit of %ju; ignored\n",
            path.c_str(), static_cast<std::uintmax_t>(size),
            static_cast<std::uintmax_t>(kMaxRemoteConfigBytes));
        return;
    }
    const eng::Files::FileText file = eng::Files::readTextAt(path);
    if (!file.text) {
        std::fprintf(stderr, "vexilla: cannot read the remote config '%s' (%s); ignored\n",
                     path.c_str(), file.error.c_str());
        return;
    }
    const JsonReader::Result result = JsonReader::parse(*file.text);
    if (!result.value) {
        std::fprintf(stderr, "vexilla: the remote config '%s' is malformed (%s); ignored\n",
                     path.c_str(), result.error.c_str());
        return;
    }
    // The getters look values up by key, so a valid JSON array or number is of no use here.
    if (result.value->getType() != eng::Variant::Type::Map) {
        std::fprintf(stderr, "vexilla: the remote config '%s' is not a JSON object; ignored\n",
                     path.c_str());
        return;
    }
    remoteValues_ = result.value->asVariantMap();
}

float DesktopHostBridge::getBannerHeightInPixels(float /*argument*/) { return 0; }

void DesktopHostBridge::cacheInterstitial() {}

bool DesktopHostBridge::showInterstitial() {
    if (!demoAds_) return false;
    return showDemoAd(DemoAdScene::Kind::Interstitial);
}

void DesktopHostBridge::cacheVideoAd() {}

// A demo video is ready whenever none is playing.
bool DesktopHostBridge::isVideoAdLoaded() { return demoAds_ && !ads_->showing; }

bool DesktopHostBridge::showVideoAd() {
    if (!demoAds_) return false;
    return showDemoAd(DemoAdScene::Kind::RewardedVideo);
}

// Returns the rewards and sets them to zero in one step, so each is paid once: after two closed
// videos the first call gives 2 and the next 0.
int DesktopHostBridge::claimVideoAdReward() { return std::exchange(ads_->rewards, 0); }

// The panel covers the game and closes itself; a video's reward is claimable once it has
// closed, as a phone's host reports a video that was watched to the end.
bool DesktopHostBridge::showDemoAd(DemoAdScene::Kind kind) {
    // One panel at a time; a second request is turned down rather than queued.
    if (ads_->showing) return false;
    // The callback holds its own reference to the state and does not capture the bridge, so a
    // panel may close after the bridge is gone.
    std::shared_ptr<DemoAdState> ads = ads_;
    DemoAdScene* panel = DemoAdScene::create(kind, [ads, kind] {
        ads->showing = false;
        if (kind == DemoAdScene::Kind::RewardedVideo) ++ads->rewards;
        std::fprintf(stderr, "vexilla: demo %s closed\n",
                     kind == DemoAdScene::Kind::Interstitial ? "interstitial" : "rewarded video");
    });
    if (!panel) return false;
    // Set only once the panel exists, since a failed creation would leave no callback to clear it
    // and would block later ads.
    ads->showing = true;
    eng::Stage::instance().pushScene(panel);
    std::fprintf(stderr, "vexilla: demo %s shown\n",
                 kind == DemoAdScene::Kind::Interstitial ? "interstitial" : "rewarded video");
    return true;
}

void DesktopHostBridge::enableAdsSound(bool on) { adsSound_ = on; }

void DesktopHostBridge::backPressed() {
    if (quit_) {
        quit_();
    } else {
        eng::Stage::instance().end();
    }
}

// This and the getters below read the map loaded at construction; the conversion to the wanted
// type is left to Variant.
int DesktopHostBridge::getRemoteInt(const std::string& key) {
    return eng::valueForKey(remoteValues_, key).asInt();
}

std::string DesktopHostBridge::getRemoteString(const std::string& key) {
    return eng::valueForKey(remoteValues_, key).asString();
}

bool DesktopHostBridge::getRemoteBool(const std::string& key) {
    return eng::valueForKey(remoteValues_, key).asBool();
}

double DesktopHostBridge::getRemoteDouble(const std::string& key) {
    return eng::valueForKey(remoteValues_, key).asDouble();
}

void DesktopHostBridge::setScreenName(const std::string& name) {
    screenName_ = name;
    appendAnalyticsLine("\"screen\":" + JsonReader::quote(screenName_));
}

// The suffix becomes part of the stored name: "Menu" and then "/Help" logs "Menu/Help", and
// another suffix extends that.
void DesktopHostBridge::appendScreenName(const std::string& suffix) {
    setScreenName(screenName_ + suffix);
}

void DesktopHostBridge::logEvent(const std::string& name, const std::vector<EventPair>& pairs) {
    std::string params;
    for (const auto& [key, value] : pairs) {
        if (!params.empty()) params += ",";
        // Keys and values both go through quote, so a level of 3 is logged as "level":"3". With no
        // pairs params stays empty and the event gets {}.
        params += JsonReader::quote(key) + ":" + JsonReader::quote(value);
    }
    appendAnalyticsLine("\"event\":" + JsonReader::quote(name) + ",\"params\":{" + params + "}");
}

// The log is opened for each line without following a symbolic link at its name, and only as a
// regular file (a planted link or pipe is refused); past kMaxAnalyticsLogBytes it becomes the
// older generation NAME.1 (replacing the one before) and a new log starts.
bool DesktopHostBridge::writeAnalyticsLine(const std::string& line, std::string& error) {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(analyticsLogPath_).parent_path(),
                                        ignored);
    // The first pass may move a full log aside; the second then opens a new file and writes to it
    // without checking the size again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // O_NONBLOCK keeps the open from hanging on a pipe without a reader, O_CLOEXEC keeps the
        // log out of started programs, and 0600 lets only the owner read it.
        const int fd =
            ::open(analyticsLogPath_.c_str(),
                   O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (fd < 0) {
            error = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
            return false;
        }
        struct stat status {};
        if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
            ::close(fd);
            error = "it is not a regular file";
            return false;
        }
        const auto size = static_cast<std::uint64_t>(status.st_size);
        // An empty log is not moved aside, so a line longer than the limit is still written and
        // does not replace the older generation with an empty file.
        if (attempt == 0 && size > 0 && size + line.size() > kMaxAnalyticsLogBytes) {
            ::close(fd);
            if (std::rename(analyticsLogPath_.c_str(), (analyticsLogPath_ + ".1").c_str()) != 0) {
                error = std::string("it cannot be renamed: ") + std::strerror(errno);
                return false;
            }
            continue;
        }
        // The line goes out in one write to a file opened for appending, and anything short of the
        // full length counts as a failure.
        const bool written =
            ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
        if (!written) error = std::strerror(errno);
        ::close(fd);
        return written;
    }
    return false;
}

// fields is a list of JSON members without the outer braces; the time and the line end are added
// here. After a failure later lines are still tried, only the message is not repeated.
void DesktopHostBridge::appendAnalyticsLine(const std::string& fields) {
    std::string error;
    if (writeAnalyticsLine("{\"time\":\"" + utcTimestamp() + "\"," + fields + "}\n", error)) return;
    // Once: an unwritable folder would otherwise repeat it for every screen and event.
    if (!analyticsLogFailed_) {
        std::fprintf(stderr,
                     "vexilla: cannot write the analytics log '%s' (%s); events are not logged\n",
                     analyticsLogPath_.c_str(), error.c_str());
    }
    analyticsLogFailed_ = true;
}

void DesktopHostBridge::openLinkURL(const std::string& url, const std::string& title) {
    // Only web pages: the address goes to a program that would open local files too.
    if (!isWebAddress(url)) {
        std::fprintf(stderr, "vexilla: not a web address, not opened: %s\n", url.c_str());
        return;
    }
    // The encoded title is joined straight to the end of the address, so a url ending in "?text="
    // with the title "Hi you" ends in "?text=Hi%20you". An empty title adds nothing.
    open(url + percentEncode(title));
}

void DesktopHostBridge::composeMail(const std::string& address, const std::string& subject,
                                    const std::string& text) {
    open(mailtoAddress(address, subject, text));
}

void DesktopHostBridge::rate(const std::string& appStoreId) {
    std::fprintf(stderr, "vexilla: no store on the desktop (rate %s)\n", appStoreId.c_str());
}

void DesktopHostBridge::showStore(const std::string& storeId) {
    std::fprintf(stderr, "vexilla: no store on the desktop (show %s)\n", storeId.c_str());
}

void DesktopHostBridge::open(const std::string& address) {
    // The address is one argument of its own. False from the launcher means the opener did not
    // start; with spawnDetached, what it does afterwards is not reported here.
    if (!launcher_({kOpener, address})) {
        std::fprintf(stderr, "vexilla: could not open %s\n", address.c_str());
    }
}

}  // namespace vexilla
