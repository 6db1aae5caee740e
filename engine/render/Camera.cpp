/*
 * Maps between world units and canvas pixels and keeps a registry of cameras from which main()
 * picks one. Both mappings scale by PixelsPerUnit() about the camera's position and flip y, so
 * each undoes the other in x and y.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"

#include <algorithm>

namespace engine {

Camera::Camera() { Registry().push_back(this); }

Camera::~Camera() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

float Camera::PixelsPerUnit() const {
    // Keeps a zero or negative size from dividing by zero or mirroring the view; size 5 gives 640
    // / 5 = 128.
    float size = orthographicSize_ > 1e-6f ? orthographicSize_ : 1e-6f;
    return kCanvasHeight * 0.5f / size;
}

Vec2 Camera::WorldToCanvas(Vec3 world) const {
    Vec3 c = transform()->position();
    float ppu = PixelsPerUnit();
    return {kCanvasWidth * 0.5f + (world.x - c.x) * ppu, kCanvasHeight * 0.5f - (world.y - c.y) * ppu};
}

Vec3 Camera::CanvasToWorld(Vec2 canvas) const {
    Vec3 c = transform()->position();
    float ppu = PixelsPerUnit();
    return {c.x + (canvas.x - kCanvasWidth * 0.5f) / ppu, c.y - (canvas.y - kCanvasHeight * 0.5f) / ppu, 0.0f};
}

bool Camera::DepthVisible(float z) const {
    float d = z - transform()->position().z;
    return d >= nearClip && d <= farClip;
}

// A tagged camera wins wherever it sits in the registry; null when none is live.
Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Registry()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

}  // namespace engine
