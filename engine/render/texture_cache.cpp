#include "engine/render/texture_cache.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>
#include <numeric>
#include <set>

#include "engine/log.h"
#include "engine/render/image_decode.h"
#include "engine/render/pixel_tint.h"
#include "engine/scene/json_text.h"
#include "engine/world.h"

namespace engine {

// Out-of-range indices are clamped: with 4 frames, -1 gives frame 0 and 9 gives frame 3. The list
// must not be empty; parseSheet and readSheet both see to that.
const SpriteFrame& SpriteSheet::frame(int index) const {
    return frames[static_cast<std::size_t>(
        std::clamp(index, 0, static_cast<int>(frames.size()) - 1))];
}

std::optional<int> SpriteSheet::find(std::string_view name) const {
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (frames[i].name == name) return static_cast<int>(i);
    return std::nullopt;
}

// "art/props.png#crate" splits into "art/props.png" and "crate"; without a '#' the frame part is
// empty. Both parts are views into `ref`, so its text must outlive them.
SpriteRef splitSpriteRef(std::string_view ref) {
    const auto hash = ref.find('#');
    if (hash == std::string_view::npos) return {ref, {}};
    return {ref.substr(0, hash), ref.substr(hash + 1)};
}

namespace {
// Four bytes a pixel, as every texture here is made.
CountedBytes textureBytes(SDL_Texture* texture) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    return {MemoryKind::Textures, std::int64_t{w} * h * 4};
}

// Faults of content are told once per process, however many caches (offscreen shots
// make one each) meet them.
void logOnce(const std::string& line) {
    static std::set<std::string, std::less<>> told;
    if (told.insert(line).second) log(line);
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::shared_ptr<const ContentFiles> content)
    : renderer_(renderer), content_(std::move(content)) {
    SDL_RendererInfo info;
    // A failed query counts as not software, which turns the kept pixels and every copy made from
    // them off.
    enlargeCopies_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

TextureCache::~TextureCache() = default;

SDL_Texture* TextureCache::upload(SDL_Surface& pixels, SurfacePtr& kept) const {
    if (!enlargeCopies_) return SDL_CreateTextureFromSurface(renderer_, &pixels);
    return softwareTexture(pixels.w, pixels.h, kept, [&](SDL_Surface& to) {
        SDL_BlendMode mode;
        SDL_GetSurfaceBlendMode(&pixels, &mode);
        SDL_SetSurfaceBlendMode(&pixels, SDL_BLENDMODE_NONE);
        const bool done = SDL_BlitSurface(&pixels, nullptr, &to, nullptr) == 0;
        SDL_SetSurfaceBlendMode(&pixels, mode);
        return done;
    });
}

SDL_Texture* TextureCache::softwareTexture(int w, int h, SurfacePtr& kept,
                                           const std::function<bool(SDL_Surface&)>& draw) const {
    // SDL's software blit copies rows with streaming stores when source and target rows
    // both start on 16 bytes, and that runs several times slower than memcpy for rows
    // that are not a multiple of 64 bytes (a 72-pixel tile at 1080 lines). A texture of
    // odd width never has its rows line up so, whatever part is copied. The extra column
    // is transparent and never drawn: every copy names its part.
    const int width = w % 2 == 1 ? w : w + 1;
    TexturePtr texture(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STREAMING, width, h));
    void* memory = nullptr;
    int pitch = 0;
    if (!texture || SDL_LockTexture(texture.get(), nullptr, &memory, &pitch) != 0) return nullptr;
    // The software renderer's texture is a surface of its own, locked in place: the
    // pixels are read there (enlarged copies, alpha runs) rather than kept twice.
    std::memset(memory, 0, static_cast<std::size_t>(pitch) * static_cast<std::size_t>(h));
    kept.reset(
        SDL_CreateRGBSurfaceWithFormatFrom(memory, w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888));
    const bool drawn = kept && draw(*kept);
    SDL_UnlockTexture(texture.get());
    if (!drawn) {
        kept.reset();
        return nullptr;
    }
    return texture.release();
}

const Texture* TextureCache::texture(std::string_view path) {
    auto it = textures_.find(path);
    if (it == textures_.end()) {
        Entry entry;
        std::string fault;
        SurfacePtr loaded;
        try {
            loaded = decodeImage(content_->read(path), fault);
            if (!loaded) fault = content_->label(path) + ": " + fault;
        } catch (const LoadError& e) {
            fault = e.what();
        }
        SurfacePtr converted;
        if (loaded)
            converted.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        SDL_Texture* t = converted ? upload(*converted, entry.pixels) : nullptr;
        if (t) {
            // Pixel art: scaled up, every art pixel stays a crisp block.
            SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            entry.owned.reset(t);
            entry.counted = textureBytes(t);
            entry.texture.sdl = t;
            entry.texture.width = converted->w;
            entry.texture.height = converted->h;
            entry.texture.pixels = entry.pixels.get();
        } else {
            entry.failed = true;
            logOnce("render: cannot load image " + fault);
        }
        it = textures_.emplace(std::string(path), std::move(entry)).first;
    }
    return it->second.failed ? nullptr : &it->second.texture;
}

// A missing image is the one cause of nullptr; a faulty sidecar still gives a sheet with a single
// frame. The failure itself is remembered by texture, not here.
const SpriteSheet* TextureCache::sheet(std::string_view path) {
    if (auto it = sheets_.find(path); it != sheets_.end()) return &it->second;
    const Texture* t = texture(path);
    if (!t) return nullptr;
    return &sheets_.emplace(std::string(path), readSheet(path, *t)).first->second;
}

// A frame name in `ref` replaces `index`, and an unknown name falls back to frame 0 rather than to
// the index passed in. Without a name, the index is clamped by SpriteSheet::frame.
std::optional<SpriteImage> TextureCache::sprite(std::string_view ref, int index) {
    const SpriteRef parts = splitSpriteRef(ref);
    const SpriteSheet* s = parts.path.empty() ? nullptr : sheet(parts.path);
    if (!s) return std::nullopt;
    if (!parts.frame.empty()) {
        if (auto named = s->find(parts.frame)) {
            index = *named;
        } else {
            logOnce("render: " + content_->label(parts.path) + " has no frame named \"" +
                    std::string(parts.frame) + "\"; drawing its first frame");
            index = 0;
        }
    }
    return SpriteImage{s, &s->frame(index)};
}

// Everything goes together. Sheets point at textures, and runs and copies are keyed by texture
// address: a new texture at a reused address would otherwise find the data of an old one.
void TextureCache::reload() {
    solids_.clear();
    runs_.clear();
    enlarged_.clear();
    tinted_.clear();
    sheets_.clear();
    textures_.clear();
}

namespace {
// Enlarged copies kept at most; a window resized again and again drops them all.
constexpr std::size_t kMaxEnlarged = 256;
// Larger copies (a camera zoomed far in) are not made: the scaled blit stays.
constexpr long long kMaxEnlargedPixels = 4096LL * 4096;
// The largest num / den that enlargedFor accepts.
constexpr int kMaxFactor = 16;
// Tinted copies kept at most: a tint that changes every frame (a fade) is not copied.
constexpr std::size_t kMaxTinted = 64;

void mirrorRows(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        std::reverse(row, row + s->w);
    }
}
}  // namespace

