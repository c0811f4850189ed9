/*
 * Works out the wording and the rectangles of the ad card and the banner purely from its
 * arguments, keeping no state between calls. The wording follows the kind of ad, whether it can be
 * closed or is over, and the controls in use. In the layout, the close button and banner hang on
 * the view's bounds, while the panel is placed by the fixed reference size.
 */
#include "app/window/ad_card_look.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {
constexpr float kCloseSize = 80.0f;
constexpr float kCloseMargin = 24.0f;
constexpr float kCloseHitPadding = 24.0f;
constexpr float kBannerWidth = 600.0f;
constexpr float kBannerHeight = 60.0f;

std::string seconds(int n) { return std::to_string(n) + (n == 1 ? " second" : " seconds"); }

const char* howToClose(PlayerControls controls) {
    switch (controls) {
        case PlayerControls::Touch:
            return "Tap X to close";
        case PlayerControls::Pad:
            return "Press B to close";
        case PlayerControls::MouseAndKeys:
            break;
    }
    // Also the answer for a value outside the enum, so a string is returned on every path.
    return "Click X or press Escape";
}
}  // namespace

int countdownSeconds(double secondsLeft) {
    // Rounds up, so 1.2 shows 2. Taking off 1e-9 keeps a rounding error such as 2.0000000001 from
    // showing 3.
    return secondsLeft <= 0.0 ? 0 : static_cast<int>(std::ceil(secondsLeft - 1e-9));
}

AdCardLook describeAdCard(const adnet::AdCard& card, PlayerControls controls) {
    AdCardLook look;
    look.closeEnabled = card.closable;
    const int left = countdownSeconds(card.secondsLeft);
    if (card.kind == adnet::AdKind::Interstitial) {
        look.title = "Advertisement";
        look.status =
            card.closable ? howToClose(controls) : "You can close this ad in " + seconds(left);
        return look;
    }
    look.title = "Rewarded video";
    look.hint = "Your reward is already yours";
    // A countdown at 0 counts as over even if watched is not set, so the card does not say that
    // the video ends in 0 seconds.
    if (card.watched || left == 0) {
        look.status = std::string("Video over. ") + howToClose(controls);
    } else {
        look.status = "Video ends in " + seconds(left);
        // Added only while the video runs, since afterwards the status line says how to close.
        look.hint += std::string(": ") + howToClose(controls) + " at any time";
    }
    return look;
}

AdCardLayout layoutAdCard(const engine::CanvasView& view) {
    AdCardLayout layout;
    layout.screen = view.bounds();
    const float w = engine::CanvasView::kReferenceWidth;
    const float h = engine::CanvasView::kReferenceHeight;
    // Leaves 15% of the reference width on each side and 20% of its height above and below, which
    // centres the panel.
    layout.panel = {w * 0.15f, h * 0.2f, w * 0.7f, h * 0.6f};
    const engine::Rect& s = layout.screen;
    // Measured from the right edge: with bounds from 0 to 1280 the button starts at 1280 - 24 - 80
    // = 1176.
    layout.closeButton = {s.x + s.w - kCloseMargin - kCloseSize, s.y + kCloseMargin, kCloseSize,
                          kCloseSize};
    layout.closeHitArea = layout.closeButton.grown(kCloseHitPadding);
    return layout;
}

engine::Rect bannerRect(const adnet::BannerView& banner, const engine::CanvasView& view) {
    const engine::Rect& s = view.bounds();
    // Pixels become canvas units: 30 pixels at scale 1.5 are 20 units. A negative margin counts as
    // 0, so the bar does not slide below the edge.
    const float margin = static_cast<float>(std::max(0, banner.verticalMargin)) / view.scale();
    // Half of the spare width goes on each side: in 1280 units the 600 wide bar starts at 340.
    return {s.x + (s.w - kBannerWidth) * 0.5f, s.y + s.h - margin - kBannerHeight, kBannerWidth,
            kBannerHeight};
}

}  // namespace app
