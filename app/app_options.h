#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// Which ad network service stands behind adnet::Sdk.
enum class AdsMode {
    Simulated,  ///< ads load after a short delay and show as a plain card (default)
    Off,        ///< nothing is ever ready, loads and shows do nothing
};

/// The executable's command line, parsed (see app/command_line.h for the flags).
struct AppOptions {
    /// Run without a window, reading console commands (app/headless_runner.h).
    bool headless = false;
    /// Console script; empty or "-": standard input. Only read in headless mode.
    std::filesystem::path scriptPath;
    /// Folder of the persistent store; empty: the per-user data folder.
    std::filesystem::path dataDir;
    AdsMode ads = AdsMode::Simulated;
    /// Real time step of one headless frame, seconds, > 0.
    float frameDt = 1.0f / 60.0f;
    /// content/ folder with build.json; always set once the command line is resolved.
    std::filesystem::path contentDir;
    /// Write a PNG of the frame after `frames` frames, then stop; empty: no screenshot.
    std::filesystem::path screenshotPath;
    /// Folders the console's `screenshot` may write in besides the data folder (and the
    /// folder of `screenshotPath`): a script cannot write files anywhere else.
    std::vector<std::filesystem::path> screenshotDirs;
    /// Frames to run before stopping (and taking the screenshot); unset: run until quit.
    std::optional<int> frames;
    /// The build index the run starts in: 0 (the main menu), or a level (--level N).
    int startScene = 0;
    /// --fullscreen or --windowed for this start; unset: as the store keeps it.
    std::optional<bool> fullscreen;
    /// Show the log's lines about the normal course of play too (--verbose).
    bool verbose = false;
    /// Reload the live scene whenever a file it was built from is saved (a level designer
    /// with Tiled open beside the game).
    bool watch = false;
};

const char* adsModeName(AdsMode mode);

}  // namespace app
