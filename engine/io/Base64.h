#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Standard Base64 (RFC 4648 alphabet, "=" fill, no line breaks) of arbitrary bytes.
std::string Base64Encode(std::string_view bytes);

// White space anywhere is skipped, as hand-edited or re-wrapped files carry it. Any other
// character outside the alphabet, a wrong length or misplaced fill gives nullopt.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace engine
