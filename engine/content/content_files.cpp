#include "engine/content/content_files.h"

#include <physfs.h>

#include <cstdlib>
#include <map>
#include <mutex>

#include "engine/content/content_path.h"
#include "engine/content/folder_bounds.h"
#include "engine/content/zip_damage.h"
#include "engine/limits.h"
#include "engine/load_error.h"

namespace engine {

namespace {

// PhysicsFS has one search path per process. Each root gets a mount point of its own
// ("/root3/..."), shared by every ContentFiles of that root: PhysicsFS mounts a folder
// only once, and unmounting it would pull it from under another World of the same root.
// The library runs while any root is mounted.
struct Mounts {
    struct Mount {
        std::string point;
        int users = 0;
    };
    std::mutex mutex;
    std::map<std::string, Mount> byRoot;
    int nextId = 0;
};

Mounts& mounts() {
    static Mounts m;
    return m;
}

std::string lastPhysfsError() {
    const char* why = PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
    return why ? why : "unknown error";
}

// PhysicsFS looks for the program's own folder at its start, which we never read from:
// where the system cannot tell (no /proc/self/exe, as in a browser), it takes the folder
// of this path instead of refusing to start.
constexpr const char* kProgramPath = "./swordbow";

// Why PHYSFS_init failed. It drops its error state when it gives up, so a reason it
// no longer holds is looked for in what the start needs besides memory: a home folder.
std::string startFault() {
    if (const PHYSFS_ErrorCode code = PHYSFS_getLastErrorCode(); code != PHYSFS_ERR_OK)
        return PHYSFS_getErrorByCode(code);
    const char* home = std::getenv("HOME");
    if (!home || !*home) return "no home folder (HOME is not set)";
    return "out of memory or no user account (PhysicsFS keeps no reason)";
}

std::string mount(const std::string& root) {
    Mounts& m = mounts();
    std::lock_guard lock(m.mutex);
    if (auto it = m.byRoot.find(root); it != m.byRoot.end()) {
        ++it->second.users;
        return it->second.point;
    }
    if (m.byRoot.empty()) {
        if (!PHYSFS_init(kProgramPath))
            throw LoadError(root + ": cannot start the content file library: " + startFault());
        PHYSFS_permitSymbolicLinks(1);
    }
    const std::string point = "/root" + std::to_string(m.nextId++);
    if (!PHYSFS_mount(root.c_str(), point.c_str(), 1)) {
        // PhysicsFS says only that no archiver took the file; a damaged zip is named so.
        std::string why = lastPhysfsError();
        if (std::string damage = zipDamage(root); !damage.empty()) why = std::move(damage);
        if (m.byRoot.empty()) PHYSFS_deinit();
        throw LoadError(root + ": cannot open the content folder or archive: " + why);
    }
    m.byRoot.emplace(root, Mounts::Mount{point, 1});
    return point;
}

void unmount(const std::string& root) {
    Mounts& m = mounts();
    std::lock_guard lock(m.mutex);
    auto it = m.byRoot.find(root);
    if (it == m.byRoot.end() || --it->second.users > 0) return;
    PHYSFS_unmount(root.c_str());
    m.byRoot.erase(it);
    if (m.byRoot.empty()) PHYSFS_deinit();
}

// Closes the file however the read ends.
struct OpenFile {
    PHYSFS_File* file;
    ~OpenFile() {
        if (file) PHYSFS_close(file);
    }
};

}  // namespace

ContentFiles::ContentFiles(std::filesystem::path root) : root_(std::move(root)) {
    if (root_.empty()) return;
    mountPoint_ = mount(root_.string());
    std::error_code unknown;  // then treated as a folder, whose files are compared
    archive_ = std::filesystem::is_regular_file(root_, unknown);
    // An archive holds its own links (PhysicsFS resolves them inside it): nothing to check.
    if (!archive_) realRoot_ = resolvedPath(root_);
}

ContentFiles::~ContentFiles() {
    if (!mountPoint_.empty()) unmount(root_.string());
}

std::string ContentFiles::label(std::string_view path) const { return (root_ / path).string(); }

std::string ContentFiles::mounted(std::string_view path) const {
    return mountPoint_ + "/" + std::string(path);
}

bool ContentFiles::isFile(std::string_view path) const {
    if (mountPoint_.empty() || !contentPathFault(path).empty()) return false;
    PHYSFS_Stat st;
    if (!PHYSFS_stat(mounted(path).c_str(), &st)) return false;
    if (st.filetype == PHYSFS_FILETYPE_REGULAR) return true;
    // A link says nothing of what it points at; opening it does.
    return st.filetype == PHYSFS_FILETYPE_SYMLINK &&
           OpenFile{PHYSFS_openRead(mounted(path).c_str())}.file;
}

void ContentFiles::refuseOutside(std::string_view path) const {
    if (const std::string fault = contentPathFault(path); !fault.empty())
        throw LoadError(root_.string() + ": \"" + std::string(path) +
                        "\" is not a path inside the content folder: it " + fault);
}

// A folder may link files it shares (tests link the game's art), but a link's target must
// lie inside the root as well: a link to /etc/passwd reads nothing, and no message quotes
// what such a file holds.
void ContentFiles::refuseLinksOutside(std::string_view path) const {
    if (realRoot_.empty()) return;
    const std::filesystem::path real = resolvedPath(root_ / path);
    if (real.empty()) return;  // the read that follows names what is wrong
    if (!liesInside(real, realRoot_))
        throw LoadError(label(path) +
                        ": cannot read the file: it is a symbolic link (or inside one) to " +
                        "a place outside the content folder");
}

std::optional<std::string> ContentFiles::readIfPresent(std::string_view path,
                                                       std::int64_t maxBytes) const {
    refuseOutside(path);
    if (!isFile(path)) return std::nullopt;
    return read(path, maxBytes);
}

std::string ContentFiles::read(std::string_view path, std::int64_t maxBytes) const {
    refuseOutside(path);
    if (mountPoint_.empty())
        throw LoadError(std::string(path) + ": cannot read the file: no content folder is set");
    refuseLinksOutside(path);
    const auto fail = [&] {
        std::string why = lastPhysfsError();
        if (archive_) {
            if (std::string damage = zipDamage(root_.string()); !damage.empty())
                why = std::move(damage);
        }
        throw LoadError(label(path) + ": cannot read the file: " + why);
    };
    const auto tooLarge = [&](std::int64_t bytes, const char* how) {
        throw LoadError(label(path) + ": cannot read the file: it is " + how +
                        std::to_string(bytes) + " bytes, over the limit of " +
                        std::to_string(maxBytes) + " bytes for one content file");
    };
    OpenFile in{PHYSFS_openRead(mounted(path).c_str())};
    if (!in.file) fail();
    std::string bytes;
    // A zip's directory may lie about the size: the bound holds on what is read as well.
    const PHYSFS_sint64 length = PHYSFS_fileLength(in.file);
    if (length > maxBytes) tooLarge(length, "");
    if (length > 0) bytes.reserve(static_cast<std::size_t>(length));
    char chunk[1 << 16];
    for (;;) {
        const PHYSFS_sint64 got = PHYSFS_readBytes(in.file, chunk, sizeof chunk);
        if (got < 0) fail();
        if (static_cast<std::int64_t>(bytes.size()) + got > maxBytes)
            tooLarge(maxBytes, "more than ");
        bytes.append(chunk, static_cast<std::size_t>(got));
        if (got < static_cast<PHYSFS_sint64>(sizeof chunk)) break;
    }
    if (!PHYSFS_eof(in.file)) fail();
    return bytes;
}

}  // namespace engine