const Texture* TextureCache::enlarged(const Texture& texture, int num, int den, bool mirrored) {
    const EnlargedKey key{texture.sdl, num, den, mirrored};
    if (auto it = enlarged_.find(key); it != enlarged_.end())
        return it->second.owned ? &it->second.texture : nullptr;
    if (enlarged_.size() >= kMaxEnlarged) {
        // The alpha runs of the copies dropped name their textures.
        enlarged_.clear();
        runs_.clear();
    }
    Derived out;
    const int width = texture.width * num / den;
    const int height = texture.height * num / den;
    if (static_cast<long long>(width) * height <= kMaxEnlargedPixels)
        out.owned.reset(softwareTexture(width, height, out.pixels, [&](SDL_Surface& to) {
            // Nearest-neighbour, copying alpha as it is.
            SDL_SetSurfaceBlendMode(texture.pixels, SDL_BLENDMODE_NONE);
            if (SDL_BlitScaled(texture.pixels, nullptr, &to, nullptr) != 0) return false;
            if (mirrored) mirrorRows(&to);
            return true;
        }));
    if (out.owned) {
        SDL_SetTextureBlendMode(out.owned.get(), SDL_BLENDMODE_BLEND);
        out.texture = {out.owned.get(), width, height, out.pixels.get()};
        out.counted = textureBytes(out.owned.get());
    }
    // A copy that cannot be made is remembered as missing: the scaled blit stays.
    auto& stored = enlarged_.emplace(key, std::move(out)).first->second;
    return stored.owned ? &stored.texture : nullptr;
}

