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

// Only the header: a PNG's size sits in its first chunk, so loading thousands of frames at
// start-up costs a small read each; the pixels come when something draws the picture.
std::unique_ptr<Sprite> ReadPngHeader(const std::string& path, const std::string& file) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return nullptr;
    unsigned char h[24];
    std::size_t n = std::fread(h, 1, sizeof h, f);
    std::fclose(f);
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (n < sizeof h || std::memcmp(h, kSignature, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0) return nullptr;
    auto be32 = [](const unsigned char* p) {
        return static_cast<int>((static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
                                (static_cast<std::uint32_t>(p[2]) << 8) | p[3]);
    };
    int w = be32(h + 16), hgt = be32(h + 20);
    if (w <= 0 || hgt <= 0) return nullptr;
    auto s = std::make_unique<Sprite>();
    s->path = path;
    s->width = w;
    s->height = hgt;
    s->sourceFile = file;
    s->decoded = false;
    return s;
}

void DecodePixels(const Sprite& s) {
    Cache& c = TheCache();
    if (!c.imageReady) {
        IMG_Init(IMG_INIT_PNG);
        c.imageReady = true;
    }
    SDL_Surface* loaded = IMG_Load(s.sourceFile.c_str());
    if (!loaded) {
        std::fprintf(stderr, "sprite does not decode: %s\n", s.path.c_str());
        return;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return;
    // A file replaced after start-up with other dimensions would overrun: take only a match.
    if (rgba->w == s.width && rgba->h == s.height) {
        s.rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4u);
        SDL_LockSurface(rgba);
        const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
        const std::size_t row = static_cast<std::size_t>(rgba->w) * 4u;
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(s.rgba.data() + row * static_cast<std::size_t>(y),
                        src + static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(y), row);
        SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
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
    if (!file.empty()) s = ReadPngHeader(key, file.string());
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

const std::vector<std::uint8_t>& Sprite::pixels() const {
    if (!decoded) {
        decoded = true;
        DecodePixels(*this);
    }
    return rgba;
}

}  // namespace engine
