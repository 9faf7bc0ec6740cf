/*
 * Holds one table of texts per language and answers lookups from the table that currentTable_
 * points to. Adding a file only records its path unless its language is current; the parsing
 * happens in parsePendingFiles, which setLocale and direct requests for a table reach through
 * tableForLanguage. localize and isLocalized read the current table without looking for pending
 * files, so a language's files must be parsed before lookups can see their texts.
 */
#include "services/Localization.h"

#include <cstdio>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Stage.h"
#include "engine/storage/Files.h"

namespace {

// Room for the game's texts and languages without rehashing while the tables load.
constexpr std::size_t kEntriesPerLanguage = 1024;
constexpr std::size_t kLanguages = 10;

}  // namespace

Localization* Localization::getInstance() {
    static Localization* instance = new Localization();  // lives until the process ends
    return instance;
}

Localization::Localization() : tables_(kLanguages) {}

void Localization::loadLocale(const std::string& languageCode, const std::string& fileName) {
    const std::string path = eng::Files::instance().fullPathForFilename(fileName);
    if (path.empty()) return;
    tableCreatingLanguage(languageCode);
    pendingPaths_[languageCode].push_back(path);
    if (languageCode == currentLanguage_) parsePendingFiles(languageCode);
}

void Localization::loadLocaleFromText(const std::string& languageCode, std::string_view text) {
    StringTable& table = tableCreatingLanguage(languageCode);
    // Earlier files go first because a later entry replaces an earlier one with the same key.
    parsePendingFiles(languageCode);
    StringTableParser::parse(text, table);
}

void Localization::parsePendingFiles(const std::string& languageCode) const {
    const auto pending = pendingPaths_.find(languageCode);
    if (pending == pendingPaths_.end()) return;
    // The list is taken out and erased before any file is read, so a recorded path is tried once:
    // a file that cannot be read is not tried again on the next request.
    const std::vector<std::string> paths = std::move(pending->second);
    pendingPaths_.erase(pending);
    // at() relies on loadLocale creating the table before it records a path.
    StringTable& table = tables_.at(languageCode);
    for (const std::string& path : paths) {
        const auto text = eng::Files::instance().readText(path);
        if (!text) continue;
        std::vector<StringTableParser::Warning> warnings;
        StringTableParser::parse(*text, table, &warnings);
        for (const StringTableParser::Warning& warning : warnings) {
            const std::string place =
                warning.line == 0 ? path : path + ":" + std::to_string(warning.line);
            std::fprintf(stderr, "Localization: %s: %s\n", place.c_str(), warning.message.c_str());
        }
    }
}

StringTable& Localization::tableCreatingLanguage(const std::string& languageCode) {
    auto found = tables_.find(languageCode);
    if (found != tables_.end()) return found->second;
    languages_.push_back(languageCode);
    // An unordered_map keeps its elements in place when it rehashes, so currentTable_ and the
    // references handed out stay valid as languages are added.
    return tables_.emplace(languageCode, StringTable(kEntriesPerLanguage)).first->second;
}

bool Localization::setLocale(const std::string& languageCode) {
    const StringTable* table = tableForLanguage(languageCode);
    if (!table) return false;
    const bool changed = languageCode != currentLanguage_;
    // Both members change before the event goes out, so a listener that calls localize already
    // gets the new language.
    currentLanguage_ = languageCode;
    currentTable_ = table;
    if (changed) {
        eng::Stage::instance().getEventDispatcher()->dispatchCustomEvent(kLanguageChangedEvent);
    }
    return true;
}

const std::string& Localization::localize(const std::string& key) const {
    if (!currentTable_) return key;
    auto found = currentTable_->find(key);
    return found == currentTable_->end() ? key : found->second;
}

// Returns by value because the key may be a temporary; a reference to it, the answer when there is
// no text, would dangle.
std::string Localization::localize(std::string&& key) const {
    if (!currentTable_) return std::move(key);
    auto found = currentTable_->find(key);
    return found == currentTable_->end() ? std::move(key) : found->second;
}

bool Localization::isLocalized(const std::string& key) const {
    return currentTable_ && currentTable_->contains(key);
}

bool Localization::containsLanguageCode(const std::string& languageCode) const {
    return tables_.contains(languageCode);
}

const std::string& Localization::getDefaultLanguage() const {
    static const std::string none;
    return languages_.empty() ? none : languages_.front();
}

const StringTable* Localization::tableForLanguage(const std::string& languageCode) const {
    auto found = tables_.find(languageCode);
    if (found == tables_.end()) return nullptr;
    parsePendingFiles(languageCode);
    return &found->second;
}
