#pragma once

#include "engine/core/Math.h"

namespace engine {

// Where the 720 x 1280 canvas sits in a window of any size: scaled to fit, aspect kept, centred
// (bars left and right, or above and below).
struct Letterbox {
    float scale = 1.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float width = 0.0f;   // of the canvas as shown, in window units
    float height = 0.0f;
};

Letterbox FitCanvas(int windowWidth, int windowHeight);
// A window position to canvas pixels (origin top-left); false when it lies on a bar.
bool WindowToCanvas(const Letterbox& box, float x, float y, Vec2& canvas);

}  // namespace engine
