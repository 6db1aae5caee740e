/*
 * Ends an enemy's life. The entry points zero its health or check it, clear Unit_IsLive so that
 * death starts once, stop the running routines and start a death coroutine. That coroutine takes
 * the body off the field, pays the kill reward unless IsDestroy is set, plays the ending of its
 * kind and returns the body to a pool. IsDestroy and IsDestroySimple must be set before the
 * coroutine starts, because it reads them to choose what to skip. The attack methods at the end
 * lead back here, since many enemies are used up by their own hit.
 */
#include "game/battle/C_Battle_EnemyUnit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/Blast.h"
#include "game/battle/C_Battle_EnemyExplosion.h"
#include "game/battle/C_Battle_EnemyUnitDummy.h"
#include "game/state/AllyUnitBoard.h"
#include "game/state/BattleBoard.h"
#include "game/state/Z_Database.h"

#include <algorithm>
#include <cmath>

using engine::Clamp;
using engine::Random;

namespace {

constexpr float kParkDepth = 999.0f;

// A death frame of a kind and variant; a missing one draws nothing.
const engine::Sprite* DeathFrame(const std::vector<FrameMap>& list, int unitId, int variant) {
    if (unitId < 0 || static_cast<std::size_t>(unitId) >= list.size()) return nullptr;
    const FrameMap& m = list[static_cast<std::size_t>(unitId)];
    auto it = m.find(variant);
    return it == m.end() ? nullptr : it->second;
}

}  // namespace

void C_Battle_EnemyUnit::Unit_Death() {
    // Does nothing while health remains or once death has begun, so several hits landing together
    // still give one death and one reward.
    if (Unit_Hp > 0.0f || !Unit_IsLive) return;
    Unit_IsLive = false;
    // Stopping comes before starting; the other way round would stop the death routine as well.
    StopAllRoutines();
    StartRoutine("Play_Unit_Death", Play_Unit_Death());
}

void C_Battle_EnemyUnit::Unit_InstantDeath() {
    if (HasSpecialEffect(10)) return;
    Unit_Hp = 0.0f;
    // An empty spark pool skips only the spark.
    if (engine::GameObject* spark = BattleBoard::TakeFromPool(BattleBoard::List_BulletHit_Empty)) {
        engine::Vec3 p = Transform_ObjUnit ? Transform_ObjUnit->localPosition() : engine::Vec3{};
        // The spark gets a slightly different depth from the body so the two do not share one
        // plane.
        spark->transform().setLocalPosition({p.x, p.y, p.z - 0.001f});
        spark->SetActive(true);
        BattleCalls::BulletHitStartOn(spark, 11);
    }
    Unit_Death();
}

void C_Battle_EnemyUnit::Unit_Destroy_Ghost() {
    // The ghost value is a percent chance: at 30 the rolls 1 to 30 pass, and at 0 none does
    // because the lowest roll is 1. IsDestroy stays false here, so PayKill still rewards this
    // death.
    if (HasSpecialEffect(11) || AllyUnitBoard::UnitApply_GhostDestroyRan < Random::Range(1, 100)) return;
    Unit_Hp = 0.0f;
    if (!Unit_IsLive) return;
    Unit_IsLive = false;
    StopAllRoutines();
    StartRoutine("Play_Unit_Death", Play_Unit_Death());
}

void C_Battle_EnemyUnit::Unit_Destroy() {
    // IsDestroy makes PayKill return early, so this death gives no kill count, points or mana.
    IsDestroy = true;
    Unit_Hp = 0.0f;
    if (!Unit_IsLive) return;
    Unit_IsLive = false;
    StopAllRoutines();
    StartRoutine("Play_Unit_Death", Play_Unit_Death());
}

void C_Battle_EnemyUnit::Unit_Destroy_Simple() {
    if (HasSpecialEffect(6)) return;
    Unit_Destroy_Simple_All();
}

void C_Battle_EnemyUnit::Unit_Destroy_Simple_All() {
    // The second flag also skips the death attack, detonation and death frames, so most kinds go
    // straight to the pool.
    IsDestroy = IsDestroySimple = true;
    Unit_Hp = 0.0f;
    if (!Unit_IsLive) return;
    Unit_IsLive = false;
    StopAllRoutines();
    StartRoutine("Play_Unit_Death", Play_Unit_Death());
}

