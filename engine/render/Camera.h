#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine {

// An orthographic camera looking down +z from its position: smaller z is nearer. It shows
// 2 x orthographicSize world units of height over the 1280 canvas pixels, centred on its x-y.
class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float s) { orthographicSize_ = s; }
    Color backgroundColor() const { return background_; }
    void setBackgroundColor(Color c) { background_ = c; }
    // Depth range in front of the camera that is drawn; objects parked far down z fall outside.
    float nearClip = 0.3f;
    float farClip = 1000.0f;

    // Canvas pixels per world unit.
    float PixelsPerUnit() const;
    // World x-y to canvas pixels (origin top-left, y down).
    Vec2 WorldToCanvas(Vec3 world) const;
    Vec3 CanvasToWorld(Vec2 canvas) const;
    bool DepthVisible(float z) const;

    // The camera that draws the world: the first live one tagged "MainCamera", else the first live one.
    static Camera* main();

private:
    float orthographicSize_ = 5.0f;
    Color background_{0.0f, 0.0f, 0.0f, 1.0f};
    // Never destroyed: objects still alive at exit may unregister after static destruction began.
    static std::vector<Camera*>& Registry() {
        static auto* all = new std::vector<Camera*>;
        return *all;
    }
};

}  // namespace engine
