#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

// One pooled void zone (object names 9000 to 9014). The void spawner lays it near the player;
// the trap code gives it its strikes and its 40-second life.
class C_Battle_EnemyUnitVoid : public engine::Component {
public:
    void Start_Unit();
    void Unit_Attack();
    void Unit_AttackShield();
    // Parks the zone and gives it back to its pool.
    void Unit_Destroy_Simple();

    engine::GameObject* Obj_Unit = nullptr;
    bool Unit_IsLive = false;
};