void C_Battle_EnemyUnit::Unit_Destroy_DeathTime() {
    // Passes on rolls 1 to 44, a 44 in 100 chance. Effect 11 is tested first, so those kinds use
    // up no roll.
    if (HasSpecialEffect(11) || Random::Range(1, 100) > 44) return;
    IsDestroy = true;
    Unit_Hp = 0.0f;
    if (!Unit_IsLive) return;
    Unit_IsLive = false;
    StopAllRoutines();
    StartRoutine("Play_Unit_DeathTime", Play_Unit_DeathTime());
}

void C_Battle_EnemyUnit::Unit_Destroy_Armageddon() {
    if (HasSpecialEffect(6)) return;
    if (UnitID == 25) {
        // Kind 25 loses a third of its maximum health per call instead of dying at once. With a
        // maximum of 1000 it drops 1000, 670, 340, 10, 0, so four calls kill it from full health.
        float h = engine::RoundHalfEven(UnitApply_HpMax * 0.33f);
        Unit_Hp = Clamp(Unit_Hp - h, 0.0f, 100000000000.0f);
        if (Unit_Hp <= 0.0f) {
            // Set before Unit_Death because the death routine reads it to withhold the mana bonus
            // of kind 25.
            IsAtlas_DestroyArmageddon = true;
            Unit_Death();
        }
        return;
    }
    IsDestroy = IsDestroySimple = true;
    Unit_Hp = 0.0f;
    using DB = Z_Database;
    // Mana is paid here because IsDestroy shuts off PayKill. The formula is that of KillMana with
    // the Armageddon multiplier added: a gain of 10 and a multiplier of 0.5 with no other ratios
    // pays 5.
    float mana = Clamp((1.0f - DB::AllyUnitVar_ManaObtainRatioD * 0.01f) *
                           (ManaGainNum * AllyUnitBoard::UnitApply_ArmageddonManaObtain *
                            (1.0f + (DB::AllyUnitVar_ManaObtainRatioU + AllyUnitBoard::SpecialValue_GhostManaRatioNum) * 0.01f)) *
                           (1.0f + (DB::AllyUnitVar_EnemyManaObtainRatio + BattleBoard::Time_EnemyManaObtainRatio) * 0.01f),
                       0.0f, DB::AllyUnitGlobal_ManaObtainLimit);
    BattleCalls::ManaGain(BattleCalls::AbilityManagerOf(Script_BattleManager), mana);
    if (!Unit_IsLive) return;
    Unit_IsLive = false;
    StopAllRoutines();
    StartRoutine("Play_Unit_Death", Play_Unit_Death());
}

void C_Battle_EnemyUnit::LeaveField() {
    // With the movement flags cleared, StartMovement finds nothing to resume on a dying body.
    List_Coroutine = {0, 0, 0, 0, 0};
    SetKinematic(true);
    SetColliderOn(false);
    auto& live = BattleBoard::List_BattleUnitEnemy;
    // The live list holds slot numbers, not pointers, and a slot that is already absent is
    // tolerated.
    auto it = std::find(live.begin(), live.end(), Unit_Cal_NameInt);
    if (it != live.end()) live.erase(it);
}

float C_Battle_EnemyUnit::KillMana(float manaGainNum) {
    using DB = Z_Database;
    // The ratios are percents that multiply each other. A gain of 10 with 20 up, 10 down and 50
    // from the enemy ratios gives 10 * 1.2 * 0.9 * 1.5 = 16.2. A reduction above 100 would turn
    // negative, and the clamp makes it 0.
    return Clamp(manaGainNum *
                     (1.0f + (DB::AllyUnitVar_ManaObtainRatioU + AllyUnitBoard::SpecialValue_GhostManaRatioNum) * 0.01f) *
                     (1.0f - DB::AllyUnitVar_ManaObtainRatioD * 0.01f) *
                     (1.0f + (DB::AllyUnitVar_EnemyManaObtainRatio + BattleBoard::Time_EnemyManaObtainRatio) * 0.01f),
                 0.0f, DB::AllyUnitGlobal_ManaObtainLimit);
}

