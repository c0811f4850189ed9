#pragma once

// What the window shows of the simulated ad network: the full-screen card of a shown
// ad and the banner bar. Pure layout and wording, so the rules are tested without a
// display; AdOverlay draws it.
//
// Card: covers the whole window. An interstitial counts down the seconds until it may
// be closed (2 s); a rewarded video counts down the 5 s of its video, and its close
// button works from the start. The game grants its rewards at the press that asked for
// the video, so the card says the reward is already given rather than at stake. How to
// close it is said for the controls in use. The close button sits in the top-right
// corner of the screen, its hit area larger than its art.
// Banner: a bar at the bottom centre, 600 x 60 canvas units (the canvas is at least
// 1280 wide on every screen shape), its vertical margin (in pixels) above the bottom
// edge, clear of the on-screen controls in the corners.

#include <string>

#include "adnet/ad_view.h"
#include "engine/ui/canvas_view.h"

namespace app {

struct AdCardLook {
    std::string title;
    /// The countdown or what to do now.
    std::string status;
    /// A second line under the status, may be empty.
    std::string hint;
    /// The close button works now (it is drawn dimmed otherwise).
    bool closeEnabled = false;
};

/// What the player uses now, which decides how the card says to close it.
enum class PlayerControls {
    Touch,         ///< "Tap X to close"
    MouseAndKeys,  ///< "Click X or press Escape"
    Pad,           ///< "Press B to close"
};

/// The wording and state of a shown card.
AdCardLook describeAdCard(const adnet::AdCard& card,
                          PlayerControls controls = PlayerControls::MouseAndKeys);

/// Whole seconds left as counted down on screen: 1.2 s left shows "2", 0 shows "0".
int countdownSeconds(double secondsLeft);

/// Where the card's parts sit on a screen, in canvas units.
struct AdCardLayout {
    engine::Rect screen;  ///< the whole screen: the card's background
    engine::Rect panel;   ///< the card's text panel, in the middle of the reference area
    engine::Rect closeButton;
    engine::Rect closeHitArea;
};
AdCardLayout layoutAdCard(const engine::CanvasView& view);

/// The banner bar in canvas units (`banner.verticalMargin` is in screen pixels).
engine::Rect bannerRect(const adnet::BannerView& banner, const engine::CanvasView& view);

}  // namespace app
