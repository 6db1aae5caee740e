#include "game/battle/C_LandTiles.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <cmath>

void C_LandTiles::Update() {
    if (!Land || !Follow) return;
    const engine::Sprite* s = Land->sprite();
    for (engine::SpriteRenderer* t : Tiles)
        if (t && t != Land) t->setSprite(s);
    if (!s || s->width <= 0 || s->pixelsPerUnit <= 0.0f) return;
    engine::Transform& self = *transform();
    const float tile = static_cast<float>(s->width) / s->pixelsPerUnit * self.localScale().x;
    const float tileH = static_cast<float>(s->height) / s->pixelsPerUnit * self.localScale().y;
    if (tile <= 0.0f || tileH <= 0.0f) return;
    const engine::Vec3 at = Follow->position();
    const engine::Vec3 here = self.localPosition();
    self.setLocalPosition({std::floor(at.x / tile + 0.5f) * tile, std::floor(at.y / tileH + 0.5f) * tileH, here.z});
    // The tiles sit one picture apart in the grid's own (scaled) space.
    const float w = static_cast<float>(s->width) / s->pixelsPerUnit;
    const float h = static_cast<float>(s->height) / s->pixelsPerUnit;
    constexpr int half = kSide / 2;
    // Each tile a texel wider and taller than its place, so the rounding of neighbouring edges
    // to whole screen pixels never leaves a seam of the camera's clear colour between them.
    const engine::Vec3 overlap{1.0f + 1.0f / static_cast<float>(s->width), 1.0f + 1.0f / static_cast<float>(s->height), 1.0f};
    for (int i = 0; i < kSide * kSide; ++i) {
        engine::SpriteRenderer* t = Tiles[static_cast<std::size_t>(i)];
        if (!t) continue;
        if (t->transform()->localScale().x != overlap.x || t->transform()->localScale().y != overlap.y)
            t->transform()->setLocalScale(overlap);
        if (t == Land) continue;
        const float dx = static_cast<float>(i % kSide - half), dy = static_cast<float>(i / kSide - half);
        t->transform()->setLocalPosition({dx * w, dy * h, 0.0f});
    }
}
