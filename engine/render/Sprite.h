#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A picture loaded from the asset folder. Pixels (RGBA8, row-major, top row first) are decoded
// from the file on first use, so start-up reads only the picture headers of the thousands of
// frames it banks; a backend may keep its own texture for it in `backendTexture`. Sprites are
// owned by the resource cache and live until exit.
struct Sprite {
    std::string path;
    int width = 0;
    int height = 0;
    float pixelsPerUnit = 100.0f;  // world units are pixels / pixelsPerUnit

    // Empty when the file turns out not to decode.
    const std::vector<std::uint8_t>& pixels() const;

    // The file to decode from; empty for sprites made in code, whose pixels are set directly.
    std::string sourceFile;
    mutable std::vector<std::uint8_t> rgba;
    mutable bool decoded = true;
    // Handed to the decoding worker (SpriteCache::DecodeAhead) and not taken back yet.
    mutable bool decodingAhead = false;
    mutable void* backendTexture = nullptr;
    // Which renderer made backendTexture: a renderer trusts the pointer only when this is its own
    // (never reused) generation, so a texture from a renderer that has gone is never touched.
    mutable std::uint64_t backendGeneration = 0;
};

}  // namespace engine
