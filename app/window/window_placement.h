#pragma once

#include <SDL.h>

#include <optional>

namespace engine {
class Store;
}

namespace app {

/// The window's fullscreen choice, size and place, kept in the store under keys of their
/// own ("Fullscreen", "WindowX", "WindowY", "WindowWidth", "WindowHeight"), so the
/// game opens as it was left. Nothing else in the store is touched.
class WindowPlacement final {
public:
    WindowPlacement(SDL_Window* window, engine::Store& store);

    /// Puts the window where the store says; a place off every display or a size below
    /// the minimum keeps the window's own. `fullscreen` (--fullscreen, --windowed) wins
    /// over the kept choice, and is kept.
    void restore(std::optional<bool> fullscreen = std::nullopt);
    /// Borderless fullscreen on or off (F11, Alt+Enter), and kept. Where no window
    /// manager would honour the request, the window itself is made to cover its display
    /// (and given back its windowed size and place after), so the layout, which follows
    /// the window's size, always matches what shows.
    void toggleFullscreen();
    void setFullscreen(bool on);
    /// Once a frame: follows the stored choice when the game changed it (the Options panel).
    void follow();
    /// After a move or a resize of the window (not fullscreen): notes its size and place.
    /// A drag sends hundreds of these, so nothing is written here.
    void remember();
    /// Writes what was noted once the window has kept still for a moment, or at once with
    /// `now`: the session calls it every frame and when it ends.
    void keep(bool now = false);

private:
    bool fullscreen() const;
    void coverDisplay(bool on);

    SDL_Window* window_;
    engine::Store& store_;
    bool managed_;
    bool covering_ = false;  // fullscreen of our own making, without a window manager
    SDL_Rect windowed_{};    // what coverDisplay gives back
    bool noted_ = false;
    int notedPlace_[4] = {};  // x, y, width, height
    Uint64 notedAtMs_ = 0;
};

/// F11, or Enter with Alt held.
bool isFullscreenKey(const SDL_KeyboardEvent& key);

}  // namespace app
