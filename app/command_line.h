#pragma once

// The executable's flags:
//   swordbow [--headless] [--script FILE] [--data-dir DIR] [--ads simulated|off]
//            [--frame-dt S] [--content DIR] [--screenshot FILE] [--frames N] [--version] [--help]

#include <stdexcept>
#include <string>
#include <vector>

#include "app/app_options.h"

namespace app {

/// A flag the executable cannot run with; what() names the flag and the fault.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CommandLine {
    AppOptions options;
    /// --help was given: print usageText() and stop.
    bool help = false;
    /// --version was given: print versionText() and stop.
    bool version = false;
};

/// Parses the arguments after the program name. The content folder stays empty unless
/// --content names one (see app/content_locator.h). Throws UsageError for an unknown
/// flag, --script without --headless, a missing or bad value, a frame step that is not > 0, or
/// --frames below 0.
CommandLine parseCommandLine(const std::vector<std::string>& args);

/// The usage text, several lines, ending in a newline.
std::string usageText();
/// "swordbow 1.0.0" and a newline.
std::string versionText();

}  // namespace app