bool C_Battle_EnemyUnit::PayKill() {
    if (IsDestroy) return false;
    using DB = Z_Database;
    DB::Game_KillMonsterNum += 1;
    BattleBoard::Kill_RewardPoint += BattleBoard::Kill_RewardPointInc;
    const float mana = KillMana(ManaGainNum);
    BattleCalls::ManaGain(BattleCalls::AbilityManagerOf(Script_BattleManager), mana);
    float v = AllyUnitBoard::SpecialValue_GhostVampireRatioNum;
    if (v > 0.0f) {
        // The ghost value is a flat amount of health per kill, capped at the ally's maximum.
        AllyUnitBoard::Unit_Hp = Clamp(AllyUnitBoard::Unit_Hp + v, 0.0f, AllyUnitBoard::UnitApply_HpMax);
        BattleCalls::Unit_StatBar(BattleCalls::AllyUnitOf(Script_BattleManager));
    }
    return true;
}

void C_Battle_EnemyUnit::DismissTraps() {
    // Only three or four traps are raised per life, so inactive parts are passed over.
    for (engine::GameObject* part : Array_ObjUnitSpecialDummy)
        if (part && part->activeSelf())
            if (auto* dummy = part->GetComponent<C_Battle_EnemyUnitDummy>()) dummy->Unit01_Destroy();
}

void C_Battle_EnemyUnit::TerraFadeStep(int i) {
        // Callers run i from 0 to 20. The body and layer 1 reach zero alpha at step 10, layers 0
        // and 2 at step 15 and layer 3 at step 20, so the layers vanish in turn.
        float fi = static_cast<float>(i);
        SetTint(1.0f, 1.0f, 1.0f, (10.0f - fi) / 10.0f);
        const float alphas[4] = {(15.0f - fi) / 15.0f, (10.0f - fi) / 10.0f, (15.0f - fi) / 15.0f, (20.0f - fi) / 20.0f};
        for (int k = 0; k < 4; ++k)
            if (Array_SpriteRendererUnitSpecialDummy[k])
                Array_SpriteRendererUnitSpecialDummy[k]->setColor({1.0f, 1.0f, 1.0f, alphas[k]});
}

void C_Battle_EnemyUnit::TerraFadeEnd() {
    for (int k = 0; k < 4; ++k)
        if (Array_ObjUnitSpecialDummy[k]) Array_ObjUnitSpecialDummy[k]->SetActive(false);
    BattleBoard::UnitEnemy26LiveNum = 0;
}

