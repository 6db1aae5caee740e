#pragma once

#include "engine/core/SceneSystem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Component;
class Transform;
class PhysicsWorld;

// Builds one object (and its children) as an editor template would; returns its root.
using Prefab = std::function<GameObject*(Transform* parent)>;

// The objects of one loaded scene. Objects are destroyed at the flush point between frames.
class Scene {
public:
    // `world` lives in `physics`, which the scene owns.
    Scene(std::string name, int buildIndex, std::unique_ptr<SceneSystem> physics, PhysicsWorld& world);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Marks the object and its children; they go at the next flush.
    void Destroy(GameObject* object);
    // Builds a template. Awake and OnEnable run after the whole template is wired.
    GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);

    // While building, components wait for their Awake/OnEnable until the outermost build ends,
    // so hooks see the references the builder sets.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }

    // The first active object with that name (a '/' path walks down from a root).
    GameObject* Find(std::string_view name) const;
    const std::vector<GameObject*>& roots() const { return roots_; }
    std::size_t objectCount() const { return objects_.size(); }
    std::size_t freedCount() const { return freed_; }

    PhysicsWorld& physics() { return *world_; }

    // Frame steps, called by the engine.
    void RunStarts();
    void RunFixedUpdates();
    void RunUpdates();
    void BroadcastApplicationPause(bool paused);
    // Removes destroyed objects; returns true when something went.
    bool Flush();
    void DestroyAll();
    // Leaving the scene in two halves: Retire ends every object now, as DestroyAll does (each
    // OnDestroy, every routine, in the same order), and keeps their memory; FreeRetired then
    // gives back up to `maxObjects` of them a call, in creation order, and is true when none is
    // left. Nothing of a retired scene runs, is drawn or is found again.
    void Retire();
    bool FreeRetired(std::size_t maxObjects);

private:
    friend class GameObject;
    friend class Component;
    void RegisterComponent(Component* c);
    void QueueStart(Component* c);
    void TearDown(GameObject* object);
    void TearDownQueued();
    void QueueEverything();
    void RootChanged(GameObject* object, bool isRoot);

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> components_;  // creation order; null where destroyed
    // Beside components_: no Update, no FixedUpdate (learned on the first call), and live and
    // started (kept by the component), so the per-frame loops pass over idle pooled objects
    // without touching their memory.
    static constexpr std::uint8_t kNoUpdate = 1u, kNoFixedUpdate = 2u, kRunnable = 4u;
    void RunnableChanged(const Component* c);
    // The first index from `i` below `n` that is live, started and lacks `skipBit`; `n` if none.
    std::size_t NextRunnable(std::size_t i, std::size_t n, std::uint8_t skipBit) const;
    std::vector<std::uint8_t> hookSkip_;
    std::vector<Component*> startQueue_;
    std::vector<Component*> buildPending_;
    std::vector<GameObject*> destroyQueue_;
    std::unique_ptr<SceneSystem> physics_;
    PhysicsWorld* world_;
    int buildDepth_ = 0;
    bool componentHoles_ = false;
    std::size_t freed_ = 0;  // objects FreeRetired has given back
    bool startQueueHoles_ = false;  // a queued component was torn down in this flush
    std::vector<Component*> scratch_;
};

}  // namespace engine
