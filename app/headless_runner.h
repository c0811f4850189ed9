#pragma once

// The headless runner: the game without a window. It loads build index 0, then reads
// console commands (app/console/console.h), one a line, running frames only when told to
// (`frames N`), each of the run's fixed real time step. Log lines go to standard output
// as "log: <text>", between the answers, in the order they happen.

#include <istream>
#include <ostream>

#include "app/app_options.h"

namespace app {

/// Runs a session on the given streams; `options.contentDir` must be set. After the
/// script (unless it quits): --frames N more frames, then the --screenshot. Returns the
/// exit status: 0 at the end, 2 after a failed command (its "error: ..." line on `err`),
/// 1 when the game cannot start (the store or the first scene fails; message on `err`).
int runHeadless(const AppOptions& options, std::istream& script, std::ostream& out,
                std::ostream& err);

/// As above on the process's streams; the script comes from options.scriptPath (empty or
/// "-": standard input; not read at all when only --frames/--screenshot are given).
int runHeadless(const AppOptions& options);

}  // namespace app