engine::Routine C_Battle_EnemyUnit::Play_Unit_Death() {
    // Comes before the first wait so that the body neither collides nor counts as live while its
    // ending plays.
    LeaveField();
    PayKill();

    // Boss mana shrinks by half a percent per ally level: 1.0 at level 0, 0.5 at level 100 and 0
    // from level 200 on.
    const float F = Clamp((100.0f - 0.5f * static_cast<float>(Z_Database::AllyUnitGlobal_Level)) * 0.01f, 0.0f, 1.0f);
    auto bossMana = [&](float k) {
        // This overwrites ManaGainNum, which is harmless to the normal reward because PayKill has
        // already used it, and the next Start_Unit reads it again. With a cost of 100, k of 0.7
        // and level 40 it pays 100 * 0.7 * 0.8 = 56.
        ManaGainNum = Z_Database::AllyUnitGlobal_ManaCost * k * F;
        BattleCalls::ManaGain(BattleCalls::AbilityManagerOf(Script_BattleManager), ManaGainNum);
    };
    const engine::Vec3 at = Transform_ObjUnit ? Transform_ObjUnit->localPosition() : engine::Vec3{};

    bool finish = !IsDestroySimple;
    // Even a simple death must clear the extra parts of kinds 26 and 23, or they would outlast the
    // body.
    if (IsDestroySimple) {
        if (UnitID == 26) {
            for (int i = 0; i <= 20; ++i) {
                TerraFadeStep(i);
                co_await engine::Wait(0.1f);
            }
            TerraFadeEnd();
        }
        if (UnitID == 23) DismissTraps();
    } else {
        switch (UnitID) {
            case 16:
                // The fraction of Unit_SpecialVarA is dropped, so 3.7 is passed as 3.
                BattleCalls::Create_UnitEnemy_Minion(Script_BattleManager, 14, static_cast<int>(std::floor(Unit_SpecialVarA)),
                                                     at.x, at.y, 10.0f);
                break;
            case 23: DismissTraps(); break;
            case 25:
                if (!IsAtlas_DestroyArmageddon) bossMana(0.1f);
                BattleCalls::CreateItem_Enemy(Script_BattleManager, -1, 1, at.x, at.y);
                break;
            case 26:
                for (int i = 0; i <= 20; ++i) {
                    TerraFadeStep(i);
                    co_await engine::Wait(0.1f);
                }
                TerraFadeEnd();
                bossMana(0.7f);
                BattleCalls::CreateItem_Enemy(Script_BattleManager, -2, 1, at.x, at.y);
                break;
            default: break;
        }
    }

    if (finish) {
        if (HasSpecialEffect(1)) {
            // Must be set before Unit_Attack, because Blast reads it and then leaves the removal
            // of the body to this routine.
            IsDeathAttack = true;
            Unit_Attack();
        } else if (!HasSpecialEffect(11) && AllyUnitBoard::UnitApply_DetonateDeadRan >= Random::Range(1, 100)) {
            // Unit_DetonateDead takes its damage from this field, so it is filled first. A maximum
            // of 1000 and a ratio of 0.3 give 300.
            DetonateDead_Damage = UnitApply_HpMax * AllyUnitBoard::UnitApply_DetonateDeadDamageRatioNum;
            Unit_DetonateDead();
        } else if (!HasSpecialEffect(5)) {
            using DB = Z_Database;
            // Kinds with effect 5 skip this and vanish at once. The others show three frames at
            // alpha 1.0, 0.7 and 0.4; at the default delay of 0.18 that takes 0.54 seconds.
            SetTint(1.0f, 1.0f, 1.0f, 1.0f);
            if (Motion_Unit) Motion_Unit->setSprite(DeathFrame(DB::SpriteDict_UnitMotion_DeathA, UnitID, DeathMotionID));
            co_await engine::Wait(UnitDeathMotionDelay);
            SetTint(1.0f, 1.0f, 1.0f, 0.7f);
            if (Motion_Unit) Motion_Unit->setSprite(DeathFrame(DB::SpriteDict_UnitMotion_DeathB, UnitID, DeathMotionID));
            co_await engine::Wait(UnitDeathMotionDelay);
            if (Transform_ObjUnit) {
                engine::Vec3 p = Transform_ObjUnit->localPosition();
                Transform_ObjUnit->setLocalPosition({p.x, p.y, p.z + 1.0f});
            }
            SetTint(1.0f, 1.0f, 1.0f, 0.4f);
            if (Motion_Unit) Motion_Unit->setSprite(DeathFrame(DB::SpriteDict_UnitMotion_DeathC, UnitID, DeathMotionID));
            co_await engine::Wait(UnitDeathMotionDelay);
        }
    }
    // Comes last, since a pooled body can be taken for a new life.
    ParkInPool();
}

void C_Battle_EnemyUnit::ParkInPool() {
    if (Motion_Unit) {
        // The blank sprite and default shader keep the look of this life from showing in the next.
        Motion_Unit->setSprite(Sprite_Trans);
        Motion_Unit->setShader(ShaderSpritesDefault);
    }
    if (Transform_ObjUnit) {
        engine::Vec3 p = Transform_ObjUnit->localPosition();
        Transform_ObjUnit->setLocalPosition({p.x, p.y, kParkDepth});
    }
    if (HasSpecialEffect(11)) {
        SetTint(1.0f, 1.0f, 1.0f, 0.0f);
        // Effect 11 bodies have a pool of their own and wait there fully transparent with their
        // parts off.
        BattleBoard::List_BattleUnitEnemySpecial_Empty.push_back(Obj_Unit);
        for (engine::GameObject* part : Array_ObjUnitSpecialDummy)
            if (part) part->SetActive(false);
    } else {
        SetTint(1.0f, 1.0f, 1.0f, 1.0f);
        BattleBoard::List_BattleUnitEnemy_Empty.push_back(Obj_Unit);
    }
}

