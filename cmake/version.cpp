// The game's version, compiled into the game library so that every build carries it.
namespace vexilla {
extern const char* const kVersion;
const char* const kVersion = "0.1";
}  // namespace vexilla
