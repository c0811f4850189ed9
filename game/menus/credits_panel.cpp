/*
 * Shows a long text through a window of 16 label rows. Open builds the lines the first time and
 * starts at the top. Opening and scrolling both go through scrollTo, which keeps the window within
 * the text and rewrites every row.
 */
#include "game/menus/credits_panel.h"

#include <algorithm>

#include "engine/content/content_files.h"
#include "engine/world.h"
#include "game/menus/credits_text.h"
#include "game/menus/menu_common.h"
#include "game/menus/overlay_panel.h"

SB_REGISTER(CreditsPanel)
void CreditsPanel::describe(engine::Reflect<CreditsPanel>& r) {
    r.method("Open", &CreditsPanel::Open)
        .method("Close", &CreditsPanel::Close)
        .method("ScrollUp", &CreditsPanel::ScrollUp)
        .method("ScrollDown", &CreditsPanel::ScrollDown);
}

bool CreditsPanel::isOpen() const { return menus::panelOpen(entity()); }

void CreditsPanel::Open() {
    // The wrapped lines are kept for later openings. If the font licence cannot be read, `fonts`
    // stays empty and the credits simply end earlier.
    if (lines_.empty()) {
        std::string fonts;
        if (auto text = world().content().readIfPresent(kFontLicence))
            fonts = "THE FONTS' LICENCE (" + std::string(kFontLicence) + ")\n\n" + *text;
        lines_ = credits::lines(credits::kLicense, credits::kAssetLicenses, fonts, kWidth);
    }
    menus::showPanel(entity(), true);
    scrollTo(0);
}

void CreditsPanel::Close() { menus::showPanel(entity(), false); }

void CreditsPanel::ScrollUp() { scrollTo(top_ - kRows / 2); }
void CreditsPanel::ScrollDown() { scrollTo(top_ + kRows / 2); }

void CreditsPanel::scrollTo(int top) {
    // With 40 lines the last top is 24; with 16 or fewer it is 0, so scrolling changes nothing.
    const int last = std::max(0, static_cast<int>(lines_.size()) - kRows);
    top_ = std::clamp(top, 0, last);
    for (int row = 0; row < kRows; ++row) {
        // Rows past the end get an empty string, which clears whatever they showed before.
        const auto at = static_cast<std::size_t>(top_ + row);
        menus::setLabel(entity(), "Line" + std::to_string(row + 1),
                        at < lines_.size() ? lines_[at] : std::string());
    }
    menus::setLabel(entity(), "Where",
                    std::to_string(std::min<int>(top_ + kRows, lines_.size())) + " / " +
                        std::to_string(lines_.size()));
}

void CreditsPanel::onUpdate() {
    if (isOpen() && OverlayPanel::takeBack(world(), menus::panelBox(entity()))) Close();
}
