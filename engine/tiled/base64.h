#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine::tiled {

/// Decodes standard base64 (RFC 4648, '=' padding optional, whitespace skipped).
/// nullopt when the text holds anything else.
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text);

}  // namespace engine::tiled
