/*
 * Stores local placement only; world position, angle and scale are worked out on demand by walking
 * the parent chain, and the world setters convert back to local values. Placement changes go
 * through Touch, which renews the stamp and tells the subtree's watchers. parent_ and the parent's
 * children_ mirror each other and must change together.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

// The product applies r first, then this map: a parent at tx 10 with scale 2 and a child at tx 3
// give 2 * 3 + 10 = 16.
Affine Affine::operator*(const Affine& r) const {
    Affine o;
    o.a = a * r.a + c * r.b;
    o.b = b * r.a + d * r.b;
    o.c = a * r.c + c * r.d;
    o.d = b * r.c + d * r.d;
    o.tx = a * r.tx + c * r.ty + tx;
    o.ty = b * r.tx + d * r.ty + ty;
    o.zs = zs * r.zs;
    o.tz = zs * r.tz + tz;
    return o;
}

Affine Affine::Inverse() const {
    Affine o;
    float det = a * d - b * c;
    // A zero x or y scale gives det 0; the division would then yield infinity, and infinity times
    // a zero entry is NaN.
    if (det == 0.0f) det = 1e-12f;
    float inv = 1.0f / det;
    o.a = d * inv;
    o.b = -b * inv;
    o.c = -c * inv;
    o.d = a * inv;
    o.tx = -(o.a * tx + o.c * ty);
    o.ty = -(o.b * tx + o.d * ty);
    o.zs = zs != 0.0f ? 1.0f / zs : 0.0f;
    o.tz = -o.zs * tz;
    return o;
}

Affine Transform::LocalMatrix() const {
    Affine m;
    float rad = localRotationZ_ * kDeg2Rad;
    float cs = std::cos(rad), sn = std::sin(rad);
    m.a = cs * localScale_.x;
    m.b = sn * localScale_.x;
    m.c = -sn * localScale_.y;
    m.d = cs * localScale_.y;
    m.tx = localPosition_.x;
    m.ty = localPosition_.y;
    m.zs = localScale_.z;
    m.tz = localPosition_.z;
    return m;
}

Affine Transform::WorldMatrix() const {
    Affine m = LocalMatrix();
    for (const Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
    return m;
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->WorldMatrix().Apply(localPosition_);
}

void Transform::setPosition(Vec3 world) {
    setLocalPosition(parent_ ? parent_->WorldMatrix().Inverse().Apply(world) : world);
}

float Transform::eulerZ() const {
    float r = localRotationZ_;
    for (const Transform* p = parent_; p; p = p->parent_) r += p->localRotationZ_;
    return r;
}

void Transform::setEulerZ(float degrees) { setLocalEulerZ(degrees - (parent_ ? parent_->eulerZ() : 0.0f)); }

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) {
        s.x *= p->localScale_.x;
        s.y *= p->localScale_.y;
        s.z *= p->localScale_.z;
    }
    return s;
}

// The list runs through the watcher's own nextWatcher_, so w must not be on a list already: adding
// it twice would make the list loop.
void Transform::AddWatcher(TransformWatcher& w) {
    w.nextWatcher_ = watchers_;
    watchers_ = &w;
}

void Transform::RemoveWatcher(TransformWatcher& w) {
    for (TransformWatcher** at = &watchers_; *at; at = &(*at)->nextWatcher_)
        if (*at == &w) {
            *at = w.nextWatcher_;
            w.nextWatcher_ = nullptr;
            return;
        }
}

void Transform::TellSubtree() {
    // Marked first, so a Touch from inside TransformMoved does not restart the walk. The local
    // setters call Touch before storing, so a watcher reading the position here still gets the old
    // one.
    toldRound_ = watchRound_;
    for (TransformWatcher* w = watchers_; w; w = w->nextWatcher_) w->TransformMoved();
    for (Transform* c : children_)
        if (c->toldRound_ != watchRound_) c->TellSubtree();
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
    Touch();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    Vec3 worldPos = position();
    float worldRot = eulerZ();
    Vec3 worldScale = lossyScale();
    bool wasRoot = parent_ == nullptr;
    DetachFromParent();
    parent_ = parent;
    // DetachFromParent returns early for a root, so this call is what gives a root a new stamp
    // when it gains a parent.
    Touch();
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        setPosition(worldPos);
        setEulerZ(worldRot);
        // A world scale of 2 under a parent of 4 gives a local 0.5; an axis the parent flattens to
        // 0 gets 0 instead of a division by zero.
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1.0f, 1.0f, 1.0f};
        setLocalScale({ps.x != 0.0f ? worldScale.x / ps.x : 0.0f, ps.y != 0.0f ? worldScale.y / ps.y : 0.0f,
                       ps.z != 0.0f ? worldScale.z / ps.z : 0.0f});
    }
    owner_->OnParentChanged(wasRoot);
}

// Descends one name per turn: "a/b" looks for "a", then "b" below it. Of children sharing a name
// only the first is tried; an empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_) {
            if (c->owner_->name() == head) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    // The index counts after the removal: moving A in [A, B, C] to 1 gives [B, A, C]. The clamp is
    // also what lets SetAsLastSibling pass a huge index.
    index = Clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* p = this; p; p = p->parent_)
        if (p == other) return true;
    return false;
}

}  // namespace engine
