#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace engine {

class Camera;
class Graphic;
class Image;
class Text;

// A clip rectangle in canvas pixels (origin top-left, y down).
struct UiClip {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    bool Contains(Vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

// One graphic ready to draw: its rectangle's corners in canvas pixels (origin top-left, y down),
// top-left, top-right, bottom-right, bottom-left, and the colour with the button tint applied.
struct UiItem {
    const Graphic* graphic = nullptr;
    const Image* image = nullptr;  // exactly one of image and text is set
    const Text* text = nullptr;
    Vec2 corner[4];
    Color color;
    bool clipped = false;
    UiClip clip;
    bool overlay = true;
};

// Every live graphic of the root canvases in drawing order: world canvases first (mapped
// through the camera; skipped without one), then overlay canvases. `out` keeps its capacity.
void CollectUi(const Camera* camera, std::vector<UiItem>& out);

}  // namespace engine
