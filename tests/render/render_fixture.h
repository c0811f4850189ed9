#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/color.h"
#include "engine/render/scene_renderer.h"
#include "engine/world.h"
#include "support/temp_dir.h"

// One pixel of a 32-bit surface.
inline engine::Color pixelAt(const SDL_Surface* surface, int x, int y) {
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    engine::Color c;
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// A world on a throwaway content folder (with the shipped fonts), where tests paint
// their own sprite sheets, and a reader for the pixels of written PNGs.
class RenderFixture : public ::testing::Test {
protected:
    RenderFixture() {
        namespace fs = std::filesystem;
        fs::create_directories(content / "fonts");
        fs::create_directories(content / "art");
        for (const char* font : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
            fs::copy_file(fs::path(SWORDBOW_CONTENT) / "fonts" / font, content / "fonts" / font);
        world = std::make_unique<engine::World>(engine::WorldOptions{content, content / "data"});
    }

    /// Paints a sheet of `frames` frames side by side, each w x h, where frame f's left
    /// half is left[f] and its right half right[f]; writes the sidecar when given.
    void paintSheet(const std::string& name, int w, int h, std::vector<engine::Color> left,
                    std::vector<engine::Color> right, const std::string& sidecar) {
        const int frames = static_cast<int>(left.size());
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormat(0, w * frames, h, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int f = 0; f < frames; ++f) {
            SDL_Rect l{f * w, 0, w / 2, h}, r{f * w + w / 2, 0, w - w / 2, h};
            SDL_FillRect(s, &l, SDL_MapRGBA(s->format, left[f].r, left[f].g, left[f].b, left[f].a));
            SDL_FillRect(s, &r,
                         SDL_MapRGBA(s->format, right[f].r, right[f].g, right[f].b, right[f].a));
        }
        ASSERT_EQ(IMG_SavePNG(s, (content / "art" / (name + ".png")).string().c_str()), 0);
        SDL_FreeSurface(s);
        if (!sidecar.empty()) std::ofstream(content / "art" / (name + ".json")) << sidecar;
    }

    /// The pixels of a PNG, read back.
    class Picture {
    public:
        explicit Picture(const std::filesystem::path& file) {
            if (SDL_Surface* raw = IMG_Load(file.string().c_str())) {
                surface_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(raw);
            }
        }
        ~Picture() { SDL_FreeSurface(surface_); }
        Picture(const Picture&) = delete;
        Picture& operator=(const Picture&) = delete;
        bool loaded() const { return surface_ != nullptr; }
        int width() const { return surface_->w; }
        int height() const { return surface_->h; }
        engine::Color at(int x, int y) const { return pixelAt(surface_, x, y); }

    private:
        SDL_Surface* surface_ = nullptr;
    };

    /// A w x h frame drawn in memory with the software renderer, as the window would
    /// draw it (pressed looks included), read back pixel by pixel.
    class Frame {
    public:
        Frame(engine::World& world, int w, int h)
            : world_(world),
              surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
              renderer_(SDL_CreateSoftwareRenderer(surface_)),
              scene_(renderer_, world.sharedContent()) {}
        ~Frame() {
            SDL_DestroyRenderer(renderer_);
            SDL_FreeSurface(surface_);
        }
        Frame(const Frame&) = delete;
        Frame& operator=(const Frame&) = delete;
        void draw(const engine::SceneRenderer::UiState& ui = {}) {
            scene_.draw(world_, ui);
            SDL_RenderFlush(renderer_);
        }
        engine::Color at(int x, int y) const { return pixelAt(surface_, x, y); }

    private:
        engine::World& world_;
        SDL_Surface* surface_;
        SDL_Renderer* renderer_;
        engine::SceneRenderer scene_;
    };

    // Declared before the world, so the world goes before its folder.
    support::TempDir folder{"render"};
    const std::filesystem::path content = folder.path();
    std::unique_ptr<engine::World> world;
};

inline std::ostream& operator<<(std::ostream& os, const engine::Color& c) {
    return os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a)
              << ")";
}

namespace engine {
inline void PrintTo(const Color& c, std::ostream* os) { ::operator<<(*os, c); }
}  // namespace engine
