#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Variant.h"

namespace eng {

// The XML property-list reader behind `Plist::tryParse`: a single pass over the text with an
// explicit stack of open containers, so hostile nesting costs memory bounded by the depth limit
// and never the call stack.
class PlistReader {
  public:
    explicit PlistReader(std::string_view text) : text_(text) {}

    // The root value, or nullopt with "line N: message" in `error`.
    std::optional<Variant> read(std::string& error);

  private:
    struct Tag {
        std::string_view name;
        bool closing = false;
        bool selfClosing = false;
    };
    struct Frame {
        bool isDict = false;
        Variant value;
        std::string key;
        bool hasKey = false;
    };

    bool readDocument();
    bool handleOpenTag(const Tag& tag);
    bool handleCloseTag(const Tag& tag);
    bool readLeaf(const Tag& tag, Variant& value);
    bool deliver(Variant value);

    bool skipMisc();
    bool skipPast(std::string_view terminator, const char* what);
    bool skipDoctype();
    bool readTag(Tag& tag);
    bool skipAttributes(Tag& tag);
    bool readContent(std::string_view element, std::string& out);
    bool appendReference(std::string& out);

    [[nodiscard]] bool atEnd() const { return pos_ >= text_.size(); }
    [[nodiscard]] bool startsWith(std::string_view prefix) const {
        return text_.substr(pos_, prefix.size()) == prefix;
    }
    void skipWhitespace();
    bool fail(const std::string& message);
    bool failTruncated(std::string_view where);

    std::string_view text_;
    std::size_t pos_ = 0;
    std::string error_;
    std::vector<Frame> stack_;
    std::optional<Variant> root_;
    bool inPlist_ = false;
    bool plistSeen_ = false;
};

}  // namespace eng
