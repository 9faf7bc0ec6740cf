#pragma once

#include <filesystem>
#include <string>

#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/support/SavedFileLocations.h"
#include "tests/support/TempFolder.h"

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
