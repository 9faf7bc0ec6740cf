/*
 * Swaps a sound name's extension for ".wav"; a dot before the last slash belongs to a folder, so
 * "a.b/hit" becomes "a.b/hit.wav".
 */
#include "engine/audio/SoundFile.h"

namespace eng {

std::string soundFileFor(const std::string& name) {
    const std::size_t slash = name.find_last_of('/');
    const std::size_t dot = name.find_last_of('.');
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string stem = hasExtension ? name.substr(0, dot) : name;
    if (stem.empty() || stem.back() == '/') return name;  // "" or ".hidden": not a sound's name
    return stem + ".wav";
}

}  // namespace eng
