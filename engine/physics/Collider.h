#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Base of the shapes the physics world tests. A collider is live while its component is active
// and enabled; it belongs to the nearest Rigidbody on its object or an ancestor. Its contact
// events go to every live component of its object, and of its body's object when that is an
// ancestor.
class Collider : public Component {
public:
    ~Collider() override;

    // Solid shapes (enemy bodies, the player's body) push each other apart; the others only
    // report contacts.
    bool solid = false;

    // The shape in the object's local space, as a box: its centre and its full size.
    virtual void LocalBox(Vec3& center, Vec3& size) const = 0;

    // Subclasses that override these must call them: they register the collider with the world.
    void OnEnable() override;
    void OnDisable() override;
    // A collider only reports; the components beside it listen. The world skips these calls.
    void OnContactEnter(Collider& /*other*/) final {}
    void OnContactStay(Collider& /*other*/) final {}

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    int slot_ = -1;
    // New at every registration (unique in the world), so an event or pair remembered from
    // before the collider went off, and on again, is recognised as stale.
    std::uint32_t generation_ = 0;
    // The owning body as found by the last step; valid during that step's dispatch.
    Rigidbody* body_ = nullptr;
};

}  // namespace engine
