#include "game/battle/C_Battle_EnemyUnitVoid.h"

#include "engine/core/GameObject.h"
#include "game/battle/C_Battle_Manager.h"

void C_Battle_EnemyUnitVoid::Start_Unit() { Unit_IsLive = true; }

void C_Battle_EnemyUnitVoid::Unit_Attack() {}

void C_Battle_EnemyUnitVoid::Unit_AttackShield() {}

void C_Battle_EnemyUnitVoid::Unit_Destroy_Simple() {
    if (!Unit_IsLive || !Obj_Unit) return;
    Unit_IsLive = false;
    engine::Vec3 p = Obj_Unit->transform().localPosition();
    Obj_Unit->transform().setLocalPosition({p.x, p.y, 999.0f});
    C_Battle_Manager::List_BattleUnitEnemyVoid_Empty.push_back(Obj_Unit);
}
