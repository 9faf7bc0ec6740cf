#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Variant.h"

namespace eng {

// Reads and writes XML property lists (Apple's format, the one Python's plistlib speaks).
//
// Kinds: <dict> is a VariantMap, <array> a VariantVector, <string> and <key> text, <integer> a
// 64-bit integer (decimal or 0x hex; clamped), <real> a double, <true/>/<false/> booleans, <data>
// (base64) a Data value, and <date> is read as its text. Entities, character references, CDATA
// sections, comments, the XML declaration and a DOCTYPE are understood; binary property lists are
// not. The reader never recurses, and nesting deeper than `kMaxDepth` is an error.
class Plist {
  public:
    static constexpr int kMaxDepth = 512;

    // The root value, or nullopt with a message ("line N: what went wrong") in `error`.
    [[nodiscard]] static std::optional<Variant> tryParse(std::string_view xml, std::string& error);
    // The root value, or a null Variant and one line on stderr naming `sourceName`.
    [[nodiscard]] static Variant parse(std::string_view xml,
                                       const std::string& sourceName = "plist");

    // A complete document with the XML declaration and the DOCTYPE, tab-indented. Dictionary keys
    // are written in sorted order (integer-keyed maps in numeric order) so the same value always
    // gives the same bytes. A null has no form in the format: it is left out of dictionaries,
    // written as an empty string inside arrays, and an empty dictionary at the root. Floats are
    // written in their shortest round-trip form; control characters as character references.
    [[nodiscard]] static std::string write(const Variant& root);
};

}  // namespace eng
