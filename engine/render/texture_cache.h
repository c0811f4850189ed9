#pragma once

// Sprite sheets: a PNG under content/ with a JSON sidecar beside it that names its
// frames (docs/art.md):
//     {"pixelsPerUnit": 32, "pivot": [0.5, 0],
//      "frames": [{"name": "idle", "rect": [0, 0, 32, 48]},
//                 {"name": "panel", "rect": [32, 0, 24, 24], "border": [8, 8, 8, 8]}]}
// A frame is a pixel rectangle (x, y from the image's top-left corner), a pivot (fractions
// of the frame, x from the left, y from the bottom; the sheet's pivot unless given) and an
// optional border (pixels kept unscaled when a UI Image stretches the frame). Without a
// sidecar the whole image is one frame with its pivot at the centre.
//
// Components name a frame by index (the Animator's "frame" field) or by a sprite
// reference "art/ui/icons.png#heart": the sheet's path, '#', the frame's name.

#include <SDL_rect.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/content/content_files.h"
#include "engine/math.h"
#include "engine/memory_tally.h"
#include "engine/render/alpha_runs.h"
#include "engine/render/color.h"
#include "engine/render/sdl_ptr.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

/// A texture loaded from a PNG, owned by its TextureCache.
struct Texture {
    SDL_Texture* sdl = nullptr;
    int width = 0;
    int height = 0;
    /// The PNG's pixels, kept for enlarged copies (software renderers only), else null.
    SDL_Surface* pixels = nullptr;
};

/// A rectangle in an image, pixels, y down.
struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

/// Pixels at each edge of a frame that stretch only along that edge (nine-slice).
struct FrameBorder {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};

struct SpriteFrame {
    std::string name;
    PixelBox rect;
    Vec2 pivot{0.5f, 0.5f};
    FrameBorder border;
};

struct SpriteSheet {
    const Texture* texture = nullptr;
    float pixelsPerUnit = 32.0f;
    std::vector<SpriteFrame> frames;  ///< at least one

    /// A frame by index; out-of-range indexes are clamped to the sheet.
    const SpriteFrame& frame(int index) const;
    /// The index of the frame of that name, if there is one.
    std::optional<int> find(std::string_view name) const;
    /// A frame's size in world units.
    Vec2 sizeOf(const SpriteFrame& f) const {
        return {f.rect.w / pixelsPerUnit, f.rect.h / pixelsPerUnit};
    }
};

/// A sprite reference split at its '#': the sheet's path and the frame's name (empty:
/// none named).
struct SpriteRef {
    std::string_view path;
    std::string_view frame;
};
SpriteRef splitSpriteRef(std::string_view ref);

/// What a reference and a frame index stand for, ready to draw.
struct SpriteImage {
    const SpriteSheet* sheet = nullptr;
    const SpriteFrame* frame = nullptr;
};

/// The sprite sheet a sidecar's text describes for `image`. Throws LoadError
/// "<label>: <place>: <fault>" (the place a JSON pointer, or line and column).
SpriteSheet parseSpriteSheet(std::string_view text, const std::string& label, const Texture& image);

/// Textures and sprite sheets of one SDL renderer, loaded once per file. A file that
/// cannot be loaded, a broken sidecar and an unknown frame name are reported to the log
/// once per process (file, place, fault); the image then reads as missing, as one whole
/// frame, or as its first frame.
class TextureCache {
public:
    /// `content`: the content (a folder or a .zip) that paths are read from.
    TextureCache(SDL_Renderer* renderer, std::shared_ptr<const ContentFiles> content);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The texture of a PNG (relative to the root, or absolute), or nullptr.
    const Texture* texture(std::string_view path);
    /// The sprite sheet of a PNG and its sidecar, or nullptr when the PNG cannot load.
    const SpriteSheet* sheet(std::string_view path);
    /// The frame a sprite reference names ("sheet.png#name"), else frame `index` of the
    /// sheet; empty when the sheet cannot load.
    std::optional<SpriteImage> sprite(std::string_view ref, int index);

    /// Draws the `src` part of a texture of this cache into `dst`, tinted (colour and
    /// alpha), flipped (SDL_RendererFlip) and turned `angle` degrees clockwise about
    /// the centre of `dst`.
    ///
    /// The software renderer blits several times faster without scaling, and pixel art
    /// is drawn at a few fixed enlargements (32 art pixels per unit on 48 screen pixels
    /// at 720 lines). So where a copy enlarges both axes by one factor, lands on whole
    /// pixels and is not turned, it is drawn from a copy of the texture enlarged (and
    /// mirrored) once by that factor, which looks exactly the same. Blending costs too:
    /// a copy drawn 1:1 is split by its pixels' alpha (alphaRuns): opaque stretches are
    /// copied without blending, transparent ones left out; a scaled copy leaves out the
    /// transparent margins of its part. A tint, colour and alpha, is multiplied into a copy of the
    /// texture once (a colour- or alpha-modulated blit costs several plain ones: the
    /// see-through touch controls).
    void copy(const Texture& texture, const SDL_Rect& src, const SDL_Rect& dst, Color tint,
              int flip = 0, double angle = 0.0);

