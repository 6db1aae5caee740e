#pragma once

#include "engine/core/Component.h"

namespace engine {

class PhysicsWorld;

// Makes the colliders on its object and below it take part in contacts. Only solid boxes of
// non-kinematic bodies are moved, and only along axes that are not frozen. Rotation is never
// changed by the physics; its freeze flags are kept for the game's templates.
class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    bool isKinematic = false;
    float mass = 1.0f;
    bool freezePositionX = false;
    bool freezePositionY = false;
    bool freezePositionZ = false;
    bool freezeRotationX = false;
    bool freezeRotationY = false;
    bool freezeRotationZ = false;

    void OnEnable() override;
    void OnDisable() override;
    // The components beside it listen; the world skips these calls.
    void OnContactEnter(Collider& /*other*/) override {}
    void OnContactStay(Collider& /*other*/) override {}

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    int slot_ = -1;
};

}  // namespace engine
