// The property-list reader on arbitrary bytes: it must never crash, hang or read out of bounds,
// must explain every refusal, and whatever it accepts must survive our writer unchanged.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/storage/Plist.h"

namespace {

// Every conversion of every value, so the sanitizers see them on odd numbers and text too.
void touchConversions(const eng::Variant& value) {
    (void)value.asBool();
    (void)value.asInt();
    (void)value.asInt64();
    (void)value.asFloat();
    (void)value.asDouble();
    (void)value.asString();
    for (const eng::Variant& item : value.asVariantVector()) touchConversions(item);
    for (const auto& entry : value.asVariantMap()) touchConversions(entry.second);
}

[[noreturn]] void failWith(const char* what, const std::string& detail) {
    std::fprintf(stderr, "PlistFuzz: %s: %s\n", what, detail.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto value = eng::Plist::tryParse(text, error);
    if (!value) {
        if (error.empty()) failWith("refused without a message", "");
        return 0;
    }
    touchConversions(*value);
    const std::string written = eng::Plist::write(*value);
    auto again = eng::Plist::tryParse(written, error);
    if (!again) failWith("our own output does not read back", error);
    if (eng::Plist::write(*again) != written)
        failWith("a second round trip changed the output", written);
    return 0;
}
