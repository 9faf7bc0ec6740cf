#pragma once

#include <string>

namespace eng {

// The per-user folders of the desktop, following the XDG base directory rules: the variable when
// it holds an absolute path, else the folder under $HOME, then our own "vexilla/" below it. Both
// answers are absolute and end in '/'; nothing is created.
[[nodiscard]] std::string userDataFolder();
[[nodiscard]] std::string userConfigFolder();
// XDG_STATE_HOME, else ~/.local/state: what is kept between runs but is neither data nor
// settings (the analytics log).
[[nodiscard]] std::string userStateFolder();

}  // namespace eng
