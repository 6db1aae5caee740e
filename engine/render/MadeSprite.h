#pragma once

#include "engine/render/SpriteCache.h"

#include <cstdint>

namespace engine {

// A picture made in code once and held by the sprite cache. A cache Clear frees it, so the holder
// makes it again instead of handing out a pointer to freed pixels.
class MadeSprite {
public:
    using Make = const Sprite* (*)();
    explicit MadeSprite(Make make) : make_(make) {}

    const Sprite* get() {
        const std::uint64_t generation = SpriteCache::Generation();
        if (!sprite_ || generation != generation_) {
            sprite_ = make_();
            generation_ = generation;
        }
        return sprite_;
    }

private:
    Make make_;
    const Sprite* sprite_ = nullptr;
    std::uint64_t generation_ = 0;
};

}  // namespace engine
