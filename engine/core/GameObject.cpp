/*
 * Ties a named object to its scene, its components and its place in the transform tree. SetActive
 * and parent changes both go through RefreshHierarchy, which passes a changed state down to
 * components and children. The free functions at the end create objects in the active scene and
 * destroy them through the scene they belong to.
 */
#include "engine/core/GameObject.h"

#include <cassert>
#include <charconv>

#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene* scene, std::string name) : scene_(scene), transform_(this) { setName(std::move(name)); }

GameObject::~GameObject() = default;

void GameObject::setName(std::string name) {
    name_ = std::move(name);
    const char* b = name_.data();
    const char* e = b + name_.size();
    auto [ptr, ec] = std::from_chars(b, e, nameInt_);
    // The whole name must parse: "12" gives 12, while "12a" stops early and an overflowing number
    // errors, and both end as 0.
    nameIsInt_ = ec == std::errc{} && ptr == e && !name_.empty();
    if (!nameIsInt_) nameInt_ = 0;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner is set first because RefreshLive returns without one; Awake and OnEnable may then
    // run before Attach returns.
    raw->owner_ = this;
    components_.push_back(std::move(c));
    scene_->RegisterComponent(raw);
    raw->RefreshLive();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshHierarchy();
}

void GameObject::OnParentChanged(bool wasRoot) {
    bool isRoot = transform_.parent() == nullptr;
    if (wasRoot != isRoot) scene_->RootChanged(this, isRoot);
    // A new parent may change the hierarchy state even when this object's own flag did not.
    RefreshHierarchy();
}

void GameObject::RefreshHierarchy() {
    Transform* p = transform_.parent();
    bool now = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        // Index loops: a hook may add components or children while we walk.
        for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->RefreshLive();
        // Children change only when this object did.
        for (std::size_t i = 0; i < transform_.children().size(); ++i)
            transform_.children()[i]->gameObject()->RefreshHierarchy();
    }
}

namespace {
// Constant-initialised, so a source set during another file's static initialisation is not
// overwritten.
Scene& (*activeScene)() = nullptr;
}  // namespace

void SetActiveSceneSource(Scene& (*active)()) { activeScene = active; }

GameObject* CreateObject(std::string name, Transform* parent) {
    assert(activeScene);
    return activeScene().CreateObject(std::move(name), parent);
}

void Destroy(GameObject* object) {
    if (object) object->scene()->Destroy(object);
}

}  // namespace engine
