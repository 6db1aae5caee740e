/*
 * Turns sprite renderers into canvas quads in drawing order. A first pass filters the renderers
 * and copies their sort keys, a sort orders them, and a second pass builds corners and texture
 * coordinates, dropping quads that fall outside the canvas.
 */
#include "engine/render/DrawList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

namespace engine {

namespace {

struct Keyed {
    float z;
    int order;
    std::uint64_t serial;
    const SpriteRenderer* r;
};

}  // namespace

void CollectWorldSprites(const Camera& camera, std::vector<SpriteQuad>& out) {
    out.clear();
    // Kept between calls to reuse its capacity; calls share it, so two must not run at once.
    static std::vector<Keyed> keyed;
    keyed.clear();
    for (const SpriteRenderer* r : SpriteRenderer::All()) {
        if (!r->isActiveAndEnabled() || !r->sprite() || r->color().a <= 0.0f) continue;
        const Sprite* s = r->sprite();
        if (s->width <= 0 || s->height <= 0) continue;
        float z = r->transform()->position().z;
        if (!camera.DepthVisible(z)) continue;
        keyed.push_back({z, r->sortingOrder(), r->serial(), r});
    }
    // Farther sprites come first so that nearer ones paint over them. The serial settles ties,
    // since std::sort does not keep equal elements in order.
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.z != b.z) return a.z > b.z;
        if (a.order != b.order) return a.order < b.order;
        return a.serial < b.serial;
    });

    const float ppu = camera.PixelsPerUnit();
    const Vec3 cam = camera.transform()->position();
    for (const Keyed& k : keyed) {
        const SpriteRenderer* r = k.r;
        const Sprite* s = r->sprite();
        Affine m = r->transform()->WorldMatrix();
        // Half the size in world units, as the quad is centred on the transform: 200 pixels at 100
        // per unit give 1.
        float hw = static_cast<float>(s->width) / s->pixelsPerUnit * 0.5f;
        float hh = static_cast<float>(s->height) / s->pixelsPerUnit * 0.5f;
        const Vec3 local[4] = {{-hw, hh, 0.0f}, {hw, hh, 0.0f}, {hw, -hh, 0.0f}, {-hw, -hh, 0.0f}};
        SpriteQuad q;
        float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
        for (int i = 0; i < 4; ++i) {
            Vec3 w = m.Apply(local[i]);
            // Same mapping as Camera::WorldToCanvas, with scale and position read once for the
            // whole list.
            Vec2 c{kCanvasWidth * 0.5f + (w.x - cam.x) * ppu, kCanvasHeight * 0.5f - (w.y - cam.y) * ppu};
            q.corner[i] = c;
            minX = std::min(minX, c.x);
            maxX = std::max(maxX, c.x);
            minY = std::min(minY, c.y);
            maxY = std::max(maxY, c.y);
        }
        // Tests the bounding box of the four corners, so a rotated quad goes only when its whole
        // box is outside.
        if (maxX < 0.0f || minX > kCanvasWidth || maxY < 0.0f || minY > kCanvasHeight) continue;
        // A flip swaps texture coordinates and leaves the corners alone: flipX gives u0 = 1 and u1
        // = 0.
        float u0 = r->flipX() ? 1.0f : 0.0f, u1 = 1.0f - u0;
        float v0 = r->flipY() ? 1.0f : 0.0f, v1 = 1.0f - v0;
        q.uv[0] = {u0, v0};
        q.uv[1] = {u1, v0};
        q.uv[2] = {u1, v1};
        q.uv[3] = {u0, v1};
        q.sprite = s;
        q.color = r->color();
        q.flat = r->shader()->kind() == ShaderKind::FlatColor;
        out.push_back(q);
    }
}

}  // namespace engine
