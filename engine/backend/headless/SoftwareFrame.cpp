#include "engine/backend/headless/SoftwareFrame.h"

#include "engine/backend/sdl/Painter.h"
#include "engine/core/Input.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {

namespace {

struct Target {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Painter> painter;
};

// Never destroyed at exit: tearing SDL objects down during static destruction, after other
// code may have shut SDL down, is unsafe. Shutdown() frees it on purpose.
Target& TheTarget() {
    static auto* t = new Target;
    return *t;
}

bool Ready() {
    Target& t = TheTarget();
    if (t.painter) return true;
    const int w = static_cast<int>(kCanvasWidth), h = static_cast<int>(kCanvasHeight);
    t.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!t.surface) return false;
    t.renderer = SDL_CreateSoftwareRenderer(t.surface);
    if (!t.renderer) {
        SDL_FreeSurface(t.surface);
        t.surface = nullptr;
        return false;
    }
    t.painter = std::make_unique<Painter>(t.renderer);
    return true;
}

}  // namespace

bool SoftwareFrame::Render(Scene& scene, std::vector<std::uint8_t>& rgba) {
    if (!Ready()) {
        std::fprintf(stderr, "software renderer: %s\n", SDL_GetError());
        return false;
    }
    Target& t = TheTarget();
    t.painter->DrawFrame(scene);
    SDL_RenderPresent(t.renderer);
    const std::size_t row = static_cast<std::size_t>(t.surface->w) * 4u;
    rgba.resize(row * static_cast<std::size_t>(t.surface->h));
    SDL_LockSurface(t.surface);
    for (int y = 0; y < t.surface->h; ++y)
        std::memcpy(rgba.data() + row * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(t.surface->pixels) + static_cast<std::size_t>(t.surface->pitch) * static_cast<std::size_t>(y), row);
    SDL_UnlockSurface(t.surface);
    return true;
}

bool SoftwareFrame::SavePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height) {
    if (rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height, 32, width * 4,
                                                         SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

bool SoftwareFrame::RenderToPng(Scene& scene, const std::string& path) {
    std::vector<std::uint8_t> rgba;
    if (!Render(scene, rgba)) return false;
    if (!SavePng(path, rgba, static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight))) {
        std::fprintf(stderr, "cannot write screenshot %s: %s\n", path.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

void SoftwareFrame::Shutdown() {
    Target& t = TheTarget();
    t.painter.reset();
    if (t.renderer) SDL_DestroyRenderer(t.renderer);
    if (t.surface) SDL_FreeSurface(t.surface);
    t.renderer = nullptr;
    t.surface = nullptr;
}

}  // namespace engine
