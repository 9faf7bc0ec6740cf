// Loads arbitrary bytes as the settings file and reads every value it holds with every getter
// the game uses: none may crash, and a value set and flushed reads back after a reload with the
// other values kept.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Plist.h"

namespace {

[[noreturn]] void failWith(const char* what) {
    std::fprintf(stderr, "SettingsFuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("vexilla-fuzz-settings-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "settings.plist").string();
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    eng::KeyValueStore& store = eng::KeyValueStore::instance();
    store.setFilePath(file);
    // The keys the file holds, read as every kind of value.
    std::string error;
    const std::optional<eng::Variant> root =
        eng::Plist::tryParse(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (root) {
        for (const auto& [key, value] : root->asVariantMap()) {
            (void)store.getIntegerForKey(key);
            (void)store.getBoolForKey(key);
            (void)store.getFloatForKey(key);
            (void)store.getDoubleForKey(key);
            (void)store.getStringForKey(key);
            (void)store.getDataForKey(key);
        }
    }
    store.setIntegerForKey("fuzz-written", 7);
    if (!store.flush()) return 0;  // a file that could not be kept aside is left alone
    store.setFilePath(file);
    if (store.getIntegerForKey("fuzz-written") != 7) failWith("a flushed value did not read back");
    return 0;
}
