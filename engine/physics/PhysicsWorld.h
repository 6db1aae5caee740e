#pragma once

namespace engine {

// Collision detection for one scene: the colliders that are live register themselves.
class PhysicsWorld {
public:
    // One fixed step: find the overlapping pairs, push solid bodies apart, then dispatch contacts.
    void Step(float dt);
    // Forgets every collider and pair (scene teardown).
    void Clear();
};

}  // namespace engine
