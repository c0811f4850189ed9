/*
 * Keeps one level's best run on disk and turns a replay that cannot be read or written into an
 * empty result or false, with a log line. The path is fixed at construction; an empty one means no
 * storage, so read finds nothing and write refuses.
 */
#include "game/player/best_run_file.h"

#include <system_error>

#include "engine/log.h"
#include "engine/time.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolder = "best-runs";

}  // namespace

BestRunFile::BestRunFile(fs::path dataDir, int level) : level_(level) {
    if (!dataDir.empty()) path_ = dataDir / kFolder / replays::replayFileName(level);
}

std::optional<replays::Replay> BestRunFile::read() const {
    std::error_code ec;
    // With an error code, a failed existence check also answers false and counts as no run.
    if (path_.empty() || !fs::exists(path_, ec)) return std::nullopt;
    try {
        replays::Replay run = replays::readReplay(path_);
        // Thrown inside the try, so another level's run is set aside just like an unreadable file.
        if (run.level != level_)
            throw replays::ReplayError(path_.string() + ": holds a run of level " +
                                       std::to_string(run.level));
        return run;
    } catch (const replays::ReplayError& e) {
        setAside(e.what());
    }
    return std::nullopt;
}

bool BestRunFile::write(const replays::Replay& run) const {
    if (path_.empty()) return false;
    try {
        fs::create_directories(path_.parent_path());
        replays::writeReplay(path_, run);
        return true;
    } catch (const std::exception& e) {
        engine::log(std::string("best run not kept: ") + e.what());
    }
    return false;
}

void BestRunFile::drop(const std::string& why) const {
    std::error_code ec;
    fs::remove(path_, ec);
    engine::log("best run " + path_.string() + " dropped: " + why);
}

void BestRunFile::setAside(const std::string& fault) const {
    fs::path target = path_;
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a literal put in
    // front of a temporary string.
    target += ".unreadable-";
    target += engine::utcStamp();
    const fs::path base = target;
    std::error_code ec;
    // A rename can replace an existing file, so a free name is sought first. Each try restarts
    // from base, giving "-2" then "-3", not "-2-3".
    for (int n = 2; fs::exists(target, ec); ++n) {
        target = base;
        target += "-";
        target += std::to_string(n);
    }
    // On failure the file keeps its old name, and the next read meets it again.
    fs::rename(path_, target, ec);
    if (ec)
        engine::log("best run unreadable (" + fault + ") and cannot be set aside: " + ec.message());
    else
        engine::log("best run unreadable (" + fault + "); set aside as " + target.string());
}
