/*
 * Registers a collider with its scene's physics world while it is enabled, and passes transform
 * moves on to that world.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::~Collider() {
    // Remove nulls world_, so after OnDisable this does nothing.
    if (world_) world_->Remove(*this);
}

void Collider::setLayer(int layer) {
    if (layer >= 0 && layer < PhysicsWorld::kLayers) layer_ = static_cast<std::uint8_t>(layer);
}

void Collider::OnEnable() { gameObject()->scene()->physics().Add(*this); }

void Collider::TransformMoved() {
    if (world_) world_->MarkMoved(slot_);
}

void Collider::OnDisable() {
    if (world_) world_->Remove(*this);
}

}  // namespace engine
