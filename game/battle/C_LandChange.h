#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace engine {
class BoxCollider;
class GameObject;
}  // namespace engine

// One terrain group of the 3 x 3 ground grid. Touching it re-centres the grid on it: the groups
// that fall outside the new window move to its far side with fresh items.
class C_LandChange : public engine::Component {
public:
    // Called by the player unit's contact handler while it touches this group.
    void LandChange();

    engine::BoxCollider* BoxCollider_LandDecoGroup = nullptr;
    std::vector<engine::GameObject*> List_LandDecoGroup_Change;
    int LandDecoGroup_Location = 0;
};
