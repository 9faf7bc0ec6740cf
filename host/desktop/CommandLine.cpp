/*
 * Turns the program's arguments into a set of options or an error message, and builds the help
 * text. Parsing is one pass from left to right: flags set a field, while options with a value also
 * consume the argument after them, and sizes and seeds go through strict number parsers. The first
 * problem ends the pass with the message in the result, so a caller has to look at the error
 * before relying on the options. The help text is written by hand apart from the size limit, the
 * folders and the script commands, so a new option needs a branch in the parser and a line in the
 * help.
 */
#include "host/desktop/CommandLine.h"

#include <charconv>

#include "engine/storage/UserFolders.h"
#include "host/desktop/ScriptRunner.h"

namespace vexilla {
namespace {

// Accepts a whole number from 1 to kMaxFrameSide and nothing around it. from_chars takes no
// leading space or plus sign and stops at the first character that doesn't fit, so "720px" fails
// because stop is not at the end; an empty text or one too large for an int fails through the
// error code.
std::optional<int> parsePositive(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || value <= 0 || value > CommandLine::kMaxFrameSide)
        return std::nullopt;
    return value;
}

// Zero is a valid seed, which is why failure is an empty optional and not a special number. The
// unsigned type makes from_chars refuse a minus sign, and 4294967296 is reported as out of range
// instead of wrapping to 0.
std::optional<std::uint32_t> parseSeed(const std::string& text) {
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

// Splits at the first lowercase x: "720x1280" gives 720 and 1280. A second x stays in the height
// part and makes it fail, as in "720x12x3", and a missing side leaves an empty text that is
// refused too.
std::optional<eng::Size> CommandLine::parseSize(const std::string& text) {
    std::size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    auto width = parsePositive(text.substr(0, x));
    auto height = parsePositive(text.substr(x + 1));
    if (!width || !height) return std::nullopt;
    return eng::Size(static_cast<float>(*width), static_cast<float>(*height));
}

CommandLineResult CommandLine::parse(const std::vector<std::string>& arguments) {
    CommandLineResult result;
    DesktopOptions& options = result.options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Takes the next argument as it stands, even one that begins with dashes, and moves i past
        // it so that the loop doesn't read it as an option. On false the error is already set and
        // the caller only has to return. The argument reference still names the option after i has
        // moved.
        auto value = [&](std::string& target) {
            if (i + 1 >= arguments.size()) {
                result.error = argument + " needs a value";
                return false;
            }
            target = arguments[++i];
            if (target.empty()) result.error = argument + " needs a value";
            return !target.empty();
        };
        std::string text;
        if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--demo-ads") {
            options.demoAds = true;
        } else if (argument == "--showcase") {
            options.showcase = true;
        } else if (argument == "--seed") {
            if (!value(text)) return result;
            options.seed = parseSeed(text);
            if (!options.seed) {
                result.error =
                    "--seed wants a whole number from 0 to 4294967295, not \"" + text + "\"";
                return result;
            }
        } else if (argument == "--help" || argument == "-h") {
            // Help doesn't end the pass, so an unknown argument after it still yields an error.
            options.showHelp = true;
        } else if (argument == "--version") {
            options.showVersion = true;
        } else if (argument == "--size") {
            if (!value(text)) return result;
            // A repeated option overwrites the earlier value, so the last one counts; text keeps
            // the raw input for the message below.
            options.frameSize = parseSize(text);
            if (!options.frameSize) {
                result.error = "--size wants WIDTHxHEIGHT in pixels, each from 1 to " +
                               std::to_string(kMaxFrameSide) + ", not \"" + text + "\"";
                return result;
            }
        } else if (argument == "--data-dir") {
            if (!value(options.dataDir)) return result;
        } else if (argument == "--lang") {
            if (!value(options.language)) return result;
        } else if (argument == "--script") {
            if (!value(options.scriptPath)) return result;
        } else if (argument == "--shots") {
            if (!value(options.shotsDir)) return result;
        } else if (argument == "--remote-config") {
            if (!value(options.remoteConfigPath)) return result;
        } else if (argument == "--resources") {
            if (!value(options.resourcesDir)) return result;
        } else {
            result.error = "unknown argument \"" + argument + "\"";
            return result;
        }
    }
    return result;
}

