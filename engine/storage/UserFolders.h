#pragma once

#include <string>

namespace eng {

// The per-user folders of the desktop, following the XDG base directory rules: the variable when
// it holds an absolute path, else the folder under $HOME, then our own "vexilla/" below it. Both
// answers are absolute and end in '/'; nothing is created.
[[nodiscard]] std::string userDataFolder();
[[nodiscard]] std::string userConfigFolder();

}  // namespace eng
