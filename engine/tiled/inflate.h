#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::tiled {

/// Unpacks a zlib or gzip stream (Tiled's "zlib" and "gzip" tile layer compression)
/// that must hold exactly `expectedBytes`. On failure returns nullopt and says why in
/// `fault` (damaged stream, too short, too long).
std::optional<std::vector<std::uint8_t>> inflateExactly(std::span<const std::uint8_t> packed,
                                                        std::size_t expectedBytes,
                                                        std::string& fault);

/// Unpacks a Zstandard frame (Tiled's "zstd" tile layer compression) the same way.
std::optional<std::vector<std::uint8_t>> unzstdExactly(std::span<const std::uint8_t> packed,
                                                       std::size_t expectedBytes,
                                                       std::string& fault);

}  // namespace engine::tiled
