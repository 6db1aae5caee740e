#include "game/projectiles/C_Battle_AllyExplosion.h"

#include "engine/core/GameObject.h"
#include "game/battle/C_Battle_Manager.h"

void C_Battle_AllyExplosion::ExplosionAttack(int, int, float, int, float, float, float, float, float, float, float,
                                             float) {
    engine::Transform* root = transform()->parent() ? transform()->parent() : transform();
    engine::Vec3 p = root->localPosition();
    root->setLocalPosition({p.x, p.y, 999.0f});
    C_Battle_Manager::List_ExplosionAlly_Empty.push_back(root->gameObject());
}
