#pragma once

namespace vexilla {

// The game's version ("0.1"). It is set once, in the top-level CMakeLists.txt, and compiled into
// the game library; the program's --version, the install files and the about texts read it here.
extern const char* const kVersion;

}  // namespace vexilla
