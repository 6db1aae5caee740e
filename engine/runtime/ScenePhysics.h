#pragma once

#include "engine/core/SceneSystem.h"
#include "engine/physics/PhysicsWorld.h"

#include <memory>
#include <string>

namespace engine {

class Scene;

// A scene's physics world as the scene sees it.
class ScenePhysics final : public SceneSystem {
public:
    void ComponentsChanged() override { world_.ComponentsChanged(); }
    void Clear() override { world_.Clear(); }
    PhysicsWorld& world() { return world_; }

    // A scene with its own physics world.
    static std::unique_ptr<Scene> MakeScene(std::string name, int buildIndex);

private:
    PhysicsWorld world_;
};

}  // namespace engine
