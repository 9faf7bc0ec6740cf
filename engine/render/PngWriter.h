#pragma once

#include <functional>
#include <string>

#include "engine/render/Image.h"

namespace eng {

// Writes a picture as a PNG file; answers false (with a line on stderr) when it cannot. The
// backend provides it so that the scene graph never depends on a picture library.
using PngWriter = std::function<bool(const Image& image, const std::string& path)>;

}  // namespace eng
