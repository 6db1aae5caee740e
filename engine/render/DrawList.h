#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

struct Sprite;
class Camera;

// One picture quad on the canvas, ready for a backend: corners in canvas pixels (origin top-left,
// y down) in the order top-left, top-right, bottom-right, bottom-left of the picture as shown
// (flips already applied to the texture coordinates).
struct SpriteQuad {
    const Sprite* sprite = nullptr;
    Vec2 corner[4];
    Vec2 uv[4];
    Color color;
    bool flat = false;
};

// The world as the camera sees it, in drawing order: farther z first, then sorting order, then
// creation order. Renderers off screen, outside the camera's depth range, without a picture or
// fully transparent are left out. `out` keeps its capacity between frames.
void CollectWorldSprites(const Camera& camera, std::vector<SpriteQuad>& out);

}  // namespace engine