// Finds the scale as a reduced fraction and accepts it only if the image size and the part's
// corner land on whole pixels. A 16 x 16 part drawn at 72 x 72 has a gcd of 8, so num is 9 and den
// 2; a part starting at x 16 then starts at 72. One starting at x 1 would land on 4.5 and is
// refused. `part` is written only on success.
const Texture* TextureCache::enlargedFor(const Texture& texture, const SDL_Rect& src,
                                         const SDL_Rect& dst, bool mirrored, SDL_Rect& part) {
    // Compares the two scales by cross-multiplying, which needs no rounding, in 64 bits so that
    // large rectangles do not overflow.
    if (static_cast<long long>(dst.w) * src.h != static_cast<long long>(dst.h) * src.w)
        return nullptr;  // the axes are scaled apart
    const int g = std::gcd(dst.w, src.w);
    const int num = dst.w / g, den = src.w / g;
    const bool whole = num <= kMaxFactor * den && (texture.width * num) % den == 0 &&
                       (texture.height * num) % den == 0 && (src.x * num) % den == 0 &&
                       (src.y * num) % den == 0;
    const Texture* big = whole ? enlarged(texture, num, den, mirrored) : nullptr;
    if (!big) return nullptr;
    part = {src.x * num / den, src.y * num / den, dst.w, dst.h};
    // Mirroring the whole sheet moves the part too: in a copy 288 wide, a part 72 wide at x 72 is
    // found at 288 - 72 - 72 = 144.
    if (mirrored) part.x = big->width - part.x - part.w;
    return big;
}

// The texture must have its pixels. The rectangles in the runs are in texture coordinates, not
// relative to the part, which is why copySplit subtracts the part's corner.
const std::vector<AlphaRun>& TextureCache::runs(const Texture& texture, const SDL_Rect& part) {
    const auto key = std::tuple{texture.sdl, part.x, part.y, part.w, part.h};
    if (auto it = runs_.find(key); it != runs_.end()) return it->second;
    return runs_.emplace(key, alphaRuns(*texture.pixels, part)).first->second;
}

