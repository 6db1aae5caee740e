#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
class Transform;

// Base of the shapes the physics world tests. A collider is live while its component is active
// and enabled; it belongs to the nearest Rigidbody on its object or an ancestor. Its contact
// events go to the live components of its object, and of its body's object when that is an
// ancestor: on the default layer to every one of them, on a named layer only to those that
// declare the event (Component::contactEvents).
class Collider : public Component, private TransformWatcher {
public:
    ~Collider() override;

    // Solid shapes (enemy bodies, the player's body) push each other apart; the others only
    // report contacts.
    bool solid = false;

    // Layer 0, the default, meets every layer. Which named layers (1 to 31) meet is the world's
    // matrix (PhysicsWorld::SetLayersMeet). Out-of-range values are ignored.
    void setLayer(int layer);
    int layer() const { return layer_; }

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
    // Registered colliders watch the transforms of their objects: a move marks the world box.
    void TransformMoved() override;

    PhysicsWorld* world_ = nullptr;
    int slot_ = -1;
    std::uint8_t layer_ = 0;
    // New at every registration (unique in the world), so an event or pair remembered from
    // before the collider went off, and on again, is recognised as stale.
    std::uint32_t generation_ = 0;
    // The owning body as found by the last step; valid during that step's dispatch.
    Rigidbody* body_ = nullptr;
    // Who listens to its contacts, as found for the scene's components at listenStamp_ with
    // listenBody_ as its body.
    std::uint64_t listenStamp_ = 0;
    const Rigidbody* listenBody_ = nullptr;
    std::uint8_t listen_ = 0;
    // The declaring components themselves with what each declares; listenerCount_ is -1 when
    // they do not all fit, ownListeners_ how many are on the collider's own object.
    static constexpr int kListenersCached = 4;
    Component* listeners_[kListenersCached] = {};
    std::uint8_t listenerEvents_[kListenersCached] = {};
    std::int8_t listenerCount_ = -1;
    std::int8_t ownListeners_ = 0;
    // The nearest body as found at bodyStamp_ along chain_ (the object's transform and its
    // first ancestors; a deeper chain is looked up every step).
    static constexpr int kChainCached = 4;
    std::uint64_t bodyStamp_ = 0;
    Rigidbody* cachedBody_ = nullptr;
    const Transform* chain_[kChainCached] = {};
    int chainDepth_ = -1;
    // The last turned level's angle with its cosine and sine.
    float trigAngle_ = 0.0f, trigCs_ = 1.0f, trigSn_ = 0.0f;
};

}  // namespace engine
