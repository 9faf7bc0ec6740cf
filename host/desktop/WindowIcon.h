#pragma once

#include <cstdint>
#include <vector>

namespace vexilla {

// The program's icon as a PNG (the 64-pixel one of host/desktop/icons), compiled into the
// program so that its window shows it wherever it runs.
[[nodiscard]] const std::vector<std::uint8_t>& windowIconPng();

}  // namespace vexilla
