#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;

// Told when the world placement of its transform may have moved: its own position, rotation,
// scale or parent, or any of an ancestor's. At most once per transform between two calls of
// Transform::BeginWatchRound, however often it is written.
class TransformWatcher {
public:
    virtual void TransformMoved() = 0;

protected:
    TransformWatcher() = default;
    TransformWatcher(const TransformWatcher&) = delete;
    TransformWatcher& operator=(const TransformWatcher&) = delete;
    ~TransformWatcher() = default;

private:
    friend class Transform;
    TransformWatcher* nextWatcher_ = nullptr;
};

// Affine map of the x-y plane plus an independent z scale and offset: rotations are about z only.
struct Affine {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;  // x' = a x + c y + tx ; y' = b x + d y + ty
    float tx = 0.0f, ty = 0.0f;
    float zs = 1.0f, tz = 0.0f;

    Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, zs * p.z + tz}; }
    Vec3 ApplyVector(Vec3 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y, zs * v.z}; }
    Affine operator*(const Affine& r) const;
    Affine Inverse() const;
};

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    // Keeps the world position, rotation and scale unless told otherwise.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_[static_cast<std::size_t>(i)]; }
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or a path of names separated by '/'. Inactive children count.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform* other) const;

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        if (!SameBits(p, localPosition_)) Touch();
        localPosition_ = p;
    }
    float localEulerZ() const { return localRotationZ_; }
    void setLocalEulerZ(float degrees) {
        if (!SameBits(degrees, localRotationZ_)) Touch();
        localRotationZ_ = degrees;
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        if (!SameBits(s, localScale_)) Touch();
        localScale_ = s;
    }

    // Moves on (to a value no transform had before) whenever the local position, rotation, scale
    // or parent changes. A world value computed along a chain of transforms is still good while
    // every stamp on the chain is the same: a parent can only change through the child's stamp.
    std::uint64_t stamp() const { return stamp_; }

    // A watcher hears of moves of this transform and of its ancestors until it is taken off.
    void AddWatcher(TransformWatcher& w);
    void RemoveWatcher(TransformWatcher& w);
    // Whoever clears what the watchers marked calls this first: the next write tells them again.
    static void BeginWatchRound() { ++watchRound_; }

    Vec3 position() const;
    void setPosition(Vec3 world);
    float eulerZ() const;
    void setEulerZ(float degrees);
    Vec3 lossyScale() const;
    void Translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }

    Affine LocalMatrix() const;
    Affine WorldMatrix() const;
    Vec3 TransformPoint(Vec3 local) const { return WorldMatrix().Apply(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldMatrix().Inverse().Apply(world); }

private:
    friend class GameObject;
    friend class Scene;
    void DetachFromParent();
    void Touch() {
        stamp_ = ++lastStamp_;
        // Most moving objects are leaves nobody watches: sprites, smoke, text.
        if (toldRound_ != watchRound_ && (watchers_ || !children_.empty())) TellSubtree();
    }
    // Tells the watchers of this transform and its descendants, skipping subtrees already told
    // this round: their watchers have heard, and so have those of every descendant since.
    void TellSubtree();
    // Bit for bit, so that -0 for 0 or a NaN counts as the change it is.
    template <class T>
    static bool SameBits(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    float localRotationZ_ = 0.0f;  // degrees
    Vec3 localScale_{1.0f, 1.0f, 1.0f};
    std::uint64_t stamp_ = ++lastStamp_;
    inline static std::uint64_t lastStamp_ = 0;
    TransformWatcher* watchers_ = nullptr;
    std::uint64_t toldRound_ = 0;
    inline static std::uint64_t watchRound_ = 1;
};

}  // namespace engine
