#include "quiz/Storage.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/storage/Files.h"
#include "quiz/DataConversion.h"
#include "quiz/DataEntryLists.h"

namespace {

Storage* g_storage = nullptr;

std::string writablePathOf(const std::string& fileName) {
    return eng::Files::instance().getWritablePath() + fileName;
}

bool fileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::string Storage::currentFileName() { return "data" + std::to_string(kDataVersion) + ".dat"; }

std::string Storage::previousFileName() { return "data.dat"; }

std::string Storage::corruptCopySuffix() { return ".corrupt"; }

Storage* Storage::getInstance() {
    if (!g_storage) g_storage = new Storage();
    return g_storage;
}

void Storage::destroyInstance() {
    delete g_storage;
    g_storage = nullptr;
}

Storage::Storage() { load(); }

void Storage::load() {
    const std::string current = writablePathOf(currentFileName());
    const std::string previous = writablePathOf(previousFileName());
    if (fileExists(current)) {
        data_ = eng::Files::instance().readVariantMap(current);
        // Every file this game writes holds at least "version": an empty result means the file
        // could not be read. Keep it, since the next save replaces it with empty progress.
        if (data_.empty()) unreadableFileNotKept_ = !keepCopyOfUnreadableFile(current);
    } else if (fileExists(previous)) {
        data_ = eng::Files::instance().readVariantMap(previous);
    }
    const eng::Variant& version = eng::valueForKey(data_, "version");
    const int dataVersion = isAbsentValue(version) ? 1 : version.asInt();
    if (dataVersion == 1)
        convertPlayerData_1_to_2(data_, gameModeRenaming_1_to_2(), gameRatingConversion_1_to_2());
}

bool Storage::keepCopyOfUnreadableFile(const std::string& path) const {
    std::error_code error;
    std::filesystem::copy_file(path, path + corruptCopySuffix(),
                               std::filesystem::copy_options::overwrite_existing, error);
    if (!error) return true;
    std::fprintf(stderr, "Storage: could not keep a copy of %s: %s\n", path.c_str(),
                 error.message().c_str());
    return false;
}

eng::Variant& Storage::objectForKey(const std::string& key) { return data_[key]; }

bool Storage::save() {
    const std::string current = writablePathOf(currentFileName());
    if (unreadableFileNotKept_) {
        // Replacing the file now would destroy the only copy of the progress it may hold.
        if (fileExists(current) && !keepCopyOfUnreadableFile(current)) return false;
        unreadableFileNotKept_ = false;
    }
    data_["version"] = kDataVersion;
    return eng::Files::instance().writeVariantMap(data_, current);
}
