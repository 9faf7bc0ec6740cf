#pragma once

#include <string>
#include <vector>

#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"

// Where the program finds and writes its files (the resource root, the search paths, the
// writable folder) and the settings store's file: taken when this is made and put back when it
// goes. Every test stage that changes one of them holds one, so that no test leaves its folders
// to the next and stages built on each other unwind in order.
class SavedFileLocations {
  public:
    SavedFileLocations()
        : root_(eng::Files::instance().getResourceRoot()),
          paths_(eng::Files::instance().getSearchPaths()),
          writable_(eng::Files::instance().getWritablePath()),
          store_(eng::KeyValueStore::instance().getFilePath()) {}
    ~SavedFileLocations() {
        eng::Files& files = eng::Files::instance();
        files.setResourceRoot(root_);
        files.setSearchPaths(paths_);
        files.setWritablePath(writable_);
        eng::KeyValueStore::instance().setFilePath(store_);
    }
    SavedFileLocations(const SavedFileLocations&) = delete;
    SavedFileLocations& operator=(const SavedFileLocations&) = delete;

  private:
    std::string root_;
    std::vector<std::string> paths_;
    std::string writable_;
    std::string store_;
};
