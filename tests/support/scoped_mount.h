#pragma once

// A file system mounted for the life of a test, to make a disk full or read-only for
// real: a small tmpfs, or a read-only bind mount of a file or folder in its own place.
// Mounting needs root (and a kernel that lets this container mount); `unavailable`
// says why not, for the test to skip with.

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace support {

class ScopedMount final {
public:
    /// A tmpfs of `bytes` on `folder` (made if missing).
    static ScopedMount tmpfs(const std::filesystem::path& folder, std::size_t bytes,
                             bool readOnly = false) {
        std::filesystem::create_directories(folder);
        const std::string options = "size=" + std::to_string(bytes);
        ScopedMount m(folder);
        m.ok_ = ::mount("tmpfs", folder.c_str(), "tmpfs", readOnly ? MS_RDONLY : 0,
                        options.c_str()) == 0;
        m.fault_ = m.ok_ ? "" : std::strerror(errno);
        return m;
    }
    /// `path` read-only where it is, until the mount ends.
    static ScopedMount readOnly(const std::filesystem::path& path) {
        ScopedMount m(path);
        m.ok_ = ::mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) == 0;
        if (m.ok_ && ::mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                             nullptr) != 0) {
            m.fault_ = std::strerror(errno);
        }
        if (!m.ok_) m.fault_ = std::strerror(errno);
        return m;
    }

    ScopedMount(ScopedMount&& other) noexcept
        : path_(std::move(other.path_)), ok_(other.ok_), fault_(std::move(other.fault_)) {
        other.ok_ = false;
    }
    ScopedMount& operator=(ScopedMount&&) = delete;
    ~ScopedMount() { end(); }

    /// Empty when mounted, else why not (for GTEST_SKIP).
    std::string unavailable() const {
        if (geteuid() != 0) return "mounting a file system needs root";
        return fault_.empty() ? "" : "cannot mount on " + path_.string() + ": " + fault_;
    }
    /// Unmounts now; what was there before shows again.
    void end() {
        if (ok_) ::umount2(path_.c_str(), MNT_DETACH);
        ok_ = false;
    }

private:
    explicit ScopedMount(std::filesystem::path path) : path_(std::move(path)) {}

    std::filesystem::path path_;
    bool ok_ = false;
    std::string fault_;
};

}  // namespace support
