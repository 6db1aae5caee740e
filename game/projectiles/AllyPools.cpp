#include "game/projectiles/AllyPools.h"

#include "engine/core/GameObject.h"

namespace ally_pools {

using BM = BattleBoard;

Pool* BulletPool(int bulletId) {
    switch (bulletId) {
        case 1: case 3: case 8: case 10: return &BM::List_BulletAlly_Empty;
        case 2: case 57: case 59: return &BM::List_BulletElectric_Empty;
        case 6: case 52: return &BM::List_BulletFireball_Empty;
        case 14: case 37: case 49: case 63: return &BM::List_BulletTsunami_Empty;
        case 15: case 47: case 64: case 65: return &BM::List_Incinerate_Empty;
        case 16: case 33: case 36: case 66: return &BM::List_EnergyBullet_Empty;
        case 19: case 31: case 43: case 56: return &BM::List_SpiritBullet_Empty;
        case 61: return &BM::List_BulletBallLightning_Empty;
        case 69: return &BM::List_Gaebolg_Empty;
        case 75: return &BM::List_BulletConstellation_Empty;
        default: return nullptr;
    }
}

Pool* ExplosionPool(int explosionId) {
    switch (explosionId) {
        case 5: case 6: case 8: case 24: case 33: case 52: case 64: case 75: case 76: case 77:
            return &BM::List_ExplosionAlly_Empty;
        case 7: case 38: case 41: case 42: case 58: return &BM::List_ExplosionAlly_Thunder_Empty;
        case 9: case 32: case 54: return &BM::List_ExplosionAlly_Meteor_Empty;
        case 12: case 35: case 48: return &BM::List_IceNova_Empty;
        case 17: case 34: case 50: return &BM::List_ExplosionAlly_Blizzard_Empty;
        case 18: return &BM::List_ExplosionAlly_Ghost_Empty;
        case 53: return &BM::List_DestroyField_Empty;
        case 68: return &BM::List_ExplosionAlly_GravityOrb_Empty;
        case 70: return &BM::List_ExplosionAlly_HpBallBomb_Empty;
        case 71: return &BM::List_ExplosionAlly_LevelUp_Empty;
        default: return nullptr;
    }
}

engine::GameObject* Take(Pool& pool) { return BM::TakeFromPool(pool); }

void GiveBack(Pool* pool, engine::GameObject* object, bool& pooled) {
    if (!object) return;
    object->SetActive(false);
    if (pooled || !pool) return;
    pooled = true;
    pool->push_back(object);
}

namespace {

int liveObjects = 0;

void ClearAllyPools() {
    for (Pool* p : {&BM::List_BulletHit_Empty, &BM::List_BulletFire_Empty, &BM::List_BulletSmoke_Empty,
                    &BM::List_BulletAlly_Empty, &BM::List_BulletFireball_Empty, &BM::List_BulletConstellation_Empty,
                    &BM::List_BulletElectric_Empty, &BM::List_BulletBallLightning_Empty, &BM::List_BulletTsunami_Empty,
                    &BM::List_ExplosionAlly_Empty, &BM::List_ExplosionAlly_Thunder_Empty,
                    &BM::List_ExplosionAlly_Meteor_Empty, &BM::List_ExplosionAlly_Blizzard_Empty,
                    &BM::List_ExplosionAlly_Ghost_Empty, &BM::List_ExplosionAlly_GravityOrb_Empty,
                    &BM::List_ExplosionAlly_HpBallBomb_Empty, &BM::List_ExplosionAlly_LevelUp_Empty,
                    &BM::List_IceNova_Empty, &BM::List_Incinerate_Empty, &BM::List_EnergyBullet_Empty,
                    &BM::List_SpiritBullet_Empty, &BM::List_DestroyField_Empty, &BM::List_Gaebolg_Empty,
                    &BM::List_MeteorLand_Empty, &BM::List_Tornado_Empty, &BM::List_BulletArcaneRay_Empty})
        p->clear();
}

}  // namespace

LiveToken::LiveToken() { ++liveObjects; }

LiveToken::~LiveToken() {
    if (--liveObjects == 0) ClearAllyPools();
}

bool Live() { return liveObjects > 0; }

}  // namespace ally_pools
