#include "engine/render/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace engine {

SDL_Rect SpriteSheet::frameRect(int frame) const {
    const int columns = std::max(1, texture->width / std::max(1, frameWidth));
    frame = std::clamp(frame, 0, std::max(0, frames - 1));
    return SDL_Rect{(frame % columns) * frameWidth, (frame / columns) * frameHeight, frameWidth,
                    frameHeight};
}

void TextureCache::TextureDeleter::operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path root)
    : renderer_(renderer), root_(std::move(root)) {}

TextureCache::~TextureCache() = default;

void TextureCache::setRoot(std::filesystem::path root) {
    if (root == root_) return;
    root_ = std::move(root);
    reload();
}

const Texture* TextureCache::texture(const std::string& path) {
    auto it = textures_.find(path);
    if (it == textures_.end()) {
        Entry entry;
        const std::filesystem::path file = root_ / path;
        if (SDL_Texture* t = IMG_LoadTexture(renderer_, file.string().c_str())) {
            entry.owned.reset(t);
            entry.texture.sdl = t;
            SDL_QueryTexture(t, nullptr, nullptr, &entry.texture.width, &entry.texture.height);
        } else {
            entry.failed = true;
            log("render: cannot load image " + file.string() + ": " + IMG_GetError());
        }
        it = textures_.emplace(path, std::move(entry)).first;
    }
    return it->second.failed ? nullptr : &it->second.texture;
}

const SpriteSheet* TextureCache::sheet(const std::string& path) {
    if (auto it = sheets_.find(path); it != sheets_.end()) return &it->second;
    const Texture* t = texture(path);
    if (!t) return nullptr;
    return &sheets_.emplace(path, readSheet(path, *t)).first->second;
}

void TextureCache::reload() {
    sheets_.clear();
    textures_.clear();
}

namespace {
Vec2 readPivot(const nlohmann::json& p) {
    if (p.is_array() && p.size() == 2) return {p[0].get<float>(), p[1].get<float>()};
    if (p.is_object()) return {p.at("x").get<float>(), p.at("y").get<float>()};
    throw std::invalid_argument("\"pivot\" must be [x, y] or {\"x\": .., \"y\": ..}");
}
}  // namespace

SpriteSheet TextureCache::readSheet(const std::string& path, const Texture& texture) const {
    SpriteSheet sheet;
    sheet.texture = &texture;
    sheet.frameWidth = texture.width;
    sheet.frameHeight = texture.height;
    const std::filesystem::path sidecar = (root_ / path).replace_extension(".json");
    std::ifstream in(sidecar);
    if (!in) return sheet;
    try {
        const auto j = nlohmann::json::parse(in);
        SpriteSheet read = sheet;
        read.frameWidth = j.value("frameWidth", texture.width);
        read.frameHeight = j.value("frameHeight", texture.height);
        if (read.frameWidth <= 0 || read.frameHeight <= 0 || read.frameWidth > texture.width ||
            read.frameHeight > texture.height)
            throw std::invalid_argument("frameWidth/frameHeight must be 1..image size");
        const int capacity =
            (texture.width / read.frameWidth) * (texture.height / read.frameHeight);
        read.frames = j.value("frames", capacity);
        if (read.frames < 1 || read.frames > capacity)
            throw std::invalid_argument("\"frames\" must be 1.." + std::to_string(capacity));
        read.pixelsPerUnit = j.value("pixelsPerUnit", sheet.pixelsPerUnit);
        if (!(read.pixelsPerUnit > 0.0f))
            throw std::invalid_argument("\"pixelsPerUnit\" must be > 0");
        if (j.contains("pivot")) read.pivot = readPivot(j["pivot"]);
        return read;
    } catch (const std::exception& e) {
        log("render: " + sidecar.string() + ": " + e.what() + "; drawing the whole image");
        return sheet;
    }
}

}  // namespace engine
