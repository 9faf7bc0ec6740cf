#pragma once

#include <string>

#include "engine/core/Variant.h"
#include "engine/storage/CorruptCopy.h"
#include "engine/storage/RewrittenFile.h"

// The durable part of the player's record: one property list in the writable folder, data2.dat
// (read from data.dat of the earlier data version when it is missing, and converted). Written
// atomically, so that a crash or a full disk during a save leaves the previous file whole; a
// data2.dat that cannot be read is kept as data2.dat.corrupt (or the next free data2.dat.corrupt-N,
// so that no copy replaces another) before anything replaces it. The file is always at its place
// in the writable folder, never looked up among the resources. Problems are reported on stderr.
class Storage {
  public:
    static constexpr int kDataVersion = 2;

    // The instance; the first call loads the file.
    static Storage* getInstance();
    // Forgets the loaded data; the next getInstance reads the file again (tests, restarts).
    static void destroyInstance();

    // The value under `key`, inserted as null when absent; callers change the map through it.
    eng::Variant& objectForKey(const std::string& key);
    [[nodiscard]] const eng::VariantMap& getData() const { return data_; }

    // Stamps the current version and writes the whole map to data2.dat; false when it failed.
    // While an unreadable data2.dat could not be kept as a copy, it is not replaced either.
    bool save();
    // Saves that wrote the file (a save with nothing changed writes nothing).
    [[nodiscard]] int writeCount() const { return file_.writeCount(); }

    // File names in the writable folder.
    static std::string currentFileName();    // "data2.dat"
    static std::string previousFileName();   // "data.dat"
    static std::string corruptCopySuffix();  // ".corrupt"

    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

  private:
    Storage();
    void load();

    eng::VariantMap data_;
    eng::RewrittenFile file_;
    // An unreadable data2.dat is not replaced before a copy of it exists.
    eng::CorruptFileKeeper unreadableFile_{"Storage", "the saved progress"};
};
