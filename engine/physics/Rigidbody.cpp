/*
 * Joins the physics world of its object's scene on enable and leaves it through world_, when set,
 * on disable or destruction.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::~Rigidbody() {
    if (world_) world_->Remove(*this);
}

void Rigidbody::OnEnable() { gameObject()->scene()->physics().Add(*this); }

void Rigidbody::OnDisable() {
    if (world_) world_->Remove(*this);
}

}  // namespace engine
