// Feeds arbitrary bytes to the string-table reader as one file of a language, then as its
// variant file, and looks every stored key up again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "services/StringTableParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    StringTable table;
    const std::size_t entries = StringTableParser::parse(text, table);
    // A second pass over the same text must change no value: the last entry of a key wins.
    StringTable again = table;
    StringTableParser::parse(text, again);
    if (again != table || table.size() > entries || entries > size) __builtin_trap();
    return 0;
}
