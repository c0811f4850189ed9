#pragma once

#include <optional>
#include <string>

namespace engine {
class Store;
}

/// The fastest win of each level, kept in the store under keys of its own
/// ("BestTimeMs12": milliseconds of game time), apart from the progress.
class BestTimes final {
public:
    static std::string key(int buildIndex);
    /// The stored best, or nothing when absent or not a positive time.
    static std::optional<int> read(const engine::Store& store, int buildIndex);
    /// Stores `ms` when it beats the stored best (or there is none); true when it did.
    static bool record(engine::Store& store, int buildIndex, int ms);
    /// "0:23.45": minutes, seconds and hundredths.
    static std::string format(int ms);
};
