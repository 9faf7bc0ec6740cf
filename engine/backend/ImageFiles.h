#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace eng {

// Decodes a PNG or JPEG file into straight RGBA. An empty image, with a line on stderr, when the
// file is missing or cannot be decoded.
[[nodiscard]] Image loadImage(const std::string& path);
// The same for a picture already in memory; `name` is only used in messages.
[[nodiscard]] Image decodeImage(const std::vector<std::uint8_t>& bytes, const std::string& name);
// Writes the image as PNG; false (with a line on stderr) when it cannot.
bool savePng(const Image& image, const std::string& path);

}  // namespace eng
