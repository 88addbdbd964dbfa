// Standard base64 (RFC 4648 alphabet, "=" padding).
#pragma once

#include <string>
#include <string_view>

namespace qm {

std::string base64_encode(std::string_view bytes);
// Decodes, skipping every character outside the alphabet (line breaks, "#" separators,
// padding); a trailing group of two or three characters yields one or two bytes.
std::string base64_decode(std::string_view text);

}  // namespace qm
