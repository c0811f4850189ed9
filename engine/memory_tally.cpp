/*
 * Keeps one process-wide current and peak byte count per kind, moved by CountedBytes objects as
 * they come and go.
 */
#include "engine/memory_tally.h"

#include <algorithm>

namespace engine {

namespace {
std::array<MemoryFigure, kMemoryKinds>& figures() {
    static std::array<MemoryFigure, kMemoryKinds> all;
    return all;
}

MemoryFigure& figure(MemoryKind kind) { return figures()[static_cast<std::size_t>(kind)]; }
}  // namespace

std::array<MemoryFigure, kMemoryKinds> memoryFigures() { return figures(); }

CountedBytes::CountedBytes(MemoryKind kind, std::int64_t bytes) : kind_(kind), bytes_(bytes) {
    MemoryFigure& f = figure(kind_);
    f.now += bytes_;
    f.most = std::max(f.most, f.now);
}

// Zeroing bytes_ keeps a repeated release, or one after a move, from subtracting twice.
void CountedBytes::release() { figure(kind_).now -= std::exchange(bytes_, 0); }

}  // namespace engine