engine::Routine C_Battle_EnemyUnit::Play_Unit_DeathTime() {
    LeaveField();
    // Fades the enemy's own colour in eleven steps, about 0.88 seconds. This ending never calls
    // PayKill, so it gives no reward.
    for (int i = 0; i <= 10; ++i) {
        SetTint(Unit_ColorR, Unit_ColorG, Unit_ColorB, 1.0f - 0.1f * static_cast<float>(i));
        co_await engine::Wait(0.08f);
    }
    if (Motion_Unit) {
        Motion_Unit->setSprite(Sprite_Trans);
        Motion_Unit->setShader(ShaderSpritesDefault);
    }
    IsDestroy = IsDestroySimple = false;
    if (Transform_ObjUnit) {
        engine::Vec3 p = Transform_ObjUnit->localPosition();
        Transform_ObjUnit->setLocalPosition({p.x, p.y, kParkDepth});
    }
    SetTint(1.0f, 1.0f, 1.0f, 1.0f);
    // The ordinary pool is right without a test, because Unit_Destroy_DeathTime turns effect 11
    // kinds away.
    BattleBoard::List_BattleUnitEnemy_Empty.push_back(Obj_Unit);
}

void C_Battle_EnemyUnit::Unit_DetonateDead() {
    // An empty pool skips only the explosion.
    engine::GameObject* boom = BattleBoard::TakeFromPool(BattleBoard::List_ExplosionAlly_Empty);
    if (!boom) return;
    engine::Vec3 p = Transform_ObjUnit ? Transform_ObjUnit->localPosition() : engine::Vec3{};
    boom->transform().setLocalPosition({p.x, p.y, 10.0f});
    boom->SetActive(true);
    // The attack starts on the first child of the pooled object, not on its root.
    engine::Transform* child = boom->transform().childCount() > 0 ? boom->transform().GetChild(0) : nullptr;
    BattleCalls::AllyExplosionAttackOn(
        child ? child->gameObject() : nullptr,
        {.explosionId = 24, .magicId = 52, .damage = DetonateDead_Damage, .criRan = 0, .criMul = 0.0f, .area = DetonateDead_Area});
}

void C_Battle_EnemyUnit::Blast(bool toShield) {
    // A blast against a shield skips the bomb ratio, keeps the explosion's own colour and deals 0
    // damage.
    if (!toShield) UnitApply_Attack *= AllyUnitBoard::ApplyBombDamageRatio;
    if (engine::GameObject* boom = BattleBoard::TakeFromPool(BattleBoard::List_ExplosionEnemy_Empty)) {
        engine::Vec3 p = Transform_ObjUnit ? Transform_ObjUnit->localPosition() : engine::Vec3{};
        boom->transform().setLocalPosition({p.x, p.y, 10.0f});
        auto* ex = boom->GetComponent<C_Battle_EnemyExplosion>();
        if (!toShield && ex && ex->Motion_Explosion) ex->Motion_Explosion->setColor({Unit_ColorR, Unit_ColorG, Unit_ColorB, 1.0f});
        boom->SetActive(true);
        if (ex)
            ex->ExplosionAttack(UnitBase_ExplosionID, toShield ? 0.0f : UnitApply_Attack, UnitApply_ExplosionArea, 0.0f, false,
                                false);
    }
    // During a death attack the death routine already parks the body, so only a living attacker
    // removes itself here.
    if (!IsDeathAttack) Unit_Destroy_Simple();
}

void C_Battle_EnemyUnit::Unit_Attack() {
    // AttackNum is a latch: while it is above zero, further contacts do nothing.
    if (AttackNum > 0) return;
    AttackNum = 1;
    StartRoutine("Unit_AttackDelay", Unit_AttackDelay());
    if (!HasSpecialEffect(1)) {
        BattleCalls::Unit_Damage(BattleCalls::AllyUnitOf(Script_BattleManager), UnitApply_Attack, 0.0f, 0);
        // With the touch-death setting on, kinds up to 14 die on contact and pay no reward.
        if (Z_Database::AllyUnitVar_EnemyTouchDeathON == 1.0f && UnitID <= 14) Unit_Destroy();
        return;
    }
    Blast(false);
}

void C_Battle_EnemyUnit::Unit_AttackShield() {
    if (AttackNum > 0) return;
    AttackNum = 1;
    StartRoutine("Unit_AttackDelay", Unit_AttackDelay());
    if (Obj_PlayUnitShield)
        BattleCalls::Shield_DamageOn(Obj_PlayUnitShield);
    if (HasSpecialEffect(1)) {
        // Exploding kinds blast the shield; others are destroyed without reward, except kind 16
        // and effect 11 kinds, which survive the contact.
        Blast(true);
    } else if (UnitID != 16 && !HasSpecialEffect(11)) {
        UnitApply_Attack = 0.0f;
        Unit_Destroy();
    }
}