const Texture* TextureCache::tinted(const Texture& texture, Color tint) {
    const TintKey key{texture.sdl, tint.r, tint.g, tint.b, tint.a};
    if (auto it = tinted_.find(key); it != tinted_.end())
        return it->second.owned ? &it->second.texture : nullptr;
    if (tinted_.size() >= kMaxTinted) return nullptr;
    Derived out;
    out.owned.reset(
        softwareTexture(texture.width, texture.height, out.pixels, [&](SDL_Surface& to) {
            SDL_SetSurfaceBlendMode(texture.pixels, SDL_BLENDMODE_NONE);
            if (SDL_BlitSurface(texture.pixels, nullptr, &to, nullptr) != 0) return false;
            multiplyPixels(to, tint);
            return true;
        }));
    if (out.owned) {
        SDL_SetTextureScaleMode(out.owned.get(), SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(out.owned.get(), SDL_BLENDMODE_BLEND);
        out.texture = {out.owned.get(), texture.width, texture.height, out.pixels.get()};
        out.counted = textureBytes(out.owned.get());
    }
    auto& stored = tinted_.emplace(key, std::move(out)).first->second;
    return stored.owned ? &stored.texture : nullptr;
}

namespace {
// One axis of a copy of `from` source pixels onto `to` screen pixels, with `before` and
// `after` source pixels of transparent margin: the margins are cut where they end on
// whole screen pixels (rounded towards keeping more). `flipped`: the screen's side of
// `before` is the far one.
void trimAxis(int& src, int& srcLength, int& dst, int& dstLength, int before, int after,
              bool flipped) {
    // `step` is the fewest source pixels that fill whole screen pixels. For 16 pixels onto 40 the
    // gcd is 8, so a step is 2 source and 5 screen pixels. Margins of 3 and 4 become 2 and 4: the
    // source moves by 2 and shrinks to 10, the target moves by 5 and shrinks to 25, and the scale
    // stays 2.5. For 16 onto 41 a step is all 16 pixels, so smaller margins stay.
    const int step = srcLength / std::gcd(srcLength, dstLength);
    before -= before % step;
    after -= after % step;
    const int toScreen = dstLength / (srcLength / step);  // screen pixels per step
    src += before;
    srcLength -= before + after;
    // On a flipped axis the `after` margin is the one that comes first on the screen.
    dst += (flipped ? after : before) / step * toScreen;
    dstLength -= (before + after) / step * toScreen;
}
}  // namespace

// Tries the routes from cheapest to most general. The tint is settled first, because a tinted copy
// can then be enlarged and split like any other texture; a same-size draw is split into runs, and
// a scaled one only loses its margins.
void TextureCache::copy(const Texture& texture, const SDL_Rect& src, const SDL_Rect& dst,
                        Color tint, int flip, double angle) {
    if (tint.a == 0) return;  // fully see-through: a hidden fade, a faded-out sprite
    if (texture.pixels && tint != Color{}) {
        // Recurses one level at most, as the tint passed on is white. If no copy can be had, the
        // tint travels on to the mods set in blit.
        if (const Texture* t = tinted(texture, tint)) return copy(*t, src, dst, {}, flip, angle);
    }
    // Empty sizes must leave here, since enlargedFor and trimAxis divide by values taken from
    // them. A rotated draw does not keep rows as rows, so runs and margins are of no use to it.
    if (!texture.pixels || angle != 0.0 || src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0)
        return blit(texture.sdl, src, dst, tint, false, flip, angle);
    const Texture* from = &texture;
    SDL_Rect part = src;
    const bool mirror = flip == SDL_FLIP_HORIZONTAL;
    // A mirrored draw at its own size also goes this way, with num and den both 1, to avoid a
    // flipped blit. Vertical flips do not.
    if ((flip == SDL_FLIP_NONE || mirror) && (dst.w != src.w || dst.h != src.h || mirror)) {
        if (const Texture* big = enlargedFor(texture, src, dst, mirror, part)) {
            from = big;
            flip = SDL_FLIP_NONE;
        }
    }
    // The runs are fetched after enlargedFor, which may have emptied runs_; a reference taken
    // earlier could dangle.
    if (flip == SDL_FLIP_NONE && part.w == dst.w && part.h == dst.h) {
        copySplit(from->sdl, runs(*from, part), part, dst, tint);
        return;
    }
    // Scaled: only the transparent margins are left out.
    const std::vector<AlphaRun>& r = runs(texture, src);
    if (r.empty()) return;  // nothing but transparent pixels
    // The union of the runs; what lies between it and `src` is the transparent margin to cut.
    SDL_Rect box = r.front().rect;
    for (const AlphaRun& run : r) SDL_UnionRect(&box, &run.rect, &box);
    // Blending can be dropped only if one opaque run fills the whole source; in that case trimAxis
    // has nothing to cut either.
    const bool opaque = r.size() == 1 && r.front().opaque && SDL_RectEquals(&box, &src);
    SDL_Rect to = dst;
    trimAxis(part.x, part.w, to.x, to.w, box.x - src.x, src.x + src.w - box.x - box.w,
             flip & SDL_FLIP_HORIZONTAL);
    trimAxis(part.y, part.h, to.y, to.h, box.y - src.y, src.y + src.h - box.y - box.h,
             flip & SDL_FLIP_VERTICAL);
    blit(texture.sdl, part, to, tint, opaque, flip, angle);
}

// Counts the rows of a fully opaque band that spans the part and touches its bottom edge. Without
// kept pixels the answer is 0, which makes Parallax::opaqueFromRow report no cover.
int TextureCache::opaqueBottomRows(const Texture& texture, const SDL_Rect& part) {
    if (!texture.pixels) return 0;
    // Bands alike are joined, so an opaque bottom is one run as wide as the part.
    for (const AlphaRun& run : runs(texture, part))
        if (run.opaque && run.rect.x == part.x && run.rect.w == part.w &&
            run.rect.y + run.rect.h == part.y + part.h)
            return run.rect.h;
    return 0;
}

void TextureCache::fill(Color color, const SDL_Rect* rect) {
    if (color.a == 0) return;
    SDL_Rect view;
    SDL_RenderGetViewport(renderer_, &view);
    view.x = view.y = 0;
    SDL_Rect area = view;
    if (rect && !SDL_IntersectRect(rect, &view, &area)) return;
    if (color.a != 255 && enlargeCopies_) {
        // A block of a few rows, copied band by band: one as large as the view would
        // hold megabytes for a fade.
        constexpr int kBlockRows = 64;
        const int rows = std::min(area.h, kBlockRows);
        if (SDL_Texture* block = solid(color, area.w, rows)) {
            SDL_SetTextureAlphaMod(block, color.a);
            for (int y = area.y; y < area.y + area.h; y += rows) {
                const SDL_Rect part{0, 0, area.w, std::min(rows, area.y + area.h - y)};
                const SDL_Rect to{area.x, y, part.w, part.h};
                SDL_RenderCopy(renderer_, block, &part, &to);
            }
            return;
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_,
                               color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer_, &area);
}

SDL_Texture* TextureCache::solid(Color color, int w, int h) {
    // Colours filled at most: the blocks are as wide as the view.
    constexpr std::size_t kMaxSolids = 16;
    const auto key = std::tuple{color.r, color.g, color.b};
    auto it = solids_.find(key);
    if (it != solids_.end() && it->second.width >= w && it->second.height >= h)
        return it->second.owned.get();
    if (it == solids_.end() && solids_.size() >= kMaxSolids) solids_.clear();
    Solid& block = solids_[key];
    block.width = std::max(block.width, w);
    block.height = std::max(block.height, h);
    // No alpha channel: SDL blends it by the alpha mod alone, its fastest blend.
    block.owned.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC,
                                        block.width, block.height));
    SurfacePtr pixels(
        SDL_CreateRGBSurfaceWithFormat(0, block.width, block.height, 32, SDL_PIXELFORMAT_RGB888));
    if (!block.owned || !pixels) {
        solids_.erase(key);
        return nullptr;
    }
    SDL_FillRect(pixels.get(), nullptr, SDL_MapRGB(pixels->format, color.r, color.g, color.b));
    SDL_UpdateTexture(block.owned.get(), nullptr, pixels->pixels, pixels->pitch);
    SDL_SetTextureBlendMode(block.owned.get(), SDL_BLENDMODE_BLEND);
    block.counted = textureBytes(block.owned.get());
    return block.owned.get();
}

