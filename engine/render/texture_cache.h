#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/math.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace engine {

/// A texture loaded from a PNG, owned by its TextureCache.
struct Texture {
    SDL_Texture* sdl = nullptr;
    int width = 0;
    int height = 0;
};

/// A PNG cut into equal frames (rows left to right, top to bottom), described by a
/// JSON sidecar beside it ("hero.png" + "hero.json"): frameWidth, frameHeight (pixels),
/// frames (count), pixelsPerUnit, pivot ([x, y] or {"x", "y"}: fractions of the frame,
/// x from the left, y from the bottom). Without a sidecar the whole image is one frame.
struct SpriteSheet {
    const Texture* texture = nullptr;
    int frameWidth = 0;
    int frameHeight = 0;
    int frames = 1;
    float pixelsPerUnit = 32.0f;
    Vec2 pivot{0.5f, 0.5f};

    /// The source rectangle of a frame; out-of-range frames are clamped to the sheet.
    SDL_Rect frameRect(int frame) const;
    /// Frame size in world units.
    Vec2 frameSize() const { return {frameWidth / pixelsPerUnit, frameHeight / pixelsPerUnit}; }
};

/// Textures and sprite sheets of one SDL renderer, loaded once per file. A file that
/// cannot be loaded is reported to the log once and then reads as missing.
class TextureCache {
public:
    /// `root`: the folder that relative paths are resolved against (content/).
    TextureCache(SDL_Renderer* renderer, std::filesystem::path root);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    const std::filesystem::path& root() const { return root_; }
    void setRoot(std::filesystem::path root);

    /// The texture of a PNG (path relative to the root), or nullptr when it cannot load.
    const Texture* texture(const std::string& path);
    /// The sprite sheet of a PNG and its sidecar, or nullptr when the PNG cannot load.
    const SpriteSheet* sheet(const std::string& path);

    /// Drops every texture (SDL_RENDER_DEVICE_RESET / TARGETS_RESET): they load again on
    /// next use.
    void reload();

private:
    struct TextureDeleter {
        void operator()(SDL_Texture* t) const;
    };
    struct Entry {
        std::unique_ptr<SDL_Texture, TextureDeleter> owned;
        Texture texture;
        bool failed = false;
    };

    SpriteSheet readSheet(const std::string& path, const Texture& texture) const;

    SDL_Renderer* renderer_;
    std::filesystem::path root_;
    std::map<std::string, Entry, std::less<>> textures_;
    std::map<std::string, SpriteSheet, std::less<>> sheets_;
};

}  // namespace engine
