#pragma once

// The bounds on what content may ask of the machine, all in one place. A content pack is
// outside input: a file past one of these stops its load with a message naming the file,
// the limit and the value, and the session goes on in the scene it was in. Each is far
// above what the shipped content needs (docs/engine.md lists them with those figures).

#include <cstdint>

namespace engine::limits {

/// Bytes of one content file as read, after a .zip inflates it.
inline constexpr std::int64_t kContentFileBytes = 64LL << 20;
/// Bytes of one JSON content file (scene, template, map, tileset ...): its parsed tree
/// takes several times the text.
inline constexpr std::int64_t kJsonFileBytes = 16LL << 20;
/// Deepest nesting of arrays and objects in a JSON file (a scene hierarchy of ~30 levels).
inline constexpr int kJsonDepth = 96;
/// Bytes of one sound effect's file: an effect is decoded whole, some ten times its size.
inline constexpr std::int64_t kSoundEffectBytes = 4LL << 20;
/// Widest and tallest image, in pixels, read from its header before it is decoded.
inline constexpr std::int64_t kImageSide = 8192;
/// Bytes of one image decoded (4 bytes a pixel).
inline constexpr std::int64_t kImageBytes = 64LL << 20;
/// Cells of one tile layer or chunk.
inline constexpr std::int64_t kLayerCells = 1LL << 22;
/// Cells of all of a map's tile layers together.
inline constexpr std::int64_t kMapCells = 1LL << 22;
/// Objects of all of a map's object layers together.
inline constexpr std::int64_t kMapObjects = 1LL << 12;
/// Entities one scene load may create (every template instance and map object counted).
inline constexpr std::int64_t kSceneEntities = 1LL << 17;

}  // namespace engine::limits