CommandLineResult CommandLine::parse(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    // Starts at 1 because argv[0] is the program's name; with no arguments the list is empty and
    // the options keep their defaults.
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return parse(arguments);
}

std::string CommandLine::keys() {
    return "keys in the window (the mouse is a finger; a touch hides the focus ring):\n"
           "  Tab, Shift+Tab    move the focus ring from button to button; the arrows move it\n"
           "                    to the nearest button that way\n"
           "  Enter, Space      press the button the ring is on; with no ring shown, Enter\n"
           "                    first shows it (on the result screen on the offer that costs\n"
           "                    nothing; in the reset dialog on No)\n"
           "  Esc, Backspace    back; on the main menu a second press within 3 s quits\n"
           "  1 to 9            the answers in reading order (six flags: their places in the\n"
           "                    grid), each shown on its button; 1 and 2 rate a turned\n"
           "                    flashcard; in the table, sort by that column (shown on its\n"
           "                    header)\n"
           "  Space             turns a flashcard, wherever the ring is\n"
           "  letters           spell the name; Backspace sends the last letter back; a letter\n"
           "                    typed without its accent stands for the accented one the next\n"
           "                    box asks for (\"danemark\" spells the German name with its\n"
           "                    umlaut), and in Turkish a capital I (Shift or Caps Lock)\n"
           "                    for the dotted capital I the box asks for\n"
           "  Up, Down          choose a row of the table (Page Up, Page Down: a screenful);\n"
           "                    Enter opens its card; held arrows repeat, the wheel scrolls\n"
           "  F11               fullscreen on or off\n";
}

std::string CommandLine::usage() {
    // Adjacent literals are joined before any + is applied, so a + is needed only around the
    // computed parts. The size limit comes from the constant that parsePositive checks, which
    // keeps the text and the check in step. The settings file name follows the folder directly, so
    // the folder text has to end with its own separator.
    return "usage: vexilla [options]\n"
           "  --headless        render into memory, no window and no sound device\n"
           "  --size WxH        frame size in pixels, each side 1 to " +
           std::to_string(kMaxFrameSide) +
           " (default 720x1280\n"
           "                    headless, otherwise the largest portrait window that fits)\n"
           "  --data-dir DIR    writable folder and settings store\n"
           "  --lang CODE       device language (default: from the environment)\n"
           "  --script FILE     run the commands in FILE (see below)\n"
           "  --shots DIR       folder for the screenshots of `shot NAME`\n"
           "  --seed N          seed of the shared random generator, for repeatable runs\n"
           "  --demo-ads        simulated interstitials (2 s) and rewarded videos (3 s):\n"
           "                    full-screen panels that close themselves; a video pays its\n"
           "                    reward once it has closed\n"
           "  --remote-config FILE  remote configuration values from a JSON object\n"
           "  --showcase        developer option: the engine showcase instead of the game\n"
           "  --resources DIR   the game's content (default: next to the program, then its\n"
           "                    installed share/vexilla)\n"
           "  --version         the version\n"
           "  --help            this text\n"
           "exit status: 0 done, 1 failed, 2 bad arguments or script, 3 progress not saved\n"
           "\n"
           "Progress is kept in " +
           eng::userDataFolder() + " and settings in " + eng::userConfigFolder() +
           "settings.plist\n"
           "(both in DIR with --data-dir DIR).\n"
           "\n" +
           keys() +
           "\n"
           "script commands, one a line ('#' starts a comment; coordinates are design points,\n"
           "origin bottom left; TEXT is the rest of the line, '@KEY' the text of a string-table\n"
           "key in the current language):\n" +
           ScriptRunner::usage();
}

}  // namespace vexilla
