/*
 * Stores a box in local space and copies its current fields out when the physics world asks.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

BoxCollider::BoxCollider(Vec3 boxSize, Vec3 boxCenter, bool isSolid) : size(boxSize), center(boxCenter) {
    solid = isSolid;
}

void BoxCollider::LocalBox(Vec3& outCenter, Vec3& outSize) const {
    outCenter = center;
    outSize = size;
}

}  // namespace engine
