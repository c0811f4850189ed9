#pragma once

// The virtual axes and buttons the platform feeds (engine/input.h).

namespace app {

inline constexpr const char* kHorizontalAxis = "Horizontal";
inline constexpr const char* kJumpButton = "Jump";
/// Escape, a phone's back key, a controller's start or back button: the pause menu
/// pauses and resumes on it, menus go back.
inline constexpr const char* kBackButton = "Back";

}  // namespace app
