/*
 * Copies a database file and its -wal into a new folder beside it, and clears away such folders
 * once their session is gone. A flock inside the folder tells the two cases apart: the constructor
 * holds it for the object's life, and sweep deletes a folder only after getting that lock itself.
 * The system drops a flock when its process dies, so a killed session's folder becomes free.
 */
#include "engine/store_check_copy.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPrefix = "store.db.check-";
constexpr const char* kLock = "lock";

fs::path withSuffix(const fs::path& file, const char* suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// The lock file of a check folder, held: -1 when another session holds it.
int takeLock(const fs::path& folder) {
    const int fd = ::open((folder / kLock).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    // LOCK_NB makes a held lock fail at once, so sweep moves on instead of waiting.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
    ::close(fd);
    return -1;
}

}  // namespace

StoreCheckCopy::StoreCheckCopy(const fs::path& file) {
    std::string pattern = (file.parent_path() / (std::string(kPrefix) + "XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
        std::error_code ec(errno, std::generic_category());
        fault_ = "no room in the data folder to check it: " + ec.message();
        return;
    }
    // mkdtemp has replaced the XXXXXX in place, so pattern now names the real folder.
    folder_ = pattern;
    lock_ = takeLock(folder_);
    copy_ = folder_ / "store.db";
    std::error_code ec;
    fs::copy_file(file, copy_, ec);
    if (!ec && fs::exists(withSuffix(file, "-wal")))
        fs::copy_file(withSuffix(file, "-wal"), withSuffix(copy_, "-wal"), ec);
    if (ec) fault_ = "cannot copy it to check it: " + ec.message();
}

StoreCheckCopy::~StoreCheckCopy() {
    std::error_code ec;
    if (!folder_.empty()) fs::remove_all(folder_, ec);
    if (lock_ >= 0) ::close(lock_);
}

void StoreCheckCopy::sweep(const fs::path& dataDir) {
    std::error_code ec;
    for (fs::directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path folder = it->path();
        if (!folder.filename().string().starts_with(kPrefix) || !it->is_directory(ec)) continue;
        const int lock = takeLock(folder);
        if (lock < 0) continue;  // its session still checks
        fs::remove_all(folder, ec);
        ::close(lock);
    }
}

}  // namespace engine
