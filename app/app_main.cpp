#include "app/app_main.h"

#include <csignal>
#include <iostream>

#include "app/command_line.h"
#include "app/content_locator.h"
#include "app/headless_runner.h"
#include "app/window/window_runner.h"

namespace app {

namespace {

int usageError(const std::string& why) {
    std::cerr << "swordbow: " << why << '\n' << usageText();
    return 2;
}

// Without --content: the first content folder found by itself.
bool findContent(AppOptions& options) {
    if (auto found = findContentDir()) {
        options.contentDir = *found;
        return true;
    }
    std::cerr << "swordbow: cannot find the content folder (a folder with build.json); looked in:";
    for (const auto& dir : contentCandidates()) std::cerr << ' ' << dir.string();
    std::cerr << "\n  pass --content PATH (a content folder or a .zip of one)\n";
    return false;
}

}  // namespace

int runApp(const std::vector<std::string>& args) {
#ifdef SIGXFSZ
    // Past a file size limit (ulimit -f) a write fails with EFBIG, which the store takes as
    // a full disk; the signal would end the game in the middle of a save instead.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    CommandLine commandLine;
    try {
        commandLine = parseCommandLine(args);
    } catch (const UsageError& e) {
        return usageError(e.what());
    }
    if (commandLine.help) {
        std::cout << usageText();
        return 0;
    }
    if (commandLine.version) {
        std::cout << versionText();
        return 0;
    }
    AppOptions& options = commandLine.options;
    if (options.contentDir.empty()) {
        if (!findContent(options)) return 1;
    } else if (const std::string fault = contentRootFault(options.contentDir); !fault.empty()) {
        return usageError("--content " + options.contentDir.string() + " " + fault);
    }
    return options.headless ? runHeadless(options) : runWindowed(options);
}

}  // namespace app
