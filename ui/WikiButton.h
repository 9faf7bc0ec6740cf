#pragma once

#include <optional>
#include <string>

#include "ui/OpenURLButton.h"

class DataEntry;

// The link from an entry to its article in the online encyclopedia, in the current interface
// language. The article's title is the entry's "wiki" key localized: its "-wiki" form when the
// string tables have one, else the key's own text stripped of rich-text markup.
class WikiButton : public OpenURLButton {
  public:
    // Null for a null entry, an entry without a "wiki" key, a key the string tables do not
    // translate, or a missing picture.
    static WikiButton* create(const DataEntry* entry);

    // The article title of an entry, or nothing when it has none.
    [[nodiscard]] static std::optional<std::string> articleTitle(const DataEntry* entry);
    // "https://<language>.<encyclopedia host>/wiki/" for the current interface language.
    [[nodiscard]] static std::string articleBaseAddress();

    static constexpr const char* kText = "Wiki";
    static constexpr const char* kPicture = "letters/new-open-button2.png";
    static constexpr int kLabelConfig = 2;

  private:
    WikiButton() = default;
};