// `part` and `dst` must be of equal size, as runs are moved and not scaled. Without the software
// renderer the runs are ignored and the part is drawn in one blended blit.
void TextureCache::copySplit(SDL_Texture* texture, const std::vector<AlphaRun>& runs,
                             const SDL_Rect& part, const SDL_Rect& dst, Color tint) {
    if (!enlargeCopies_) return blit(texture, part, dst, tint, false, SDL_FLIP_NONE, 0.0);
    // The runs do not overlap, so the opaque ones go first and the blend mode changes
    // once (each change costs SDL a new blitter); runs off the view are left out (a
    // repeated backdrop is mostly off it).
    SDL_Rect view;
    SDL_RenderGetViewport(renderer_, &view);
    view.x = view.y = 0;
    for (const bool opaque : {true, false}) {
        for (const AlphaRun& run : runs) {
            // A run at x 20 of a part at x 16, drawn to dst.x 100, lands at 104.
            const SDL_Rect to{dst.x + run.rect.x - part.x, dst.y + run.rect.y - part.y, run.rect.w,
                              run.rect.h};
            if (run.opaque == opaque && SDL_HasIntersection(&to, &view))
                blit(texture, run.rect, to, tint, opaque, SDL_FLIP_NONE, 0.0);
        }
    }
}

