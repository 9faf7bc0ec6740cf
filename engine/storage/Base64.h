#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Variant.h"

namespace eng {

// Standard base64 (RFC 4648 alphabet, '=' padding), as property lists store their <data>.
[[nodiscard]] std::string base64Encode(const VariantData& bytes);
// Decodes, skipping ASCII white space (property lists wrap long data over lines); missing
// padding is accepted. Any other character, or padding in the middle, gives nullopt.
[[nodiscard]] std::optional<VariantData> base64Decode(std::string_view text);

}  // namespace eng
