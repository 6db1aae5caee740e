#pragma once

namespace engine {

// A world a scene keeps beside its objects (the physics world): told when a component joins the
// scene and when every object has ended. Core knows it only through this, so it depends on no
// world; whoever makes a scene (the scene manager) gives it its systems.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void ComponentsChanged() = 0;
    // Every object has ended: drop what refers to them.
    virtual void Clear() = 0;
};

}  // namespace engine
