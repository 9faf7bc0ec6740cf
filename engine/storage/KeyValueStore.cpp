/*
 * Keeps the settings as a map in memory, loaded from one property list and written back by flush.
 * Getters and setters work on values_ alone, so a change reaches the disk only with a later flush.
 * load and checkKinds report trouble to unreadableFile_, which then decides in flush whether the
 * file may be replaced. expectKinds sets what the values are checked against, both at once and on
 * later loads.
 */
#include "engine/storage/KeyValueStore.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/storage/CorruptCopy.h"
#include "engine/storage/Files.h"
#include "engine/storage/UserFolders.h"

namespace eng {

KeyValueStore& KeyValueStore::instance() {
    static KeyValueStore store;
    return store;
}

KeyValueStore::KeyValueStore() : filePath_(userConfigFolder() + "settings.plist") { load(); }

// A missing file is a first start; an unreadable or corrupt one loads as empty so that the game
// starts with its defaults instead of failing, but it is reported and kept as a copy first.
void KeyValueStore::load() {
    values_.clear();
    // load also runs when setFilePath changes the file, and trouble with the previous one must not
    // hold back writes to the new one.
    unreadableFile_.forget();
    file_.forget();
    bool missing = false;
    std::string reason;
    Variant root = Files::readPlistAt(filePath_, reason, &missing);
    if (root.getType() == Variant::Type::Map) {
        values_ = std::move(root.asVariantMap());
        checkKinds();
        return;
    }
    // Nothing was there to damage, so there is no report, no copy, and flush is free to create the
    // file.
    if (missing) return;
    // A root that is not null was parsed, so the reason has to be given here; a null one keeps the
    // reason readPlistAt filled in.
    if (!root.isNull()) reason = "it does not hold a dictionary";
    unreadableFile_.fileIsUnreadable(filePath_, reason);
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    const Variant& value = valueForKey(values_, key);
    // The default applies when the lookup yields null; a stored 0 is not null and comes back as 0.
    // The other getters that take a default follow the same rule.
    return value.isNull() ? defaultValue : value.asInt();
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    const Variant& value = valueForKey(values_, key);
    return value.isNull() ? defaultValue : value.asBool();
}

float KeyValueStore::getFloatForKey(const std::string& key, float defaultValue) const {
    const Variant& value = valueForKey(values_, key);
    return value.isNull() ? defaultValue : value.asFloat();
}

double KeyValueStore::getDoubleForKey(const std::string& key, double defaultValue) const {
    const Variant& value = valueForKey(values_, key);
    return value.isNull() ? defaultValue : value.asDouble();
}

std::string KeyValueStore::getStringForKey(const std::string& key,
                                           const std::string& defaultValue) const {
    const Variant& value = valueForKey(values_, key);
    return value.isNull() ? defaultValue : value.asString();
}

std::vector<unsigned char> KeyValueStore::getDataForKey(const std::string& key) const {
    return valueForKey(values_, key).asData();
}

// Tests presence alone, so a key that holds a null value answers true here while the getters
// return their default.
bool KeyValueStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

void KeyValueStore::setIntegerForKey(const std::string& key, int value) {
    // Overwrites an earlier value of whatever kind; the other setters do the same.
    values_[key] = Variant(value);
}
void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
    values_[key] = Variant(value);
}
void KeyValueStore::setFloatForKey(const std::string& key, float value) {
    values_[key] = Variant(value);
}
void KeyValueStore::setDoubleForKey(const std::string& key, double value) {
    values_[key] = Variant(value);
}

void KeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
    values_[key] = Variant(value);
}

void KeyValueStore::setDataForKey(const std::string& key, const std::vector<unsigned char>& value) {
    values_[key] = Variant::fromData(value);
}

void KeyValueStore::removeKey(const std::string& key) { values_.erase(key); }

bool KeyValueStore::flush() {
    // The order matters: while a needed copy of the old file is missing, mayReplace answers false
    // and the write is not attempted. The values stay in memory, so flush can be called again.
    if (unreadableFile_.mayReplace(filePath_) && file_.write(values_, filePath_)) return true;
    std::fprintf(stderr, "KeyValueStore: the settings were not saved to '%s'\n", filePath_.c_str());
    return false;
}

void KeyValueStore::expectKinds(SavedShape::KeyKinds kinds) {
    kinds_ = std::move(kinds);
    // The constructor has loaded the file before a caller can pass any kinds, so the values
    // already in memory are checked now.
    checkKinds();
}

void KeyValueStore::checkKinds() {
    SavedShape shape;
    shape.check(values_, kinds_);
    if (!shape.isWrong()) return;
    // Copied aside while the file still holds them; the next flush writes the rest.
    unreadableFile_.fileHasWrongParts(filePath_, shape.describe());
    // With the key gone, the getters fall back to the default their caller passes.
    for (const std::string& key : shape.wrongParts()) values_.erase(key);
}

void KeyValueStore::setFilePath(const std::string& fullPath) {
    // Fixed under the current folder now, like the writable folder.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(fullPath, error);
    filePath_ = error ? fullPath : absolute.lexically_normal().string();
    // Loading clears the map first, so changes not yet flushed to the previous file are dropped.
    load();
}

}  // namespace eng
