#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/BattleFixture.h"
#include "game/projectiles/C_Battle_AllyBullet.h"
#include "game/projectiles/C_Battle_AllyExplosion.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"

#include <algorithm>

// The real battle scene with its pools filled, the controller's routines stopped (no opening,
// clock, escalation or spawners) and the unit's own attack stopped, so each test places the
// enemies and launches the attacks it looks at.
class AttackFixture : public BattleFixture {
protected:
    using AU = C_Battle_AllyUnit;

    void SetUp() override {
        BattleFixture::SetUp();
        EnterBattle();
        bm->StopAllRoutines();
        unit = bm->Script_AllyUnit;
        unit->StopRoutine("Unit_DistanceAttack");
        // Each regeneration tick ends in Unit_StatBuff, which would put back the damages a test sets.
        unit->StopRoutine("Play_Regen");
        unit->UnitApply_CriRan = 0;
        AU::UnitApply_MagicBullet_CriRan = 0;
        AU::UnitApply_Fireball_CriRan = 0;
        AU::UnitApply_EnergyBullet_CriRan = 0;
        AU::UnitApply_Blizzard_CriRan = 0;
        AU::UnitApply_IceNova_CriRan = 0;
        AU::ApplyCriTriggerHitNum = 0;
        Z_Database::Array_MagicDPS.fill(0.0f);
    }

    // An enemy of kind 11 at (x, y) that walks nowhere and survives any test's damage.
    C_Battle_EnemyUnit* Dummy(float x, float y) {
        C_Battle_EnemyUnit* e = Spawn(11, x, y);
        e->Unit_Hp = 1e9f;
        e->UnitApply_HpMax = 1e9f;
        e->UnitApply_MoveSpeed = 0.0f;
        e->UnitApply_MoveSpeed_Buff = 0.0f;
        e->UnitApply_HitDamageRatio = 1.0f;
        e->HpAlmostDamageUp_HpNum = 2e9f;
        return e;
    }

    // Damage booked to a magic id so far: with damage 1 per hit, the number of hits.
    static float Booked(int magicId) { return Z_Database::Array_MagicDPS[static_cast<std::size_t>(magicId)]; }

    static bool InPool(const BM::Pool& pool, const engine::GameObject* o) {
        return std::find(pool.begin(), pool.end(), o) != pool.end();
    }

    // The object a launch just took: the last one out of `pool` is the one before its front.
    static engine::GameObject* Front(const BM::Pool& pool) { return pool.empty() ? nullptr : pool.front(); }

    AU* unit = nullptr;
};
