// The script loader on arbitrary bytes: it must never crash, a refusal names a line and quotes
// no more than a bounded excerpt of it, and a refused script holds no command.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/desktop/ScriptRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vexilla::ScriptRunner runner;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (runner.load(text)) return 0;
    const std::string& error = runner.error();
    if (error.rfind("line ", 0) != 0 || runner.commandCount() != 0) {
        std::fprintf(stderr, "ScriptFuzz: a refusal without its line, or half a script kept\n");
        std::abort();
    }
    // The message's own words are short: what it quotes is cut at 200 bytes.
    if (error.size() > 1000) {
        std::fprintf(stderr, "ScriptFuzz: a message of %zu bytes\n", error.size());
        std::abort();
    }
    return 0;
}
