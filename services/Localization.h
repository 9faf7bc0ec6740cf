#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "services/StringTableParser.h"

// The interface texts of every language, and the translation of keys (mostly the English
// wording) into the current language. The languages and their files are registered at start-up;
// a language's files are read and parsed when it is first needed (made current, or its table
// asked for), so a start parses only the language in use. Tables only grow; switching languages
// only moves the current table. Main thread only.
class Localization {
  public:
    // The custom event sent through the engine's dispatcher when the language changes.
    static constexpr const char* kLanguageChangedEvent = "Localization_LanguageChanged";

    // The instance, created on first use and kept until the process ends.
    static Localization* getInstance();
    // An empty set of tables; the game uses `getInstance()` only.
    Localization();

    // Adds a string-table file (found through the search paths) to the language's table,
    // creating and registering the language on the first file found; the file is parsed when the
    // language is first needed (at once when it is the current one). A missing file is skipped
    // in silence.
    void loadLocale(const std::string& languageCode, const std::string& fileName);
    // The same with the file's text at hand, parsed at once (after the files added before it).
    void loadLocaleFromText(const std::string& languageCode, std::string_view text);

    // Makes a loaded language current; false (and nothing changed) for an unknown one. Sends
    // the language-changed event, before it returns, only when the language differs from the
    // previous one.
    bool setLocale(const std::string& languageCode);

    // The text under `key` in the current language, or the key itself. The reference stays
    // valid as long as the tables (or the caller's key).
    [[nodiscard]] const std::string& localize(const std::string& key) const;
    [[nodiscard]] std::string localize(std::string&& key) const;
    [[nodiscard]] bool isLocalized(const std::string& key) const;

    [[nodiscard]] bool containsLanguageCode(const std::string& languageCode) const;
    // The first language loaded; "" while none is.
    [[nodiscard]] const std::string& getDefaultLanguage() const;
    // The current language; "" until the first successful `setLocale`.
    [[nodiscard]] const std::string& getCurrentLanguage() const { return currentLanguage_; }
    // The languages in the order they were first loaded.
    [[nodiscard]] const std::vector<std::string>& getLanguages() const { return languages_; }
    // A language's table (its files parsed now if they were not yet), or null.
    [[nodiscard]] const StringTable* tableForLanguage(const std::string& languageCode) const;

  private:
    StringTable& tableCreatingLanguage(const std::string& languageCode);
    // Parses the language's files that were added and not parsed yet, in the order added.
    void parsePendingFiles(const std::string& languageCode) const;

    // Filled lazily by parsePendingFiles, also from the const lookups.
    mutable std::unordered_map<std::string, StringTable> tables_;
    mutable std::unordered_map<std::string, std::vector<std::string>> pendingPaths_;
    std::vector<std::string> languages_;
    std::string currentLanguage_;
    const StringTable* currentTable_ = nullptr;
};
