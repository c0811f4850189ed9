#pragma once

// The open-time check of the store reads a copy: SQLite may write to a database it opens
// (replaying its -wal), and the files found must stay exactly as they were, fit to be set
// aside. The copy lives in the data folder itself, not in a temporary folder a phone may
// not have, and a session killed during the check leaves it for the next one to sweep.

#include <filesystem>
#include <string>

namespace engine {

class StoreCheckCopy final {
public:
    /// Copies `file` and its -wal into a fresh folder beside it
    /// (<dataDir>/store.db.check-XXXXXX), locked while this copy lives.
    explicit StoreCheckCopy(const std::filesystem::path& file);
    ~StoreCheckCopy();
    StoreCheckCopy(const StoreCheckCopy&) = delete;
    StoreCheckCopy& operator=(const StoreCheckCopy&) = delete;

    /// The copy, or empty with `fault()` saying why there is none.
    std::filesystem::path file() const { return fault_.empty() ? copy_ : std::filesystem::path(); }
    const std::string& fault() const { return fault_; }

    /// Removes the check folders in `dataDir` whose session is gone (their lock is free),
    /// leaving those of sessions still checking.
    static void sweep(const std::filesystem::path& dataDir);

private:
    std::filesystem::path folder_, copy_;
    std::string fault_;
    int lock_ = -1;
};

}  // namespace engine
