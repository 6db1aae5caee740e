#include "game/projectiles/C_Battle_BulletHit.h"

#include "engine/core/GameObject.h"
#include "game/battle/C_Battle_Manager.h"

void C_Battle_BulletHit::BulletHitStart(int /*PApply_BulletHitID*/) {
    engine::Vec3 p = transform()->localPosition();
    transform()->setLocalPosition({p.x, p.y, 999.0f});
    C_Battle_Manager::List_BulletHit_Empty.push_back(gameObject());
}
