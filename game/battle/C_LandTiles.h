#pragma once

#include "engine/core/Component.h"

#include <array>

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

// Lays the ground picture as a grid of tiles in world space around the view, so the ground
// scrolls with the world while it always covers the camera. The grid snaps by whole tiles, so a
// tile never moves on screen except with the camera.
class C_LandTiles : public engine::Component {
public:
    static constexpr int kSide = 5;  // tiles per side; odd, so one tile holds the view's centre

    void Update() override;

    // The tile in the centre: the battle manager sets its picture, the others copy it.
    engine::SpriteRenderer* Land = nullptr;
    engine::Transform* Follow = nullptr;  // the camera
    std::array<engine::SpriteRenderer*, kSide * kSide> Tiles{};
};
