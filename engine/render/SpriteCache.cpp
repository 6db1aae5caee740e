#include "engine/render/SpriteCache.h"

#include "engine/io/Device.h"
#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

namespace {

struct Cache {
    // A null entry remembers a miss.
    std::unordered_map<std::string, std::unique_ptr<Sprite>> sprites;
    bool imageReady = false;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

std::unique_ptr<Sprite> ReadPng(const std::string& path, const std::string& file) {
    Cache& c = TheCache();
    if (!c.imageReady) {
        IMG_Init(IMG_INIT_PNG);
        c.imageReady = true;
    }
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return nullptr;
    auto s = std::make_unique<Sprite>();
    s->path = path;
    s->width = rgba->w;
    s->height = rgba->h;
    s->rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4u);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4u;
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(s->rgba.data() + row * static_cast<std::size_t>(y), src + static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(y), row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return s;
}

}  // namespace

const Sprite* SpriteCache::Load(std::string_view path) {
    Cache& c = TheCache();
    std::string key(path);
    auto it = c.sprites.find(key);
    if (it != c.sprites.end()) return it->second.get();

    std::string rel = key;
    if (rel.size() < 4 || rel.compare(rel.size() - 4, 4, ".png") != 0) rel += ".png";
    std::filesystem::path file = Device::ResolveAssetPath(rel);
    std::unique_ptr<Sprite> s;
    if (!file.empty()) s = ReadPng(key, file.string());
    if (!s) std::fprintf(stderr, "sprite not found: %s\n", key.c_str());
    const Sprite* out = s.get();
    c.sprites.emplace(std::move(key), std::move(s));
    return out;
}

const Sprite* SpriteCache::Add(std::string_view path, int width, int height, std::vector<std::uint8_t> rgba) {
    auto s = std::make_unique<Sprite>();
    s->path = path;
    s->width = width;
    s->height = height;
    s->rgba = std::move(rgba);
    const Sprite* out = s.get();
    TheCache().sprites[std::string(path)] = std::move(s);
    return out;
}

void SpriteCache::Clear() { TheCache().sprites.clear(); }

}  // namespace engine
