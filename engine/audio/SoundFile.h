#pragma once

#include <string>

namespace eng {

// Sounds ship as WAV, the one container SDL's own audio decodes. The game names a sound by its
// file name with the extension it was first made in ("button.mp3"); the device plays the WAV of
// the same stem ("button.wav"). A name that ends in ".wav" names itself, a name without an
// extension gets ".wav". Only the last path component's extension counts.
[[nodiscard]] std::string soundFileFor(const std::string& name);

}  // namespace eng
