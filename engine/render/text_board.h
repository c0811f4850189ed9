#pragma once

#include <string>
#include <string_view>

#include "engine/reflect.h"
#include "engine/render/drawable.h"

namespace engine {

class Input;

/// A sign in the world: a board standing on two posts with its text on it, standing on
/// its entity's position (the middle of its bottom edge). A Tiled text object builds one
/// (engine/tiled/tiled_map_builder.h). The text may name controls: "{Jump}" shows what
/// to press for that action on the input in use (Input::controlName), so it changes the
/// moment the player picks up a pad or rebinds a key.
class TextBoard final : public Component, public Drawable {
    SB_COMPONENT(TextBoard)
public:
    std::string text;
    /// The whole sign, posts included, in world units.
    Vec2 size{4.0f, 2.0f};
    /// Height of the letters in world units.
    float textHeight = 0.5f;
    bool wrap = true;
    bool bold = false;
    /// "left", "center", "right" (Tiled's "justify" reads as left); "top", "center", "bottom".
    std::string halign = "center";
    std::string valign = "center";
    /// "#RRGGBB" or "#AARRGGBB".
    std::string color = "#FFFFFF";
    std::string boardColor = "#7A5230";
    std::string frameColor = "#3E2814";
    /// World units of post under the board; 0 for a board hung on a wall.
    float postHeight = 0.35f;
    std::int32_t sortingOrder = -4;

    int drawOrder() const override { return sortingOrder; }
    void draw(RenderContext& context) override;

    /// `text` with each "{Action}" replaced by its control on the input in use (capitalised
    /// where it opens a sentence); a name the input layer does not know stays as written,
    /// so a typo shows on the board.
    static std::string withControlNames(std::string_view text, const Input& input);
};

}  // namespace engine
