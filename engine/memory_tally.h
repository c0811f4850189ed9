#pragma once

// Bytes held by the engine's caches of pixels and sounds, process-wide: what the
// console's `memory` prints beside the map buffers of the world.

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {

enum class MemoryKind { Textures, Fonts, Sounds };
inline constexpr std::size_t kMemoryKinds = 3;

/// Bytes of one kind held now and the most held at once since the start.
struct MemoryFigure {
    std::int64_t now = 0, most = 0;
};

/// The figure of each kind, by MemoryKind. Main thread only, as the caches are.
std::array<MemoryFigure, kMemoryKinds> memoryFigures();

/// Counts `bytes` of a kind for as long as it lives: a member beside what it counts.
class CountedBytes {
public:
    CountedBytes() = default;
    CountedBytes(MemoryKind kind, std::int64_t bytes);
    ~CountedBytes() { release(); }
    CountedBytes(CountedBytes&& other) noexcept
        : kind_(other.kind_), bytes_(std::exchange(other.bytes_, 0)) {}
    CountedBytes& operator=(CountedBytes&& other) noexcept {
        if (this != &other) {
            release();
            kind_ = other.kind_;
            bytes_ = std::exchange(other.bytes_, 0);
        }
        return *this;
    }

private:
    void release();
    MemoryKind kind_ = MemoryKind::Textures;
    std::int64_t bytes_ = 0;
};

}  // namespace engine
