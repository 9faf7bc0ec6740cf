/*
 * Turns a Variant tree into the text of an XML property list, and passes text the other way to a
 * PlistReader. Writing starts in `write`, which puts down the fixed header, lets one PlistWriter
 * append the tree to its `out` string by recursion, and closes the root element. A nested value
 * starts on a line of its own, one tab deeper than its container. Reading has two forms: one hands
 * the error message to the caller, the other prints it and returns a null.
 */
#include "engine/storage/Plist.h"

#include <charconv>
#include <cstdio>

#include "engine/storage/Base64.h"
#include "engine/storage/PlistReader.h"

namespace eng {

namespace {

// Bytes of 0x80 and above pass through unchanged, so UTF-8 text stays as it is. The cast to
// unsigned char matters for them: a negative char would otherwise count as below 0x20.
void appendEscaped(std::string& out, const std::string& text) {
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '\t':
            case '\n':
                out += c;
                break;
            default:
                // A raw '\r' would be read back as '\n'; other control characters are not
                // allowed raw in XML at all.
                if (static_cast<unsigned char>(c) < 0x20) {
                    // The reference is decimal: '\r' becomes &#13;, which the reader turns back
                    // into the byte without its line-end handling.
                    out += "&#" + std::to_string(static_cast<int>(c)) + ";";
                } else {
                    out += c;
                }
        }
    }
}

template <typename Number>
std::string shortestForm(Number value) {
    // Without a precision, to_chars gives the fewest digits that read back as the same value of
    // the same type, so 0.1f gives 0.1 and not the longer digits of its double value. No
    // terminating null is written, so result.ptr marks the end.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

class PlistWriter {
  public:
    std::string out;

    // Recursion is bounded by the depth of a value our own code built.
    void writeValue(const Variant& value, int depth) {
        indent(depth);
        switch (value.getType()) {
            case Variant::Type::Null:
                // Reached for array elements only: `write` handles a null root and `writeEntry`
                // drops null entries.
                out += "<string></string>\n";
                break;
            case Variant::Type::Boolean:
                out += value.asBool() ? "<true/>\n" : "<false/>\n";
                break;
            case Variant::Type::Integer:
                leaf("integer", std::to_string(value.asInt64()));
                break;
            case Variant::Type::Float:
                leaf("real", shortestForm(value.asFloat()));
                break;
            case Variant::Type::Double:
                leaf("real", shortestForm(value.asDouble()));
                break;
            case Variant::Type::String:
                textLeaf("string", value.asString());
                break;
            case Variant::Type::Data:
                leaf("data", base64Encode(value.asData()));
                break;
            case Variant::Type::Vector:
                writeArray(value.asVariantVector(), depth);
                break;
            case Variant::Type::Map:
                writeDict(value.asVariantMap(), depth);
                break;
            case Variant::Type::IntMap:
                writeIntDict(value.asIntMap(), depth);
                break;
        }
    }

    // Expects the opening indent to be in place already. A map holding only nulls counts as empty,
    // because `writeEntry` would skip all its entries.
    void writeDict(const VariantMap& map, int depth) {
        if (!hasNonNull(map)) {
            out += "<dict/>\n";
            return;
        }
        out += "<dict>\n";
        for (const auto& [key, item] : map) writeEntry(key, item, depth + 1);
        indent(depth);
        out += "</dict>\n";
    }

  private:
    // Keys become decimal text, so key 7 reads back as the string key "7" in a VariantMap.
    void writeIntDict(const VariantIntMap& map, int depth) {
        if (!hasNonNull(map)) {
            out += "<dict/>\n";
            return;
        }
        out += "<dict>\n";
        for (const auto& [key, item] : map) writeEntry(std::to_string(key), item, depth + 1);
        indent(depth);
        out += "</dict>\n";
    }

    void writeArray(const VariantVector& items, int depth) {
        if (items.empty()) {
            out += "<array/>\n";
            return;
        }
        out += "<array>\n";
        // Nulls are kept here so that the elements after them keep their index.
        for (const Variant& item : items) writeValue(item, depth + 1);
        indent(depth);
        out += "</array>\n";
    }

    void writeEntry(const std::string& key, const Variant& item, int depth) {
        if (item.isNull()) return;  // an absent key reads back as null anyway
        indent(depth);
        textLeaf("key", key);
        writeValue(item, depth);
    }

    template <typename Map>
    static bool hasNonNull(const Map& map) {
        for (const auto& entry : map) {
            if (!entry.second.isNull()) return true;
        }
        return false;
    }

    // `text` goes in unescaped, so this is for numbers and base64; free text and keys go through
    // `textLeaf`.
    void leaf(const char* element, const std::string& text) {
        out += '<';
        out += element;
        out += '>';
        out += text;
        out += "</";
        out += element;
        out += ">\n";
    }

    void textLeaf(const char* element, const std::string& text) {
        out += '<';
        out += element;
        out += '>';
        appendEscaped(out, text);
        out += "</";
        out += element;
        out += ">\n";
    }

    void indent(int depth) { out.append(static_cast<std::size_t>(depth), '\t'); }
};

}  // namespace

std::optional<Variant> Plist::tryParse(std::string_view xml, std::string& error) {
    return PlistReader(xml).read(error);
}

Variant Plist::parse(std::string_view xml, const std::string& sourceName) {
    std::string error;
    if (auto root = tryParse(xml, error)) return std::move(*root);
    std::fprintf(stderr, "Plist: %s: %s\n", sourceName.c_str(), error.c_str());
    return Variant();
}

std::string Plist::write(const Variant& root) {
    PlistWriter writer;
    writer.out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    if (root.isNull()) {
        writer.writeDict({}, 0);
    } else {
        writer.writeValue(root, 0);
    }
    writer.out += "</plist>\n";
    // A member of a local object is not moved on return by itself; without std::move the whole
    // text would be copied.
    return std::move(writer.out);
}

}  // namespace eng
