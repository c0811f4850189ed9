/*
 * Judges paths purely by their text; the file system is never touched. Both the check and the
 * resolver split on '/' with forEachPart but treat odd parts differently: contentPathFault refuses
 * empty, "." and ".." parts, while resolveContentReference folds them away.
 */
#include "engine/content/content_path.h"

#include <vector>

namespace engine {

namespace {

// Calls part(p) for each '/'-separated part of `path`, empty ones included.
template <class Part>
void forEachPart(std::string_view path, Part part) {
    for (;;) {
        const auto slash = path.find('/');
        part(path.substr(0, slash));
        // The piece after the last slash is passed on too, so "a/" yields "a" and then an empty
        // part.
        if (slash == std::string_view::npos) return;
        path.remove_prefix(slash + 1);
    }
}

}  // namespace

std::string contentPathFault(std::string_view path) {
    if (path.empty()) return "is empty";
    if (path.front() == '/') return "is absolute";
    if (path.find('\\') != std::string_view::npos) return "uses '\\' (content paths use '/')";
    // Keeps the first fault found; forEachPart cannot stop early, so later parts are ignored.
    std::string fault;
    forEachPart(path, [&](std::string_view part) {
        if (!fault.empty()) return;
        if (part.empty())
            fault = "has an empty part";
        else if (part == "." || part == "..")
            fault = "has a \"" + std::string(part) + "\" part";
    });
    return fault;
}

std::string_view contentFolderOf(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
}

std::optional<std::string> resolveContentReference(std::string_view folder,
                                                   std::string_view reference) {
    if (reference.empty() || reference.front() == '/' ||
        reference.find('\\') != std::string_view::npos)
        return std::nullopt;
    std::vector<std::string_view> parts;
    // Stays set once a ".." finds nothing to pop, so "levels" + "../../levels/a.png" is refused
    // although it would come back inside.
    bool escapes = false;
    auto add = [&](std::string_view part) {
        if (part.empty() || part == ".") return;
        if (part != "..")
            parts.push_back(part);
        else if (parts.empty())
            escapes = true;
        else
            parts.pop_back();
    };
    if (!folder.empty()) forEachPart(folder, add);
    forEachPart(reference, add);
    // No parts left means the reference names the root itself, as "levels" + ".." does, not a
    // file.
    if (escapes || parts.empty()) return std::nullopt;
    std::string out;
    for (std::string_view part : parts) {
        if (!out.empty()) out += '/';
        out += part;
    }
    return out;
}

}  // namespace engine
