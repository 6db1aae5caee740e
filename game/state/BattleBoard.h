#pragma once

// The battle's rosters, pools and run flags, shared with every battle component. They outlive the
// battle scene (its pools and rosters hold pointers into it), so the set-up empties and refills
// them at each battle and leaving the battle empties them. C_Battle_Manager inherits the board,
// so they stay C_Battle_Manager::List_BulletAlly_Empty and the like; a file that needs only these
// includes this header instead of the battle controller's.

#include "game/state/Board.h"
#include "game/state/ObjectPool.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class C_Battle_EnemyUnit;

#define EF_BATTLE_BOARD(X) \
    /* Run flags and shared values. */ \
    X(bool, Battle_IsPlay, false) \
    X(bool, Battle_IsEndFade, false) \
    X(bool, IsStopGame, false) \
    X(int, IsRewardAdShow, 0) \
    X(int, ItemCreateRan, 255) \
    X(int, ArtifactDropRan, 18) \
    X(float, ArtifactCostRatio, 1.0f) \
    X(int, UnitEnemy22Num, 0) \
    X(int, UnitEnemy24Num, 0) \
    X(int, UnitEnemy26LiveNum, 0) \
    X(float, MoneyNum, 0.0f) \
    X(float, Time_EnemyManaObtainRatio, 0.0f) \
    X(float, Kill_RewardPoint, 0.0f) \
    X(float, Kill_RewardPointInc, 0.05f) \
    X(float, Apply_ArmageddonEnemyHpRatio, 1.0f) \
    /* Enemy rosters, indexed by enemy slot (object name - 10000). */ \
    X(std::vector<engine::Transform*>, List_Transform_ObjEGUnit, {}) \
    X(std::vector<float>, List_TargetPriority_ObjEGUnit, {}) \
    X(std::vector<int>, List_BattleUnitEnemy, {}) \
    /* Object pools. */ \
    X(Pool, List_BattleUnitEnemy_Empty, {}) \
    X(Pool, List_BattleUnitEnemySpecial_Empty, {}) \
    X(Pool, List_BattleUnitEnemyVoid_Empty, {}) \
    X(std::vector<engine::GameObject*>, List_Item_MagicCircle, {}) \
    X(std::vector<engine::GameObject*>, List_Item_Enemy, {}) \
    X(Pool, List_BulletHit_Empty, {}) \
    X(Pool, List_BulletFire_Empty, {}) \
    X(Pool, List_BulletSmoke_Empty, {}) \
    X(Pool, List_ExplosionEnemy_Empty, {}) \
    X(Pool, List_BulletAlly_Empty, {}) \
    X(Pool, List_BulletFireball_Empty, {}) \
    X(Pool, List_BulletConstellation_Empty, {}) \
    X(Pool, List_BulletElectric_Empty, {}) \
    X(Pool, List_BulletBallLightning_Empty, {}) \
    X(Pool, List_BulletArcaneRay_Empty, {}) \
    X(Pool, List_BulletTsunami_Empty, {}) \
    X(Pool, List_ExplosionAlly_Empty, {}) \
    X(Pool, List_ExplosionAlly_Thunder_Empty, {}) \
    X(Pool, List_ExplosionAlly_Meteor_Empty, {}) \
    X(Pool, List_ExplosionAlly_Blizzard_Empty, {}) \
    X(Pool, List_ExplosionAlly_Ghost_Empty, {}) \
    X(Pool, List_ExplosionAlly_GravityOrb_Empty, {}) \
    X(Pool, List_ExplosionAlly_HpBallBomb_Empty, {}) \
    X(Pool, List_ExplosionAlly_LevelUp_Empty, {}) \
    X(Pool, List_IceNova_Empty, {}) \
    X(Pool, List_Tornado_Empty, {}) \
    X(Pool, List_MeteorLand_Empty, {}) \
    X(Pool, List_Incinerate_Empty, {}) \
    X(Pool, List_EnergyBullet_Empty, {}) \
    X(Pool, List_SpiritBullet_Empty, {}) \
    X(Pool, List_DestroyField_Empty, {}) \
    X(Pool, List_Gaebolg_Empty, {}) \
    X(Pool, List_TextEffect_Empty, {}) \
    X(std::vector<engine::GameObject*>, List_AbilitySheet_Empty, {}) \
    X(std::vector<engine::GameObject*>, List_LandDecoGroup_Location, {}) \
    X(Pool, List_WeatherObj_Empty, {}) \
    /* Typed components of the pooled bodies by slot, wired at set-up. */ \
    X(std::vector<C_Battle_EnemyUnit*>, enemyBySlot_, {})

struct BattleBoard {
    // An idle pool: taken from the front, given back at the end, never grown during a run.
    using Pool = ObjectPool;

    EF_BATTLE_BOARD(EF_BOARD_FIELD)
    // Every field back to its start value.
    static void ResetBoard() { EF_BATTLE_BOARD(EF_BOARD_RESET) }

    // Takes the first idle object of a pool, or null when the pool is empty (the caller then
    // skips only its effect).
    static engine::GameObject* TakeFromPool(Pool& pool);
    // The enemy component of a slot (object name - 10000), or null; contact handlers use it so
    // they look nothing up per contact.
    static C_Battle_EnemyUnit* EnemyAtSlot(int slot);
    // The enemy behind an object-name id above 9999, or null.
    static C_Battle_EnemyUnit* EnemyOfName(const engine::GameObject& o);
};
