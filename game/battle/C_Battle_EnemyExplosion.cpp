#include "game/battle/C_Battle_EnemyExplosion.h"

#include "engine/core/GameObject.h"
#include "game/battle/C_Battle_Manager.h"

void C_Battle_EnemyExplosion::ExplosionAttack(int /*PExplosionID*/, float /*EUnitApply_Damage*/,
                                              float /*EUnitApply_ExplosionArea*/, float /*EUnitApply_SpecialVar*/,
                                              bool /*EIsBurnAttack*/, bool /*EIsShockAttack*/) {
    if (!Obj_Explosion) return;
    engine::Vec3 p = Obj_Explosion->transform().localPosition();
    Obj_Explosion->transform().setLocalPosition({p.x, p.y, 999.0f});
    C_Battle_Manager::List_ExplosionEnemy_Empty.push_back(Obj_Explosion);
}
