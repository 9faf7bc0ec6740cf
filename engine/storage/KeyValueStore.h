#pragma once

#include <string>
#include <vector>

#include "engine/core/Variant.h"
#include "engine/storage/CorruptCopy.h"
#include "engine/storage/RewrittenFile.h"
#include "engine/storage/SavedShape.h"

namespace eng {

// The key-value settings store: typed values with defaults, kept in a property list in the
// user's config folder ($XDG_CONFIG_HOME or ~/.config, then "vexilla/settings.plist") and
// written atomically by `flush`. A file that cannot be read is kept as settings.plist.corrupt
// (see CorruptCopy.h) and reported; the store then starts empty. Once the game has named the
// kinds of the keys it reads (`expectKinds`), a file holding one of them with another kind is
// kept aside the same way and reported in one line; those values are dropped (they read as their
// defaults) and everything else, unknown keys included, is used and kept.
class KeyValueStore {
  public:
    static KeyValueStore& instance();

    [[nodiscard]] int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    [[nodiscard]] bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    [[nodiscard]] float getFloatForKey(const std::string& key, float defaultValue = 0) const;
    [[nodiscard]] double getDoubleForKey(const std::string& key, double defaultValue = 0) const;
    [[nodiscard]] std::string getStringForKey(const std::string& key,
                                              const std::string& defaultValue = "") const;
    [[nodiscard]] std::vector<unsigned char> getDataForKey(const std::string& key) const;
    [[nodiscard]] bool hasKey(const std::string& key) const;

    void setIntegerForKey(const std::string& key, int value);
    void setBoolForKey(const std::string& key, bool value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    void setDataForKey(const std::string& key, const std::vector<unsigned char>& value);
    void removeKey(const std::string& key);

    // Writes the store; false (with a message on stderr) when it could not be written.
    bool flush();
    // Flushes that wrote the file (one with nothing changed writes nothing).
    [[nodiscard]] int writeCount() const { return file_.writeCount(); }

    // The kinds of the values the game reads under these keys: the values loaded now, and at every
    // later load, are checked against them (see the class comment). Keys not listed are kept as
    // they are.
    void expectKinds(SavedShape::KeyKinds kinds);

    // Points the store at another file and reloads it (tests, --data-dir); a relative path is
    // taken under the current folder now.
    void setFilePath(const std::string& fullPath);
    [[nodiscard]] const std::string& getFilePath() const { return filePath_; }

  private:
    KeyValueStore();
    void load();
    // Keeps aside a file whose listed keys hold values of other kinds, and drops those values.
    void checkKinds();

    std::string filePath_;
    VariantMap values_;
    SavedShape::KeyKinds kinds_;
    RewrittenFile file_;
    // An unreadable settings file is not replaced before a copy of it exists.
    CorruptFileKeeper unreadableFile_{"KeyValueStore", "the settings file"};
};

}  // namespace eng
