// A replay file, as tests/replays keep them and as a player's best run is read back from
// the data folder. Faults must come as ReplayError, and what reads must write back to the
// same run.

#include <cstdlib>
#include <string>

#include "game/player/replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    replays::Replay run;
    try {
        run = replays::parseReplay(text, "fuzz.replay");
    } catch (const replays::ReplayError&) {
        return 0;
    }
    const replays::Replay back = replays::parseReplay(replays::formatReplay(run), "again");
    if (back.level != run.level || back.inputs != run.inputs || back.hash != run.hash ||
        back.timeMs != run.timeMs || back.levelFiles != run.levelFiles ||
        back.path.size() != run.path.size())
        std::abort();
    return 0;
}
