/*
 * Keeps one scene's objects and components and runs their hooks. Components register in creation
 * order in a slot array with a parallel array of flag bytes, and the frame steps walk both by
 * index. Destroying only queues an object: Flush later runs the teardown hooks, frees the memory
 * and closes the gaps, so slots hold still while a frame step is looping. Leaving a scene can
 * instead go through Retire, then FreeRetired until it returns true.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex, std::unique_ptr<SceneSystem> physics, PhysicsWorld& world)
    : name_(std::move(name)), buildIndex_(buildIndex), physics_(std::move(physics)), world_(&world) {}

// Runs the teardown hooks while the member lists and the physics still exist. After Retire nothing
// is left to queue.
Scene::~Scene() { DestroyAll(); }

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(this, std::move(name)));
    GameObject* go = objects_.back().get();
    roots_.push_back(go);
    if (parent) go->transform().SetParent(parent, false);
    return go;
}

GameObject* Scene::Instantiate(const Prefab& prefab, Transform* parent) {
    BeginBuild();
    GameObject* go = prefab(parent);
    EndBuild();
    return go;
}

void Scene::EndBuild() {
    if (--buildDepth_ > 0) return;
    // Taken into a local list first, as a hook run below may start a build of its own and fill
    // buildPending_ again.
    std::vector<Component*> pending;
    pending.swap(buildPending_);
    // The flags are cleared for the whole batch before the first RefreshLive, so a hook that
    // reaches a sibling finds it no longer held back.
    for (Component* c : pending) c->buildPending_ = false;
    for (Component* c : pending) c->RefreshLive();
}

void Scene::RegisterComponent(Component* c) {
    // The same index serves components_ and hookSkip_, so both must grow together.
    c->sceneIndex_ = static_cast<int>(components_.size());
    components_.push_back(c);
    hookSkip_.push_back(0);
    physics_->ComponentsChanged();
    if (buildDepth_ > 0) {
        c->buildPending_ = true;
        buildPending_.push_back(c);
    }
}

void Scene::QueueStart(Component* c) { startQueue_.push_back(c); }

void Scene::RunnableChanged(const Component* c) {
    if (c->sceneIndex_ < 0 || static_cast<std::size_t>(c->sceneIndex_) >= hookSkip_.size()) return;
    std::uint8_t& flags = hookSkip_[static_cast<std::size_t>(c->sceneIndex_)];
    // Touches the runnable bit alone; the learned skip bits survive a component being switched off
    // and on.
    flags = static_cast<std::uint8_t>(c->live_ && c->started_ ? flags | kRunnable : flags & ~kRunnable);
}

void Scene::RootChanged(GameObject* object, bool isRoot) {
    if (isRoot) {
        roots_.push_back(object);
    } else {
        // From the back: an object created under a parent was pushed last a moment ago.
        auto it = std::find(roots_.rbegin(), roots_.rend(), object);
        // A reverse iterator's base() lies one past its element, hence the step before erasing.
        // The other roots keep their order.
        if (it != roots_.rend()) roots_.erase(std::next(it).base());
    }
}

// For "a/b/c" the head is "a" and "b/c" is looked up below it. Heads are tried in creation order,
// and one whose path fails or ends at an inactive object gives way to the next of that name.
GameObject* Scene::Find(std::string_view name) const {
    std::size_t slash = name.find('/');
    std::string_view head = name.substr(0, slash);
    for (const auto& o : objects_) {
        GameObject* go = o.get();
        if (go->destroyed() || go->name() != head) continue;
        if (slash == std::string_view::npos) {
            if (go->activeInHierarchy()) return go;
            continue;
        }
        if (Transform* t = go->transform().Find(name.substr(slash + 1)); t && t->gameObject()->activeInHierarchy())
            return t->gameObject();
    }
    return nullptr;
}

void Scene::RunStarts() {
    // A Start that queues more components gets them started in another round of this same call.
    while (!startQueue_.empty()) {
        scratch_.clear();
        scratch_.swap(startQueue_);
        for (Component* c : scratch_) {
            if (!c) continue;
            // Cleared even when the component is not live, so that it can be queued again later.
            c->startQueued_ = false;
            if (c->live_ && !c->started_) {
                c->started_ = true;
                RunnableChanged(c);
                c->Start();
            }
        }
    }
}

std::size_t Scene::NextRunnable(std::size_t i, std::size_t n, std::uint8_t skipBit) const {
    // Eight flags a step: bit 0 of each byte of `wanted` is that component's runnable bit and
    // not its skip bit. Live components without the hook are most of what is live.
    static_assert(kRunnable == 4u && (kNoUpdate == 1u || kNoUpdate == 2u) && (kNoFixedUpdate == 1u || kNoFixedUpdate == 2u));
    constexpr std::uint64_t kLowBits = 0x0101010101010101ull;
    const int skipShift = skipBit == 1u ? 0 : 1;
    const std::uint8_t* flags = hookSkip_.data();
    for (; i + 8 <= n; i += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, flags + i, sizeof eight);
        // With skipBit 1, a byte of 5 (runnable, no Update) gives 1 & ~1 = 0 and is passed over;
        // with skipBit 2 it gives 1 & ~0 = 1 and stops the scan. Shifting the whole word drags in
        // bits of neighbouring bytes, which the mask drops. Byte order does not matter, since the
        // loop below finds the exact index.
        if (((eight >> 2) & ~(eight >> skipShift) & kLowBits) != 0) break;
    }
    for (; i < n; ++i)
        if ((flags[i] & (kRunnable | skipBit)) == kRunnable) return i;
    return n;
}

void Scene::RunFixedUpdates() {
    // Components made during the loop wait for the next frame; the flags are read afresh after
    // every call, which may add components.
    const std::size_t n = components_.size();
    for (std::size_t i = NextRunnable(0, n, kNoFixedUpdate); i < n; i = NextRunnable(i + 1, n, kNoFixedUpdate)) {
        Component* c = components_[i];
        if (c && c->live_ && c->started_) {
            c->FixedUpdate();
            // Index i still fits after the call: new components go to the end, and only Flush
            // moves slots.
            if (c->noFixedUpdate_) hookSkip_[i] |= kNoFixedUpdate;
        }
    }
}

void Scene::RunUpdates() {
    const std::size_t n = components_.size();
    for (std::size_t i = NextRunnable(0, n, kNoUpdate); i < n; i = NextRunnable(i + 1, n, kNoUpdate)) {
        Component* c = components_[i];
        if (c && c->live_ && c->started_) {
            c->Update();
            if (c->noUpdate_) hookSkip_[i] |= kNoUpdate;
        }
    }
}

// Reaches live components even before their Start, so it does not use the runnable flags.
void Scene::BroadcastApplicationPause(bool paused) {
    std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->live_) c->OnApplicationPause(paused);
    }
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->scene_ != this) return;
    if (std::find(destroyQueue_.begin(), destroyQueue_.end(), object) == destroyQueue_.end())
        destroyQueue_.push_back(object);
}

void Scene::TearDown(GameObject* object) {
    if (object->destroyPending_) return;
    // Set before any hook runs, so an object queued twice, or reached again through its parent, is
    // torn down once.
    object->destroyPending_ = true;
    for (auto& c : object->components_) {
        c->RefreshLive();
        if (c->awoken_) c->OnDestroy();
        c->StopAllRoutines();
        if (c->sceneIndex_ >= 0) {
            // Nulled rather than erased, to leave the other components' indices valid until Flush
            // compacts.
            components_[static_cast<std::size_t>(c->sceneIndex_)] = nullptr;
            c->sceneIndex_ = -1;
            componentHoles_ = true;
        }
        if (c->startQueued_) startQueueHoles_ = true;
    }
    for (Transform* child : object->transform().children()) TearDown(child->gameObject());
}

void Scene::TearDownQueued() {
    // OnDestroy may queue further objects; they go in the same flush.
    while (!destroyQueue_.empty()) {
        std::vector<GameObject*> queue;
        queue.swap(destroyQueue_);
        for (GameObject* go : queue) TearDown(go);
        // One pass over the start queue for the whole flush, not one per component.
        if (startQueueHoles_) {
            for (Component*& c : startQueue_)
                if (c && c->owner_->destroyPending_) c = nullptr;
            startQueueHoles_ = false;
        }
        for (GameObject* go : queue) {
            // Only the top of a dying subtree is detached, and only from a surviving parent.
            if (Transform* p = go->transform().parent(); p && !p->gameObject()->destroyPending_)
                go->transform().DetachFromParent();
        }
    }
}

bool Scene::Flush() {
    if (destroyQueue_.empty()) return false;
    TearDownQueued();
    // Must precede freeing the objects, as the test reads each root's own flag.
    std::erase_if(roots_, [](GameObject* g) { return g->destroyPending_; });
    // Children first is not needed: transforms hold raw pointers only.
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& g) { return g->destroyPending_; });
    // Slots A, null, B become A, B: B's index drops from 2 to 1 and its flags move along.
    if (componentHoles_) {
        std::size_t w = 0;
        for (std::size_t r = 0; r < components_.size(); ++r) {
            Component* c = components_[r];
            if (!c) continue;
            c->sceneIndex_ = static_cast<int>(w);
            hookSkip_[w] = hookSkip_[r];
            components_[w++] = c;
        }
        components_.resize(w);
        hookSkip_.resize(w);
        componentHoles_ = false;
    }
    return true;
}

void Scene::QueueEverything() {
    // Queued directly, not through Destroy's duplicate check (one scan of the queue per object):
    // an object queued twice is torn down once. Objects not reachable from a root cannot exist,
    // but be thorough.
    for (GameObject* r : roots_)
        if (!r->destroyPending_) destroyQueue_.push_back(r);
    for (auto& o : objects_)
        if (o && !o->destroyPending_) destroyQueue_.push_back(o.get());
}

void Scene::DestroyAll() {
    QueueEverything();
    Flush();
    physics_->Clear();
}

void Scene::Retire() {
    QueueEverything();
    // Hooks run here without Flush, so objects_ keeps its memory for FreeRetired.
    TearDownQueued();
    roots_.clear();
    startQueue_.clear();
    components_.clear();
    hookSkip_.clear();
    componentHoles_ = false;
    // Colliders and bodies left the world as they were switched off; it keeps no pointer.
    physics_->Clear();
}

bool Scene::FreeRetired(std::size_t maxObjects) {
    const std::size_t end = std::min(objects_.size(), freed_ + maxObjects);
    // Slots are emptied, not erased, so freed_ stays a valid position. With 250 objects and 100 a
    // call, it reaches 100, 200, then 250 and returns true.
    for (; freed_ < end; ++freed_) objects_[freed_].reset();
    return freed_ == objects_.size();
}

}  // namespace engine
