#pragma once

#include <string>

#include "engine/backend/SdlHandles.h"

namespace eng {

// A picture file decoded as SDL decodes it (any pixel format), for a caller that converts it once
// into its own format; null, with the same line on stderr as `loadImage`, when it cannot be.
// Defined with `loadImage` (ImageFiles.cpp).
[[nodiscard]] sdl::SurfacePtr loadSurface(const std::string& path);

}  // namespace eng