void TextureCache::blit(SDL_Texture* texture, const SDL_Rect& part, const SDL_Rect& to, Color tint,
                        bool opaque, int flip, double angle) {
    // The blend mode and both mods are set on every draw because the texture is shared with draws
    // that use other tints. An opaque part still has to blend when the tint's alpha is below 255.
    SDL_SetTextureBlendMode(texture,
                            opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    if (flip == SDL_FLIP_NONE && angle == 0.0) {
        SDL_RenderCopy(renderer_, texture, &part, &to);
        return;
    }
    // The null centre makes SDL rotate about the middle of `to`.
    SDL_RenderCopyEx(renderer_, texture, &part, &to, angle, nullptr,
                     static_cast<SDL_RendererFlip>(flip));
}

namespace {

using nlohmann::json;

// A sidecar fault: the JSON pointer of the value at fault and what is wrong.
struct SidecarError {
    std::string where;
    std::string what;
};

// Leaves the whole parse at once; parseSpriteSheet catches it and adds the file's label. An empty
// pointer means the root and is shown as "/".
[[noreturn]] void fault(const std::string& where, std::string what) {
    throw SidecarError{where.empty() ? "/" : where, std::move(what)};
}

float number(const json& v, const std::string& where) {
    if (!v.is_number()) fault(where, "expected a number, found " + v.dump());
    return v.get<float>();
}

// Accepts 0 to 65536, which also keeps sums such as r.x + r.w in rect far from overflowing. A
// value written as 5.0 is refused, because JSON reads it as a floating-point number.
int pixels(const json& v, const std::string& where) {
    if (!v.is_number_integer() || v.get<std::int64_t>() < 0 || v.get<std::int64_t>() > 1 << 16)
        fault(where, "expected a whole number of pixels, found " + v.dump());
    return v.get<int>();
}

// The values are not limited to 0..1, so a pivot may lie outside its frame.
Vec2 pivot(const json& v, const std::string& where) {
    if (!v.is_array() || v.size() != 2) fault(where, "a pivot is [x, y], found " + v.dump());
    return {number(v[0], where + "/0"), number(v[1], where + "/1")};
}

PixelBox rect(const json& v, const std::string& where, const Texture& image) {
    if (!v.is_array() || v.size() != 4) fault(where, "a rect is [x, y, w, h], found " + v.dump());
    PixelBox r{pixels(v[0], where + "/0"), pixels(v[1], where + "/1"), pixels(v[2], where + "/2"),
               pixels(v[3], where + "/3")};
    // A rect may touch the far edges: in an image 64 wide, x 48 with w 16 fits and x 49 does not.
    if (r.w < 1 || r.h < 1 || r.x + r.w > image.width || r.y + r.h > image.height)
        fault(where, "the rect " + v.dump() + " is empty or leaves the " +
                         std::to_string(image.width) + "x" + std::to_string(image.height) +
                         " image");
    return r;
}

FrameBorder border(const json& v, const std::string& where, const PixelBox& r) {
    if (!v.is_array() || v.size() != 4)
        fault(where, "a border is [left, top, right, bottom], found " + v.dump());
    FrameBorder b{pixels(v[0], where + "/0"), pixels(v[1], where + "/1"),
                  pixels(v[2], where + "/2"), pixels(v[3], where + "/3")};
    // At least one pixel must remain between the borders each way: a frame 16 wide takes left 8
    // with right 7, but not 8 with 8. `r` has to be the frame's checked rect.
    if (b.left + b.right >= r.w || b.top + b.bottom >= r.h)
        fault(where, "the border leaves nothing of the frame's middle");
    return b;
}

// A misspelt key is a fault with its own pointer, since ignoring it would quietly apply the
// default.
void onlyKeys(const json& object, const std::string& where,
              std::initializer_list<std::string_view> keys) {
    for (const auto& [key, value] : object.items())
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            fault(where + "/" + key, "unknown key \"" + key + "\"");
}

// Stops at the first fault, so a sheet comes back complete or not at all. It keeps a pointer to
// `image`, which must outlive it.
SpriteSheet parseSheet(const json& j, const Texture& image) {
    if (!j.is_object()) fault("", "a sprite sidecar is an object");
    onlyKeys(j, "", {"pixelsPerUnit", "pivot", "frames"});
    SpriteSheet sheet;
    sheet.texture = &image;
    if (j.contains("pixelsPerUnit")) {
        sheet.pixelsPerUnit = number(j["pixelsPerUnit"], "/pixelsPerUnit");
        // Smaller would make a frame thousands of units wide: a slip, not a choice.
        if (!(sheet.pixelsPerUnit >= 1e-3f))
            fault("/pixelsPerUnit", "must be at least 0.001, not " + j["pixelsPerUnit"].dump());
    }
    // Pivots fall back in two stages: a frame without one takes the sheet's, and a sheet without
    // one takes the centre.
    const Vec2 sheetPivot = j.contains("pivot") ? pivot(j["pivot"], "/pivot") : Vec2{0.5f, 0.5f};
    const auto frames = j.find("frames");
    // An empty list is refused because SpriteSheet::frame needs at least one frame to clamp to.
    if (frames == j.end() || !frames->is_array() || frames->empty())
        fault("/frames", "a sidecar lists its frames: [{\"name\", \"rect\"}, ...]");
    for (std::size_t i = 0; i < frames->size(); ++i) {
        const std::string at = "/frames/" + std::to_string(i);
        const json& f = (*frames)[i];
        if (!f.is_object()) fault(at, "a frame is {\"name\", \"rect\", \"pivot\", \"border\"}");
        onlyKeys(f, at, {"name", "rect", "pivot", "border"});
        SpriteFrame frame;
        // An empty name could not be asked for: splitSpriteRef gives an empty frame part when a
        // reference names none.
        if (!f.contains("name") || !f["name"].is_string() || f["name"].get<std::string>().empty())
            fault(at + "/name", "a frame needs a name");
        frame.name = f["name"].get<std::string>();
        // Checked before the frame is added, so it is compared with earlier ones only. Of two
        // equal names, find would reach just the first.
        if (sheet.find(frame.name))
            fault(at + "/name", "two frames are named \"" + frame.name + "\"");
        if (!f.contains("rect")) fault(at + "/rect", "a frame needs a rect");
        frame.rect = rect(f["rect"], at + "/rect", image);
        frame.pivot = f.contains("pivot") ? pivot(f["pivot"], at + "/pivot") : sheetPivot;
        if (f.contains("border")) frame.border = border(f["border"], at + "/border", frame.rect);
        sheet.frames.push_back(std::move(frame));
    }
    return sheet;
}

}  // namespace

// Callers see sidecar faults as a LoadError in the form "label: /frames/2/rect: a frame needs a
// rect".
SpriteSheet parseSpriteSheet(std::string_view text, const std::string& label,
                             const Texture& image) {
    try {
        // Read as every other content file: syntax faults by line and column, nesting capped.
        return parseSheet(parseJsonText(text, label + ": not JSON"), image);
    } catch (const json::exception& e) {
        throw LoadError(label + ": not JSON: " + e.what());
    } catch (const SidecarError& e) {
        throw LoadError(label + ": " + e.where + ": " + e.what);
    }
}

// Starts with the fallback, one unnamed frame over the whole image with a central pivot, and
// returns it both when there is no sidecar and when the sidecar is at fault.
SpriteSheet TextureCache::readSheet(std::string_view png, const Texture& image) const {
    SpriteSheet whole;
    whole.texture = &image;
    whole.frames.push_back({"", {0, 0, image.width, image.height}, {0.5f, 0.5f}, {}});
    // The sidecar lies beside the image: "art/hero.png" looks for "art/hero.json".
    const std::string path = std::filesystem::path(png).replace_extension(".json").generic_string();
    const std::string sidecar = content_->label(path);
    try {
        const std::optional<std::string> text = content_->readIfPresent(path);
        // Having no sidecar is normal and is not logged, unlike one that cannot be used.
        if (!text) return whole;
        return parseSpriteSheet(*text, sidecar, image);
    } catch (const LoadError& e) {
        logOnce("render: " + std::string(e.what()) + "; drawing the whole image");
    }
    return whole;
}

}  // namespace engine
