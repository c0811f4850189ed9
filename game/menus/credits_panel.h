#pragma once

#include <string>
#include <vector>

#include "engine/reflect.h"

namespace engine {
class Entity;
}

/// Credits, from the Options panel: the game's makers and every asset licence
/// (credits_text), then the fonts' full licence from the content, shown `rows` lines at a
/// time in the labels "Line1" .. "Line<rows>" and scrolled by ScrollUp / ScrollDown (half
/// a page). The back key closes it. Its root carries the component; the panel is the
/// child "Box".
class CreditsPanel final : public engine::Component {
    SB_COMPONENT(CreditsPanel)
public:
    static constexpr int kRows = 16;
    /// Characters a line holds at the panel's width and type size.
    static constexpr std::size_t kWidth = 86;
    static constexpr const char* kFontLicence = "fonts/LICENSE-DejaVu.txt";

    void onUpdate() override;

    void Open();
    void Close();
    void ScrollUp();
    void ScrollDown();
    bool isOpen() const;

    /// Every line of the credits (read when first opened).
    const std::vector<std::string>& lines() const { return lines_; }
    /// The first line shown.
    int top() const { return top_; }

private:
    void scrollTo(int top);

    std::vector<std::string> lines_;
    int top_ = 0;
};
