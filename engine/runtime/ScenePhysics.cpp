/*
 * Builds a scene that owns its physics world.
 */
#include "engine/runtime/ScenePhysics.h"

#include "engine/core/Scene.h"

namespace engine {

std::unique_ptr<Scene> ScenePhysics::MakeScene(std::string name, int buildIndex) {
    auto physics = std::make_unique<ScenePhysics>();
    // Taken before the move, which leaves the world itself in place.
    PhysicsWorld& world = physics->world();
    return std::make_unique<Scene>(std::move(name), buildIndex, std::move(physics), world);
}

}  // namespace engine
