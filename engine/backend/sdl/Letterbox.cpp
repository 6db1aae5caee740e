/*
 * Fits the canvas into a window by one scale and two offsets, then inverts them to map window
 * positions back.
 */
#include "engine/backend/sdl/Letterbox.h"

#include "engine/core/Input.h"

#include <algorithm>

namespace engine {

Letterbox FitCanvas(int windowWidth, int windowHeight) {
    Letterbox b;
    // At least 1, so the scale WindowToCanvas divides by stays above zero.
    float w = static_cast<float>(std::max(1, windowWidth)), h = static_cast<float>(std::max(1, windowHeight));
    // A 1080 x 1280 window gives min(1.5, 1) = 1, leaving side bars of 180.
    b.scale = std::min(w / kCanvasWidth, h / kCanvasHeight);
    b.width = kCanvasWidth * b.scale;
    b.height = kCanvasHeight * b.scale;
    b.offsetX = (w - b.width) * 0.5f;
    b.offsetY = (h - b.height) * 0.5f;
    return b;
}

bool WindowToCanvas(const Letterbox& box, float x, float y, Vec2& canvas) {
    canvas = {(x - box.offsetX) / box.scale, (y - box.offsetY) / box.scale};
    // Tested before the clamp, which would hide a miss.
    bool inside = canvas.x >= 0.0f && canvas.x <= kCanvasWidth && canvas.y >= 0.0f && canvas.y <= kCanvasHeight;
    canvas.x = Clamp(canvas.x, 0.0f, kCanvasWidth);
    canvas.y = Clamp(canvas.y, 0.0f, kCanvasHeight);
    return inside;
}

}  // namespace engine