    /// Draws the `part` of a texture 1:1 onto `dst` as `runs` (alphaRuns of that part)
    /// split it: the opaque runs without blending, then the rest; runs off the view are
    /// left out. Other renderers than the software one get one blended copy.
    void copySplit(SDL_Texture* texture, const std::vector<AlphaRun>& runs, const SDL_Rect& part,
                   const SDL_Rect& dst, Color tint = {});

    /// How many rows at the bottom of a part of the texture are opaque across all of
    /// it (in bands of a few rows: at most that many); 0 without its pixels.
    int opaqueBottomRows(const Texture& texture, const SDL_Rect& part);

    /// Fills `rect` (nullptr: the whole view) with a colour over what is drawn, as
    /// blending draws it. A fully transparent colour draws nothing and an opaque one is
    /// a plain fill. On software renderers a see-through fill is a copy of a block of
    /// the colour under SDL's alpha mod, which blends several times faster than SDL's
    /// blended fill (a HUD panel, a fade).
    void fill(Color color, const SDL_Rect* rect);

    /// Drops every texture (SDL_RENDER_DEVICE_RESET / TARGETS_RESET): they load again on
    /// next use.
    void reload();

private:
    struct Entry {
        TexturePtr owned;
        CountedBytes counted;
        SurfacePtr pixels;
        Texture texture;
        bool failed = false;
    };
    /// A texture made here from another's pixels (enlarged or tinted), with a surface
    /// over its own pixels.
    struct Derived {
        SurfacePtr pixels;
        TexturePtr owned;
        CountedBytes counted;
        Texture texture;
    };
    /// A texture enlarged by num/den, mirrored or not; nullptr when it is too large.
    using EnlargedKey = std::tuple<SDL_Texture*, int, int, bool>;
    const Texture* enlarged(const Texture& texture, int num, int den, bool mirrored);
    /// The enlarged copy that draws `src` onto `dst` 1:1, and the part of it that does
    /// (in `part`); nullptr where no whole-pixel enlargement does.
    const Texture* enlargedFor(const Texture& texture, const SDL_Rect& src, const SDL_Rect& dst,
                               bool mirrored, SDL_Rect& part);
    /// A copy of a texture with its colours and alpha multiplied by a tint's, as SDL's
    /// colour and alpha mods would draw them; nullptr once too many have been made.
    using TintKey =
        std::tuple<SDL_Texture*, std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t>;
    const Texture* tinted(const Texture& texture, Color tint);
    /// A part of a texture split by alpha (alphaRuns), worked out once.
    const std::vector<AlphaRun>& runs(const Texture& texture, const SDL_Rect& part);
    /// A block of one colour (no alpha) at least w x h pixels, or nullptr.
    SDL_Texture* solid(Color color, int w, int h);
    /// One SDL copy with the texture's blend mode and mods set for it.
    void blit(SDL_Texture* texture, const SDL_Rect& part, const SDL_Rect& to, Color tint,
              bool opaque, int flip, double angle);

    /// A texture of these pixels; on software renderers as softwareTexture makes it,
    /// `kept` reading its pixels.
    SDL_Texture* upload(SDL_Surface& pixels, SurfacePtr& kept) const;
    /// On software renderers: a texture w x h (one column wider when w is even), cleared,
    /// whose own pixels `kept` reads in place, drawn by `draw`; nullptr when that fails.
    SDL_Texture* softwareTexture(int w, int h, SurfacePtr& kept,
                                 const std::function<bool(SDL_Surface&)>& draw) const;

    SpriteSheet readSheet(std::string_view png, const Texture& texture) const;

    SDL_Renderer* renderer_;
    std::shared_ptr<const ContentFiles> content_;
    std::map<std::string, Entry, std::less<>> textures_;
    std::map<std::string, SpriteSheet, std::less<>> sheets_;
    std::map<EnlargedKey, Derived> enlarged_;
    std::map<TintKey, Derived> tinted_;
    std::map<std::tuple<SDL_Texture*, int, int, int, int>, std::vector<AlphaRun>> runs_;
    struct Solid {
        TexturePtr owned;
        CountedBytes counted;
        int width = 0, height = 0;
    };
    std::map<std::tuple<std::uint8_t, std::uint8_t, std::uint8_t>, Solid> solids_;
    bool enlargeCopies_ = false;
};

}  // namespace engine
