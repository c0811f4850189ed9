#pragma once

// What is wrong with a damaged .zip, for messages: PhysicsFS only says that no archiver
// took the file, or that an entry is "not found", which sends a player looking for a
// missing file rather than a broken download.

#include <string>

namespace engine {

/// Empty when `file` is no zip at all (it does not begin as one) or no damage is seen;
/// else what is wrong: "the .zip archive is truncated: ...", "... holds two entries named
/// \"x\"", "... entry \"x\" has a bad offset". Reads only the archive's directory and the
/// entries' local headers.
std::string zipDamage(const std::string& file);

}  // namespace engine
