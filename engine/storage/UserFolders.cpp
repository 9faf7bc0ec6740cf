#include "engine/storage/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace eng {

namespace {

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return ".";
}

std::string folderFor(const char* variable, const char* fallbackUnderHome) {
    const char* value = std::getenv(variable);
    // The rules say a relative value is invalid and must be ignored.
    std::string base = (value && value[0] == '/') ? value : homeFolder() + "/" + fallbackUnderHome;
    // A relative HOME would make the player's files depend on the folder the game starts in.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(base, error);
    if (!error) base = absolute.lexically_normal().string();
    if (base.back() != '/') base += '/';
    return base + "vexilla/";
}

}  // namespace

std::string userDataFolder() { return folderFor("XDG_DATA_HOME", ".local/share"); }
std::string userConfigFolder() { return folderFor("XDG_CONFIG_HOME", ".config"); }
std::string userStateFolder() { return folderFor("XDG_STATE_HOME", ".local/state"); }

}  // namespace eng
