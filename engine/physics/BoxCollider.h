#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box in local space, scaled by the whole parent chain and turned by the world rotation about
// z: an oriented rectangle in x-y with an interval in z. A box with no width or no height
// touches nothing. Size and centre are read at every step, so resizing takes effect at once; a
// parked box's are read once it is moved off the parked depth, which is when they can matter.
class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(Vec3 boxSize, Vec3 boxCenter = {}, bool isSolid = false);

    Vec3 size{1.0f, 1.0f, 1.0f};
    Vec3 center{};

    void LocalBox(Vec3& outCenter, Vec3& outSize) const override;
};

}  // namespace engine
