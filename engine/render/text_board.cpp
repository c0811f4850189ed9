/*
 * Registers the sign's fields and draws it in layers that paint over one another: two posts, the
 * board in the frame's colour, a smaller board inside it, then the text. Shapes are worked out in
 * world units and turned into pixels by the context's view. The control names are put into the
 * text at each draw, so nothing has to be refreshed when the input changes.
 */
#include "engine/render/text_board.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/input.h"
#include "engine/render/color.h"
#include "engine/render/font_cache.h"
#include "engine/render/texture_cache.h"
#include "engine/world.h"

namespace engine {

SB_REGISTER(TextBoard)
void TextBoard::describe(Reflect<TextBoard>& r) {
    r.field("text", &TextBoard::text)
        .field("size", &TextBoard::size)
        .field("textHeight", &TextBoard::textHeight, 0.01, 100.0)
        .field("wrap", &TextBoard::wrap)
        .field("bold", &TextBoard::bold)
        .field("halign", &TextBoard::halign)
        .field("valign", &TextBoard::valign)
        .field("color", &TextBoard::color)
        .field("boardColor", &TextBoard::boardColor)
        .field("frameColor", &TextBoard::frameColor)
        .field("postHeight", &TextBoard::postHeight, 0.0, 100.0)
        .field("sortingOrder", &TextBoard::sortingOrder);
}

namespace {
constexpr float kFrame = 0.08f;    // world units of frame round the board
constexpr float kPadding = 0.15f;  // between the frame and the text
constexpr float kPostWidth = 0.16f;

FontCache::Align alignOf(const std::string& halign) {
    if (halign == "center") return FontCache::Align::Center;
    if (halign == "right") return FontCache::Align::Right;
    return FontCache::Align::Left;
}
}  // namespace

// Consumes the text from the left, copying what stands before each brace pair. With controls
// "space" and "shift", "Press {Jump}. {Run} too" becomes "Press space. Shift too": the second name
// follows a full stop and a space.
std::string TextBoard::withControlNames(std::string_view text, const Input& input) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const auto open = text.find('{');
        // A missing "{" makes close npos as well, so the one test below ends the loop for both
        // cases and the rest is copied as written.
        const auto close = open == std::string_view::npos ? open : text.find('}', open);
        if (close == std::string_view::npos) break;
        out += text.substr(0, open);
        const std::string_view action = text.substr(open + 1, close - open - 1);
        std::string control = input.controlName(action);
        // "jump button" opens a sentence as "Jump button".
        const bool opensSentence =
            out.empty() ||
            (out.size() >= 2 && out.back() == ' ' &&
             std::string_view(".!?").find(out[out.size() - 2]) != std::string_view::npos);
        // The cast matters because toupper is undefined for negative char values, which bytes of
        // UTF-8 text can be.
        if (opensSentence && !control.empty())
            control[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(control[0])));
        out += control.empty() ? text.substr(open, close - open + 1) : std::string_view(control);
        // Continues after the "}", so braces inside a control's name are not expanded again.
        text.remove_prefix(close + 1);
    }
    out += text;
    return out;
}

void TextBoard::draw(RenderContext& context) {
    const Vec3 p = entity().position();
    const float w = std::max(size.x, 0.0f), h = std::max(size.y, 0.0f);
    // Posts taller than the sign are cut to its height, which keeps the board's bottom from rising
    // above its top. By default the board spans 0.35 to 2 units above the position.
    const float post = std::min(postHeight, h);
    const Vec2 min{p.x - w / 2, p.y + post}, max{p.x + w / 2, p.y + h};
    const SDL_Rect whole = context.view.toScreen({min.x, p.y}, max);
    if (!context.view.visible(whole)) return;

    const Color frame = fieldColor(frameColor, entity(), "frameColor");
    // The posts stand a quarter of the width either side of the middle, at -1 and +1 for a sign 4
    // units wide.
    for (float x : {p.x - w / 4, p.x + w / 4}) {
        const SDL_Rect leg =
            context.view.toScreen({x - kPostWidth / 2, p.y}, {x + kPostWidth / 2, min.y});
        context.textures->fill(frame, &leg);
    }
    const SDL_Rect board = context.view.toScreen(min, max);
    context.textures->fill(frame, &board);
    const SDL_Rect inner =
        context.view.toScreen({min.x + kFrame, min.y + kFrame}, {max.x - kFrame, max.y - kFrame});
    context.textures->fill(fieldColor(boardColor, entity(), "boardColor"), &inner);

    if (!context.fonts || text.empty()) return;
    const float ppu = context.view.pixelsPerUnit;
    // At 100 pixels per unit the pad is 23 pixels, so a board 400 pixels wide leaves 354 for text.
    const int pad = static_cast<int>(std::lround((kFrame + kPadding) * ppu));
    const SDL_Rect area{board.x + pad, board.y + pad, board.w - 2 * pad, board.h - 2 * pad};
    if (area.w <= 0 || area.h <= 0) return;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(textHeight * ppu)));
    const FontCache::Align align = alignOf(halign);
    const FontCache::LabelTexture label =
        context.fonts->label(withControlNames(text, world().input()), bold, pixelSize,
                             wrap ? area.w : 0, align, fieldColor(color, entity(), "color"));
    if (!label.sdl) return;
    // Starts at the top left, which unknown alignment values keep. The label isn't scaled or
    // clipped: an unwrapped one of 400 pixels centred in 354 starts 23 pixels left of the area.
    SDL_Rect out{area.x, area.y, label.width, label.height};
    if (align == FontCache::Align::Center) out.x = area.x + (area.w - label.width) / 2;
    if (align == FontCache::Align::Right) out.x = area.x + area.w - label.width;
    if (valign == "bottom") out.y = area.y + area.h - label.height;
    if (valign == "center") out.y = area.y + (area.h - label.height) / 2;
    SDL_RenderCopy(context.sdl, label.sdl, nullptr, &out);
}

}  // namespace engine
