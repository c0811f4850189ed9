#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/content/content_files.h"
#include "engine/memory_tally.h"
#include "engine/render/texture_cache.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

/// The shipped UI font (content/fonts/DejaVuSans.ttf and -Bold.ttf) at the pixel sizes
/// asked for, and textures of rendered labels. Label textures not used for a while are
/// dropped, so changing texts (counters) do not pile up.
class FontCache {
public:
    /// Fonts are read from fonts/ of the content (a folder or a .zip).
    FontCache(SDL_Renderer* renderer, std::shared_ptr<const ContentFiles> content);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    enum class Align { Left, Center, Right };
    /// A label's texture and the alpha runs of all of it (alphaRuns), for
    /// TextureCache::copySplit; runs null where they could not be worked out.
    struct LabelTexture : Texture {
        const std::vector<AlphaRun>* runs = nullptr;
    };
    /// Text in `color` (white by default: tint it with the colour mod) wrapped at
    /// `wrapWidth` pixels, or an empty texture for empty text or a missing font. Valid
    /// until the next endFrame. A label coloured here blits several times faster on
    /// software renderers than a white one tinted by the mods.
    LabelTexture label(const std::string& text, bool bold, int pixelSize, int wrapWidth,
                       Align align, Color color = {});

    /// Drops label textures unused for some frames.
    void endFrame();
    /// Drops every texture (render device reset).
    void reload();

private:
    /// The font at a pixel size (>= 1), or nullptr when it cannot load (logged once).
    TTF_Font* font(bool bold, int pixelSize);

    struct Label {
        LabelTexture texture;
        CountedBytes counted;
        std::vector<AlphaRun> runs;
        std::uint64_t lastUsed = 0;
    };
    using LabelKey = std::tuple<std::string, bool, int, int, Align, std::uint32_t>;

    SDL_Renderer* renderer_;
    std::shared_ptr<const ContentFiles> content_;
    /// The bytes of each face read; a font reads them for as long as it is open.
    std::map<bool, std::string> faces_;
    std::map<bool, CountedBytes> faceBytes_;
    std::map<std::pair<bool, int>, TTF_Font*> fonts_;
    std::map<LabelKey, Label> labels_;
    std::uint64_t frame_ = 0;
    bool reportedMissing_ = false;
};

}  // namespace engine
