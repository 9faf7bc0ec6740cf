#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/support/SavedFileLocations.h"

// A fresh temporary folder, removed with everything in it at the end of the scope.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vexilla-test-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] std::string file(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

// Points the settings store and the writable folder at a temporary folder, and the search
// paths at a given resource root, restoring all of them at the end of the scope.
class ScopedStorage {
  public:
    explicit ScopedStorage(const std::string& resourceRoot = VEXILLA_RESOURCE_DIR) {
        eng::KeyValueStore::instance().setFilePath(storePath());
        eng::Files::instance().setWritablePath(folder_.path() + "/");
        eng::Files::instance().setResourceRoot(resourceRoot);
    }
    ScopedStorage(const ScopedStorage&) = delete;
    ScopedStorage& operator=(const ScopedStorage&) = delete;

    [[nodiscard]] std::string storePath() const { return folder_.file("settings.plist"); }
    [[nodiscard]] std::string writableFile(const std::string& name) const {
        return folder_.file(name);
    }

  private:
    TempFolder folder_;
    SavedFileLocations saved_;
};
