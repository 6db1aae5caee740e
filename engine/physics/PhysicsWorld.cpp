#include "engine/physics/PhysicsWorld.h"

namespace engine {

void PhysicsWorld::Step(float /*dt*/) {}
void PhysicsWorld::Clear() {}

}  // namespace engine
