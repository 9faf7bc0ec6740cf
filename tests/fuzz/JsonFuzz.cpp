// Feeds arbitrary bytes to the JSON reader (the desktop's remote values are read with it), and
// checks that any bytes written as a JSON string read back unchanged.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "services/JsonReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const JsonReader::Result result = JsonReader::parse(text);
    if (!result.value && result.error.empty()) __builtin_trap();
    const JsonReader::Result quoted = JsonReader::parse(JsonReader::quote(text));
    if (!quoted.value || quoted.value->asString() != text) __builtin_trap();
    return 0;
}
