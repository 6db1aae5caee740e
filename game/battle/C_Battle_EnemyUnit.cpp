/*
 * Runs a pooled enemy body through one life after another. Start_Unit resets the body, builds its
 * stats from the kind's table row and the run's modifiers, and starts the walk and movement
 * routines. Hits enter through Unit_Damage, which may start a freeze or stun that halts those
 * routines and later resumes them. When HP runs out or a removal is asked for, Unit_IsLive drops,
 * the running routines stop and one death routine takes the body off the live list, plays its
 * ending and returns it to a pool. Much state is shared through statics of the battle manager, the
 * player's unit and the database, and flags left by a death stay until the next Start_Unit.
 */
#include "game/battle/C_Battle_EnemyUnit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/C_Battle_EnemyExplosion.h"
#include "game/battle/C_Battle_EnemyUnitDummy.h"
#include "game/battle/C_Battle_Manager.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/projectiles/C_Battle_AllyExplosion.h"
#include "game/projectiles/C_Battle_BulletHit.h"
#include "game/skills/C_Battle_AllyUnit_Shield.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using engine::Clamp;
using engine::kNoLimit;
using engine::Random;

namespace {

// The local z at which pooled bodies wait between lives; both death routines move the body there
// before handing it back.
constexpr float kParkDepth = 999.0f;

// An index outside the list, negative ones included, gives null instead of reading past the end,
// so a kind without pictures in a list simply has no frame there.
template <typename List>
const engine::Sprite* SpriteAt(const List& list, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : nullptr;
}

// A death frame of a kind and variant; a missing one draws nothing.
const engine::Sprite* DeathFrame(const std::vector<FrameMap>& list, int unitId, int variant) {
    if (unitId < 0 || static_cast<std::size_t>(unitId) >= list.size()) return nullptr;
    const FrameMap& m = list[static_cast<std::size_t>(unitId)];
    auto it = m.find(variant);
    return it == m.end() ? nullptr : it->second;
}

// NaN compares false everywhere, so the clamp helper would pass it through.
float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }

}  // namespace

// Room for the four effect codes and six walk frames that Start_Unit pushes, so refilling the
// lists on a reused body stays within capacity.
C_Battle_EnemyUnit::C_Battle_EnemyUnit() {
    List_UnitSpecialEffect.reserve(4);
    List_UnitMotionAction.reserve(6);
    List_ApplyUnitMotionAction.reserve(6);
}

// Codes as this class uses them: 1 attacks and dies by exploding, 2 rushes in a straight line, 3
// enrages on the first hit, 5 skips the death frames, 6 ignores the simple and Armageddon
// removals, 7 changes as it is wounded, 10 ignores the push and instant death, 11 uses the special
// pool and ignores ghost and timed removal.
bool C_Battle_EnemyUnit::HasSpecialEffect(int code) const {
    return std::find(List_UnitSpecialEffect.begin(), List_UnitSpecialEffect.end(), code) != List_UnitSpecialEffect.end();
}

void C_Battle_EnemyUnit::SetColliderOn(bool on) {
    if (BoxCollider_ObjUnit) BoxCollider_ObjUnit->setEnabled(on);
}

void C_Battle_EnemyUnit::SetKinematic(bool kinematic) {
    if (Rigidbody_ObjUnit) Rigidbody_ObjUnit->isKinematic = kinematic;
}

void C_Battle_EnemyUnit::SetTint(float r, float g, float b, float a) {
    if (Motion_Unit) Motion_Unit->setColor({r, g, b, a});
}

// ---------------------------------------------------------------- set-up

void C_Battle_EnemyUnit::Start_Unit(int PUnitID, float PUnit_SpecialVarA, float PUnit_SpecialVarB) {
    // These routines read and write the fields reset below, so any still running stop first.
    for (const char* n : {"Play_Status_Freeze", "Play_Status_Stun", "Unit_Action", "Unit_Action01", "Unit_Action02",
                          "Unit_Action03", "Unit_Move", "Unit_MoveRush"})
        StopRoutine(n);

    // Trap parts and Terra layers share these children: each life starts them as the template
    // made them, so no part keeps the trap name, box or scale of an earlier life.
    for (std::size_t k = 0; k < Array_ObjUnitSpecialDummy.size(); ++k) {
        engine::GameObject* part = Array_ObjUnitSpecialDummy[k];
        if (!part) continue;
        part->SetActive(false);
        part->setName("Dummy" + std::to_string(k));
        part->transform().setLocalScale({1.0f, 1.0f, 1.0f});
        if (auto* box = part->GetComponent<engine::BoxCollider>()) box->setEnabled(false);
    }
    Unit_NameInt = Obj_Unit && Obj_Unit->nameIsInt() ? Obj_Unit->nameInt() : 0;
    UnitID = PUnitID;
    Unit_SpecialVarA = PUnit_SpecialVarA;
    Unit_SpecialVarB = PUnit_SpecialVarB;
    // The body's index: name 10025 gives 25. It is the slot in the target priority list and the
    // value kept in the live list. A body without an integer name ends at -10000, which the bounds
    // check in tune rejects.
    Unit_Cal_NameInt = Unit_NameInt - 10000;

    const TableRow& row = TableRowAt(Z_Database::Dictionary_UnitStat, UnitID);
    ManaGainNum = static_cast<float>(row.Int("마나량"));
    UnitBase_ExplosionID = row.Int("폭발ID");
    UnitBase_Attack = static_cast<float>(row.Int("공격력"));
    UnitBase_ExplosionArea = static_cast<float>(row.Int("폭발력"));
    UnitBase_HpMax = static_cast<float>(row.Int("최대 체력"));
    UnitBase_DebuffResistance = static_cast<float>(row.Int("상태이상 저항력"));
    UnitBase_MoveSpeed = static_cast<float>(row.Int("이동속도"));
    UnitBase_UnitSize = static_cast<float>(row.Int("유닛크기"));
    // Refilled from the table for each life, which also brings back code 3 after an enrage erased
    // it.
    List_UnitSpecialEffect.clear();
    for (const char* c : {"특수능력A", "특수능력B", "특수능력C", "특수능력D"}) List_UnitSpecialEffect.push_back(row.Int(c));

    // The removal flags decide how a death plays and whether it pays, and ParkInPool leaves them
    // as they are, so a reused body must drop them here.
    IsFreeze = IsStun = IsDestroy = IsDestroySimple = IsDeathAttack = IsAbsoluteZero_Slow = IsAtlas_DestroyArmageddon = false;
    Unit_IsLive = IsAttackON = true;
    AttackNum = ElectricZoneDamagePlus_Count = EMP_StunCount = Melt_DebuffCount = ColdSeason_SlowStackNum = 0;
    SatelliteDamageCriRanSumNum = DragonBreathDamageMulSumNum = Unit_CriTriggerHitNum = 0;
    DragonBreathDamageMulSumNum_CastNum = 0.0f;
    Time_Freeze = Time_Stun = 0.0f;
    UnitBase_HitDamageRatio = Unit_HpMaxRatio_Bonus = ApplyUnitSizeRatio = UnitApply_MoveSpeed_Buff = 1.0f;
    UnitDeathMotionDelay = 0.18f;
    // Flash colours: a normal hit uses these three channels, a critical hit takes only the red
    // one, and the Hydra flash has its own set. The kinds below override some of them.
    UnitHitEffectValue_R = UnitHitEffectValue_G = UnitHitEffectValue_B = 1.0f;
    UnitHitEffectValue_R_Hydra = 0.0f;
    UnitHitEffectValue_G_Hydra = 0.15f;
    UnitHitEffectValue_B_Hydra = 0.0f;
    Unit_ColorR = Unit_ColorG = Unit_ColorB = 1.0f;
    if (BoxCollider_ObjUnit) BoxCollider_ObjUnit->center = {0.0f, 0.0f, 0.0f};
    // Default bounds of the size roll made after the switch; a kind that needs another spread
    // overrides them in its case.
    ApplyUnitSizeRatio_Min = 0.95f;
    ApplyUnitSizeRatio_Max = 1.05f;

    // Per-kind tuning.
    struct Tuning {
        int deathVariantMax;  // U{1..max}; 1 gives 1; 0 keeps the last life's variant
        engine::Color tint;
        engine::Vec3 box;
        float detonateArea;  // < 0 keeps the last value
        float priority;
    };
    // Applies one kind's row. Fields marked as kept are skipped, so their value from the body's
    // previous life stays in place. The priority is written only when the body's index fits the
    // list.
    auto tune = [&](const Tuning& t) {
        if (t.deathVariantMax > 0) DeathMotionID = t.deathVariantMax == 1 ? 1 : Random::Range(1, t.deathVariantMax);
        SetTint(t.tint.r, t.tint.g, t.tint.b, t.tint.a);
        if (BoxCollider_ObjUnit) BoxCollider_ObjUnit->size = t.box;
        if (t.detonateArea >= 0.0f) DetonateDead_Area = t.detonateArea;
        if (Unit_Cal_NameInt >= 0 && static_cast<std::size_t>(Unit_Cal_NameInt) < C_Battle_Manager::List_TargetPriority_ObjEGUnit.size())
            C_Battle_Manager::List_TargetPriority_ObjEGUnit[static_cast<std::size_t>(Unit_Cal_NameInt)] = t.priority;
    };
    const engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    switch (UnitID) {
        case 11: tune({3, white, {0.23f, 0.23f, 1.0f}, 0.77f, 1.0f}); break;
        case 12:
        case 13: tune({4, white, {0.44f, 0.55f, 1.0f}, 0.88f, 1.0f}); break;
        case 14: tune({4, white, {0.6f, 0.8f, 1.0f}, 1.1f, 1.0f}); break;
        case 15:
            tune({0, white, {0.77f, 0.77f, 1.0f}, 1.12f, 1.0f});
            UnitHitEffectValue_G_Hydra = 0.25f;
            break;
        case 16:
            tune({1, white, {0.83f, 0.83f, 1.0f}, 1.66f, 1.0f});
            UnitHitEffectValue_R = UnitHitEffectValue_G = UnitHitEffectValue_B = 0.2f;
            break;
        case 17:
            tune({0, white, {0.33f, 0.44f, 1.0f}, 0.8f, 1.0f});
            if (BoxCollider_ObjUnit) BoxCollider_ObjUnit->center = {0.0f, 0.0f, 1.0f};
            break;
        case 18:
            tune({0, white, {0.45f, 0.45f, 1.0f}, 0.99f, 1.0f});
            if (BoxCollider_ObjUnit) BoxCollider_ObjUnit->center = {0.0f, 0.0f, 1.0f};
            break;
        case 21:
            tune({0, white, {1.15f, 1.15f, 1.0f}, 1.7f, 0.9f});
            UnitHitEffectValue_R = 1.0f;
            UnitHitEffectValue_G = UnitHitEffectValue_B = 0.3f;
            UnitHitEffectValue_R_Hydra = 1.0f;
            UnitHitEffectValue_G_Hydra = UnitHitEffectValue_B_Hydra = 0.3f;
            break;
        case 22:
            tune({0, white, {0.66f, 0.77f, 1.0f}, 1.05f, 1.0f});
            ApplyUnitSizeRatio_Min = 0.9f;
            // Each count in UnitEnemy22Num raises the upper bound by 0.02, up to 1.0 more: 10
            // gives 1.25, and from 50 on it stays at 2.05. The lower bound does not move, so small
            // ones still appear.
            ApplyUnitSizeRatio_Max = 1.05f + Clamp(static_cast<float>(C_Battle_Manager::UnitEnemy22Num) * 0.02f, 0.0f, 1.0f);
            break;
        case 23: {
            // Starts with alpha 0 and its collider off; Unit_Action02 fades it in and then makes
            // it touchable.
            tune({1, {1.0f, 1.0f, 1.0f, 0.0f}, {1.25f, 1.25f, 1.0f}, -1.0f, 1.0f});
            if (Transform_ObjUnitSprite) Transform_ObjUnitSprite->setLocalPosition({0.0f, 0.0f, 51.0f});
            UnitHitEffectValue_R = UnitHitEffectValue_G = UnitHitEffectValue_B = 0.2f;
            static constexpr float kLayout[3][5][2] = {
                {{-5.2f, 0.3f}, {-2.0f, -3.8f}, {-1.5f, 4.0f}, {4.5f, 2.3f}, {3.85f, -2.0f}},
                {{-3.5f, -2.75f}, {-5.0f, 1.6f}, {2.4f, -3.8f}, {-1.2f, 4.2f}, {5.0f, 0.5f}},
                {{-5.2f, 0.2f}, {-2.2f, 3.7f}, {1.35f, -4.0f}, {3.5f, 1.8f}, {5.0f, -1.3f}}};
            // One of three layouts is picked, and each coordinate is stretched by its own factor
            // from 0.8 to 1.2, so an x of -5.2 lands between -6.24 and -4.16. All five parts are
            // placed, although Unit_Action02 raises just three or four of them.
            int pattern = Random::Range(1, 3) - 1;
            for (int k = 0; k < 5; ++k) {
                // Both factors are drawn before the null check, so a missing part does not shift
                // the random numbers that the later ones get.
                float u = Random::Range(0.8f, 1.2f);
                float v = Random::Range(0.8f, 1.2f);
                if (Array_ObjUnitSpecialDummy[k])
                    Array_ObjUnitSpecialDummy[k]->transform().setLocalPosition(
                        {kLayout[pattern][k][0] * u, kLayout[pattern][k][1] * v, -1.0f});
            }
            break;
        }
        case 24:
            tune({0, {0.0f, 1.0f, 1.0f, 1.0f}, {1.2f, 1.2f, 1.0f}, 1.33f, 1.0f});
            UnitHitEffectValue_G_Hydra = 0.25f;
            ApplyUnitSizeRatio_Min = 0.9f;
            // Grows with UnitEnemy24Num by 0.02 per count and stops at 1.5, reached at 25.
            ApplyUnitSizeRatio_Max = 1.0f + Clamp(static_cast<float>(C_Battle_Manager::UnitEnemy24Num) * 0.02f, 0.0f, 0.5f);
            break;
        case 25:
            tune({1, white, {2.45f, 2.45f, 1.0f}, -1.0f, 0.6f});
            ApplyUnitSizeRatio_Min = 1.033f;
            ApplyUnitSizeRatio_Max = 1.055f;
            if (Transform_ObjUnitSprite) Transform_ObjUnitSprite->setLocalPosition({0.0f, 0.0f, 0.33f});
            Unit_HpMaxRatio_Bonus = 0.08f;
            UnitHitEffectValue_R = UnitHitEffectValue_G = UnitHitEffectValue_B = 0.125f;
            UnitHitEffectValue_G_Hydra = 0.125f;
            break;
        case 26: {
            tune({0, {1.0f, 1.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 1.0f}, -1.0f, 1.0f});
            ApplyUnitSizeRatio_Min = 2.5f;
            ApplyUnitSizeRatio_Max = 2.555f;
            Unit_HpMaxRatio_Bonus = 0.22f;
            if (Transform_ObjUnitSprite) Transform_ObjUnitSprite->setLocalPosition({0.0f, 0.0f, 52.001f});
            static constexpr float kLayerZ[4] = {52.002f, 52.001f, 52.002f, 52.003f};
            for (int k = 0; k < 4; ++k) {
                if (Array_ObjUnitSpecialDummy[k])
                    Array_ObjUnitSpecialDummy[k]->transform().setLocalPosition({0.0f, 0.0f, kLayerZ[k]});
                // The layers start as transparent as the body; Unit_Action04 brings them all in
                // together.
                if (Array_SpriteRendererUnitSpecialDummy[k])
                    Array_SpriteRendererUnitSpecialDummy[k]->setColor({1.0f, 1.0f, 1.0f, 0.0f});
            }
            if (Array_ObjUnitSpecialDummy[3]) Array_ObjUnitSpecialDummy[3]->transform().setLocalScale({50.0f, 50.0f, 1.0f});
            break;
        }
        default: break;
    }
    // Kinds that choose no variant keep the last life's; a fresh body has none, and its death
    // frames would then be missing, so it starts with the first.
    if (DeathMotionID < 1 || DeathMotionID > 4) DeathMotionID = 1;

    // One roll drives the whole body. Attack, blast area, HP and size grow with it, while speed
    // moves the other way at half strength: 1.05 gives a speed factor of 0.975, and 2.5 gives
    // 0.25. The 0.1 floor keeps a very large roll from stopping or reversing the walk.
    const float r = Random::Range(ApplyUnitSizeRatio_Min, ApplyUnitSizeRatio_Max);
    ApplyUnitSizeRatio = r;
    DetonateDead_Area *= r;
    UnitBase_Attack *= r;
    UnitBase_ExplosionArea *= r;
    UnitBase_HpMax *= r;
    UnitBase_MoveSpeed *= Clamp(1.0f + (1.0f - r) * 0.5f, 0.1f, kNoLimit);
    UnitBase_UnitSize *= r;

    using DB = Z_Database;
    // Increases add up as a percentage, then reductions multiply, floored at 0 so that more than
    // 100 percent off cannot turn the value negative. A base of 40 with 50 up and 20 down gives 40
    // * 1.5 * 0.8 = 48. The other stats follow the same pattern.
    UnitApply_Attack = engine::RoundHalfEven(UnitBase_Attack * (DB::EnemyUnitVar_AttackRatioU + 100.0f) * 0.01f *
                                             Clamp((100.0f - DB::EnemyUnitVar_AttackRatioD) * 0.01f, 0.0f, kNoLimit));
    UnitApply_ExplosionArea =
        engine::RoundHalfEven(UnitBase_ExplosionArea * (DB::EnemyUnitVar_ExplosionArea + 100.0f) * 0.01f);
    // Unit_HpMaxRatio_Bonus weakens only the run's HP increase, not the base: with an increase of
    // 100, kind 26 at 0.22 gets 1.22 times its HP where an ordinary kind gets 2 times.
    UnitApply_HpMax = engine::RoundHalfEven(
        UnitBase_HpMax * (100.0f + DB::EnemyUnitVar_HpMaxRatioU * Unit_HpMaxRatio_Bonus) * 0.01f *
        Clamp((100.0f - DB::EnemyUnitVar_HpMaxRatioD) * 0.01f, 0.0f, 1e11f) * C_Battle_AllyUnit::ApplyEnemyHpRatio *
        C_Battle_Manager::Apply_ArmageddonEnemyHpRatio);
    UnitApply_HitDamageRatio = UnitBase_HitDamageRatio * (DB::EnemyUnitVar_HitDamageRatioU + 100.0f) * 0.01f *
                               Clamp((100.0f - DB::EnemyUnitVar_HitDamageRatioD) * 0.01f, 0.0f, kNoLimit);
    // Holds the share of a freeze or stun time that gets through, not the part resisted. With
    // neutral modifiers, 0 resistance points give 1.0 and 40 give 0.6; past 100 points it turns
    // negative and is clamped to 0 below, which blocks both statuses in Unit_Damage.
    UnitApply_DebuffResistance = 1.0f - Clamp((100.0f - DB::EnemyUnitVar_DebuffResistanceRatioD) * 0.01f, 0.0f, kNoLimit) *
                                            (UnitBase_DebuffResistance + DB::EnemyUnitVar_DebuffResistanceNum) * 0.01f *
                                            (DB::EnemyUnitVar_DebuffResistanceRatioU + 100.0f) * 0.01f;
    const float speedPoints = engine::RoundHalfEven(
        UnitBase_MoveSpeed * (DB::EnemyUnitVar_MoveSpeedRatioU + 100.0f) * 0.01f *
        Clamp((100.0f - DB::EnemyUnitVar_MoveSpeedRatioD) * 0.01f, 0.0f, kNoLimit) * C_Battle_AllyUnit::ApplyEnemyMoveSpeedRatio);
    // Turns speed points into the distance of one step: 20 points give 0.018 + 0.029 = 0.047.
    UnitApply_MoveSpeed = 0.018f + speedPoints * 0.00145f;
    // Faster kinds also step more often: a step of 0.047 waits about 0.089 s.
    UnitApply_MoveDelay = Clamp(0.1f - 0.225f * UnitApply_MoveSpeed, 0.01f, kNoLimit);
    UnitApply_UnitSize = engine::RoundHalfEven(UnitBase_UnitSize * (DB::EnemyUnitVar_UnitSizeRatioU + 100.0f) * 0.01f *
                                               Clamp((100.0f - DB::EnemyUnitVar_UnitSizeRatioD) * 0.01f, 0.0f, kNoLimit)) *
                         0.01f;

    // Chooses by body index, not by a roll: value 3 takes every 33rd index, about 3 percent of the
    // bodies, and value 5 every 20th, which is 5 percent. Those bodies drop to 60 percent in size,
    // attack, blast area and HP, and since this comes before the copies below, it lasts for the
    // whole life.
    if ((DB::AllyUnitVar_EnemyWeakeningRan == 3.0f && Unit_Cal_NameInt % 33 == 0) ||
        (DB::AllyUnitVar_EnemyWeakeningRan == 5.0f && Unit_Cal_NameInt % 20 == 0)) {
        UnitApply_UnitSize *= 0.6f;
        UnitApply_Attack *= 0.6f;
        UnitApply_ExplosionArea *= 0.6f;
        UnitApply_HpMax *= 0.6f;
    }

    UnitApply_Attack = Clamp(UnitApply_Attack, 0.0f, kNoLimit);
    UnitApply_ExplosionArea = Clamp(UnitApply_ExplosionArea, 0.0f, kNoLimit);
    UnitApply_HpMax = Clamp(UnitApply_HpMax, 0.0f, 1e9f);
    // Whatever the reductions above, at least 8 percent of a hit's damage still gets through.
    UnitApply_HitDamageRatio = Clamp(UnitApply_HitDamageRatio, 0.08f, kNoLimit);
    BUnitApply_HitDamageRatio = UnitApply_HitDamageRatio;
    UnitApply_DebuffResistance = Clamp(UnitApply_DebuffResistance, 0.0f, kNoLimit);
    // Both statuses start from the same share but wear down separately in Unit_Damage, so many
    // freezes do not make the body harder to stun.
    UnitApply_FreezeResistance = UnitApply_StunResistance = UnitApply_DebuffResistance;
    UnitApply_MoveSpeed = Clamp(UnitApply_MoveSpeed, 0.0000001f, 0.18f);
    // This floor replaces the lower one above, so a life starts with at most about 22 steps a
    // second. Unit_Move and the enrage may shorten the wait later.
    UnitApply_MoveDelay = Clamp(UnitApply_MoveDelay, 0.045f, kNoLimit);

    // At or above this HP, a hit gets the near-full bonus in Unit_Damage.
    HpAlmostDamageUp_HpNum = UnitApply_HpMax * 0.9f;
    // A hit that leaves less HP than this kills outright: a ratio of 0.1 on 500 HP finishes the
    // body below 50.
    Unit_DeathdoorEnemyKillHpNum = UnitApply_HpMax * C_Battle_AllyUnit::ApplyDeathdoorEnemyKillHpRatio;

    if (Transform_ObjUnit) Transform_ObjUnit->setLocalScale({UnitApply_UnitSize, UnitApply_UnitSize, 1.0f});
    UnitBaseScale = {UnitApply_UnitSize, UnitApply_UnitSize, 1.0f};
    // The B copies keep the values the body starts with. Effects that can repeat compute from them
    // instead of from the live value, so they do not compound from hit to hit.
    BUnitApply_Attack = UnitApply_Attack;
    BUnitApply_ExplosionArea = UnitApply_ExplosionArea;
    BUnitApply_MoveSpeed = UnitApply_MoveSpeed;
    BUnitApply_MoveDelay = UnitApply_MoveDelay;
    BUnitApply_UnitSize = UnitApply_UnitSize;

    List_UnitMotionAction.clear();
    List_UnitMotionAction.push_back(SpriteAt(DB::SpriteList_UnitMotion_MoveA, UnitID));
    List_UnitMotionAction.push_back(SpriteAt(DB::SpriteList_UnitMotion_MoveB, UnitID));
    List_UnitMotionAction.push_back(SpriteAt(DB::SpriteList_UnitMotion_MoveC, UnitID));
    List_UnitMotionAction.push_back(SpriteAt(DB::SpriteList_UnitMotion_MoveD, UnitID));
    List_UnitMotionAction.push_back(SpriteAt(DB::SpriteList_UnitMotion_MoveE, UnitID));
    List_UnitMotionAction.push_back(SpriteAt(DB::SpriteList_UnitMotion_MoveF, UnitID));
    if (Obj_UnitSprite) Motion_Unit = Obj_UnitSprite->GetComponent<engine::SpriteRenderer>();
    ShaderGUItext = engine::Shader::Find(engine::Shader::kGuiText);
    ShaderSpritesDefault = engine::Shader::Find(engine::Shader::kSpritesDefault);

    Unit_Hp = Clamp(UnitApply_HpMax, 0.0f, 1e11f);

    StartWalk(false);
    // A kind whose speed is 0 in the table starts neither movement routine and stays where it was
    // placed.
    if (UnitBase_MoveSpeed > 0.0f) {
        if (HasSpecialEffect(2)) {
            float R = Random::Range(0.1f, 5.0f);
            // The drawn R bounds the random aim offset on both axes, so some rushers head almost
            // straight for the player and others pass up to about 5 units wide on an axis.
            MoveRan_Min = -R;
            MoveRan_Max = R;
            StartRoutine("Unit_MoveRush", Unit_MoveRush());
        } else {
            StartRoutine("Unit_Move", Unit_Move());
        }
    }
    SetKinematic(false);
    // A second special value of 999 marks a body that appears untouchable: Unit_MinionDivine turns
    // its collider on after 0.315 s.
    if (Unit_SpecialVarB == 999.0f) {
        SetColliderOn(false);
        StartRoutine("Unit_MinionDivine", Unit_MinionDivine());
    } else if (!HasSpecialEffect(11) || UnitID == 25) {
        // Code 11 kinds other than 25 are left out because Unit_Action02 and Unit_Action04 switch
        // their collider on once the fade-in is over.
        SetColliderOn(true);
    }
}

// The walk by kind. After a freeze or stun the bosses keep their own routine running.
void C_Battle_EnemyUnit::StartWalk(bool afterStatus) {
    switch (UnitID) {
        case 12:
        case 13:
        case 14: StartRoutine("Unit_Action", Unit_Action(6, 0.08f)); break;
        case 25: StartRoutine("Unit_Action03", Unit_Action(4, 0.12f)); break;
        case 23:
            // StopWalkAndMovement does not stop Unit_Action02 or Unit_Action04. Starting one again
            // after a status would replay the fade-in, and for kind 23 raise another set of trap
            // parts.
            if (!afterStatus) StartRoutine("Unit_Action02", Unit_Action02());
            break;
        case 26:
            if (!afterStatus) StartRoutine("Unit_Action04", Unit_Action04());
            break;
        case 11:
        case 15:
        case 16:
        case 17:
        case 18:
        case 19:
        case 21:
        case 22:
        case 24: StartRoutine("Unit_Action01", Unit_Action(4, 0.08f)); break;
        default: break;
    }
}

// The first two entries of List_Coroutine stand for Unit_Move and Unit_MoveRush, and each routine
// sets its own as it starts. StopWalkAndMovement leaves them set, which is how the same movement
// comes back after a freeze or stun. LeaveField clears them, so nothing resumes on a dead body.
void C_Battle_EnemyUnit::StartMovement() {
    if (List_Coroutine[0] == 1)
        StartRoutine("Unit_Move", Unit_Move());
    else if (List_Coroutine[1] == 1)
        StartRoutine("Unit_MoveRush", Unit_MoveRush());
}

void C_Battle_EnemyUnit::StopWalkAndMovement() {
    StopRoutine("Unit_Action");
    StopRoutine("Unit_Action01");
    StopRoutine("Unit_Action03");
    if (List_Coroutine[0] == 1)
        StopRoutine("Unit_Move");
    else if (List_Coroutine[1] == 1)
        StopRoutine("Unit_MoveRush");
}

// Loops the first `frames` walk pictures: six at 0.08 s or four at 0.12 s both make a cycle of
// 0.48 s. The picture is read from the member list on each step, so an enrage can swap the set
// while the loop runs.
engine::Routine C_Battle_EnemyUnit::Unit_Action(int frames, float wait) {
    List_ApplyUnitMotionAction = List_UnitMotionAction;
    int index = 0;
    for (;;) {
        if (index == 0 && !Unit_IsLive) co_return;
        if (Motion_Unit) Motion_Unit->setSprite(SpriteAt(List_ApplyUnitMotionAction, index));
        co_await engine::Wait(wait);
        if (++index >= frames) index = 0;
    }
}

// Boss 23 fades in untouchable, then raises three or four of its five trap parts.
engine::Routine C_Battle_EnemyUnit::Unit_Action02() {
    List_ApplyUnitMotionAction = List_UnitMotionAction;
    SetTint(1.0f, 1.0f, 1.0f, 0.0f);
    if (Motion_Unit) Motion_Unit->setSprite(SpriteAt(List_ApplyUnitMotionAction, 0));
    // 21 steps of 0.08 s, about 1.7 s in which the body cannot be touched.
    for (int i = 0; i <= 20; ++i) {
        SetTint(1.0f, 1.0f, 1.0f, static_cast<float>(i) / 20.0f);
        co_await engine::Wait(0.08f);
    }
    SetColliderOn(true);
    // Draws without repeats: each pick is taken out of the array by moving the later entries down,
    // and `count` shrinks with it, so no part is raised twice.
    std::array<int, 5> candidates{0, 1, 2, 3, 4};
    int count = 5;
    // The limit is rolled again at each check. The first three picks always happen; before a
    // fourth, a roll of 3 ends the loop and a roll of 4 allows it, and the loop cannot pass four.
    for (int n = 0; n < Random::Range(3, 4);) {
        const int at = Random::Range(0, count - 1);
        const int k = candidates[static_cast<std::size_t>(at)];
        if (engine::GameObject* part = Array_ObjUnitSpecialDummy[static_cast<std::size_t>(k)]) {
            part->SetActive(true);
            if (auto* dummy = part->GetComponent<C_Battle_EnemyUnitDummy>()) dummy->Start_Unit01();
        }
        for (int j = at; j + 1 < count; ++j) candidates[static_cast<std::size_t>(j)] = candidates[static_cast<std::size_t>(j + 1)];
        --count;
        ++n;
    }
    // Three pictures played forth and back, 0, 1, 2, 1, so the loop has no jump at its end.
    static constexpr int kFrames[4] = {0, 1, 2, 1};
    for (int index = 0;; index = (index + 1) % 4) {
        if (index == 0 && !Unit_IsLive) co_return;
        if (Motion_Unit) Motion_Unit->setSprite(SpriteAt(List_ApplyUnitMotionAction, kFrames[index]));
        co_await engine::Wait(0.08f);
    }
}

// Kind 26 is drawn as a body with four layers: the body takes frame 0 and layers 0 to 3 take
// frames 1 to 4. All fade in over about 2 s before the collider goes on, then the routine pulses
// until the death stops it.
engine::Routine C_Battle_EnemyUnit::Unit_Action04() {
    List_ApplyUnitMotionAction = List_UnitMotionAction;
    if (Motion_Unit) Motion_Unit->setSprite(SpriteAt(List_ApplyUnitMotionAction, 0));
    for (int k = 0; k < 4; ++k) {
        if (Array_SpriteRendererUnitSpecialDummy[k])
            Array_SpriteRendererUnitSpecialDummy[k]->setSprite(SpriteAt(List_ApplyUnitMotionAction, k + 1));
        if (Array_ObjUnitSpecialDummy[k]) Array_ObjUnitSpecialDummy[k]->SetActive(true);
    }
    auto layerAlpha = [this](int k, float a) {
        if (Array_SpriteRendererUnitSpecialDummy[k]) Array_SpriteRendererUnitSpecialDummy[k]->setColor({1.0f, 1.0f, 1.0f, a});
    };
    for (int i = 0; i <= 30; ++i) {
        float a = static_cast<float>(i) / 30.0f;
        SetTint(1.0f, 1.0f, 1.0f, a);
        for (int k = 0; k < 4; ++k) layerAlpha(k, a);
        co_await engine::Wait(0.0666f);
    }
    SetColliderOn(true);
    for (;;) {
        if (!Unit_IsLive) co_return;
        // Half a pulse of about 1 s: the body and layer 1 go from alpha 1 to 0.67 and layer 3 from
        // 0.65 to 0.55. The second loop runs the same values back, while layers 0 and 2 stay
        // opaque.
        for (int i = 0; i <= 10; ++i) {
            float a = static_cast<float>(30 - i) / 30.0f;
            SetTint(1.0f, 1.0f, 1.0f, a);
            layerAlpha(1, a);
            layerAlpha(3, static_cast<float>(65 - i) / 100.0f);
            co_await engine::Wait(0.09f);
        }
        for (int j = 0; j <= 10; ++j) {
            float a = static_cast<float>(j + 20) / 30.0f;
            SetTint(1.0f, 1.0f, 1.0f, a);
            layerAlpha(1, a);
            layerAlpha(3, static_cast<float>(j + 55) / 100.0f);
            co_await engine::Wait(0.09f);
        }
    }
}

// Aims at the player anew on each step. The direction is normalised, so the step length depends on
// speed and slow alone and not on distance, and z is left out so the body keeps its depth.
engine::Routine C_Battle_EnemyUnit::Unit_Move() {
    List_Coroutine = {1, 0, 0, 0, 0};
    int c = 0;
    for (;;) {
        if (Transform_ObjEGUnit && Transform_ObjUnit) {
            engine::Vec3 t = Transform_ObjEGUnit->localPosition();
            engine::Vec3 p = Transform_ObjUnit->localPosition();
            engine::Vec3 d = engine::Vec3{t.x - p.x, t.y - p.y, 0.0f}.Normalized();
            UnitPosition = d;
            Transform_ObjUnit->setLocalPosition(p + d * (UnitApply_MoveSpeed * UnitApply_MoveSpeed_Buff));
        }
        co_await engine::Wait(UnitApply_MoveDelay);
        // Every ten steps the body gets 0.2 percent faster and waits 0.2 percent less. The gain
        // compounds, to about 2 percent longer steps after 100, so long survivors slowly catch up.
        if (++c >= 10) {
            UnitApply_MoveSpeed *= 1.002f;
            UnitApply_MoveDelay *= 0.998f;
            c = 0;
        }
    }
}

// Aims once, at the player's position plus a random offset, then keeps that heading and runs past.
// A freeze or stun restarts the routine, so the body aims afresh afterwards.
engine::Routine C_Battle_EnemyUnit::Unit_MoveRush() {
    List_Coroutine = {0, 1, 0, 0, 0};
    if (Transform_ObjEGUnit && Transform_ObjUnit) {
        engine::Vec3 t = Transform_ObjEGUnit->localPosition();
        engine::Vec3 p = Transform_ObjUnit->localPosition();
        float ox = Random::Range(MoveRan_Min, MoveRan_Max);
        float oy = Random::Range(MoveRan_Min, MoveRan_Max);
        UnitPosition = engine::Vec3{t.x - p.x + ox, t.y - p.y + oy, 0.0f}.Normalized();
    }
    for (;;) {
        if (Transform_ObjUnit)
            Transform_ObjUnit->setLocalPosition(Transform_ObjUnit->localPosition() +
                                                UnitPosition * (UnitApply_MoveSpeed * UnitApply_MoveSpeed_Buff));
        co_await engine::Wait(UnitApply_MoveDelay);
    }
}

engine::Routine C_Battle_EnemyUnit::Unit_MinionDivine() {
    co_await engine::Wait(0.315f);
    SetColliderOn(true);
}

// Swells in 30 steps over 7.25 s: attack ends about 1.35 times as high, the blast area gains 60,
// and the size reaches 1.58 times its base. The size is computed from UnitBaseScale on each step,
// while attack and area build on their live values.
engine::Routine C_Battle_EnemyUnit::Unit_Expand() {
    const float e = UnitBaseScale.x * 0.02f;
    for (int k = 0; k < 30; ++k) {
        UnitApply_Attack *= 1.01f;
        UnitApply_ExplosionArea += 2.0f;
        if (Transform_ObjUnit)
            Transform_ObjUnit->setLocalScale(
                {UnitBaseScale.x + static_cast<float>(k) * e, UnitBaseScale.y + static_cast<float>(k) * e, 1.0f});
        if (k < 29) co_await engine::Wait(0.25f);
    }
}

// ---------------------------------------------------------------- damage intake

void C_Battle_EnemyUnit::Unit_Damage(int EApply_MagicID, float EUnitApply_Damage, int EUnitApply_CriRan,
                                     float EUnitApply_CriMultiplier, float EUnitApply_SpecialVar01,
                                     float EUnitApply_SpecialVar02, float EUnitApply_SpecialVar03,
                                     float EUnitApply_SpecialVar04, float EUnitApply_StunTime, float EUnitApply_FreezeTime) {
    // The order is part of the result: reactions of the kind, the hit's special effect, freeze and
    // stun, the critical roll, the near-full bonus, the damage ratio and then HP. A body that is
    // already dying skips it all, and Unit_Death below then returns at once.
    if (Unit_IsLive) {
        float damage = Finite(EUnitApply_Damage);
        int criRan = EUnitApply_CriRan;
        float stunTime = EUnitApply_StunTime;
        Flash flash = Flash::Normal;

        auto enrage = std::find(List_UnitSpecialEffect.begin(), List_UnitSpecialEffect.end(), 3);
        if (enrage != List_UnitSpecialEffect.end()) {
            // Erasing the code makes the enrage happen once per life.
            List_UnitSpecialEffect.erase(enrage);
            // A step of 0.05 becomes 0.082, and its wait about 0.08 s.
            UnitApply_MoveSpeed *= 1.64f;
            UnitApply_MoveDelay = Clamp(0.1f - 0.25f * UnitApply_MoveSpeed, 0.01f, kNoLimit);
            // Without an offset, a rush that starts again after a freeze or stun heads exactly for
            // the player.
            MoveRan_Min = MoveRan_Max = 0.0f;
            if (List_UnitMotionAction.size() >= 4) {
                List_UnitMotionAction[0] = SpriteAt(Z_Database::SpriteList_UnitMotion_MoveA, 19);
                List_UnitMotionAction[1] = SpriteAt(Z_Database::SpriteList_UnitMotion_MoveB, 19);
                List_UnitMotionAction[2] = SpriteAt(Z_Database::SpriteList_UnitMotion_MoveC, 19);
                List_UnitMotionAction[3] = SpriteAt(Z_Database::SpriteList_UnitMotion_MoveD, 19);
            }
            List_ApplyUnitMotionAction = List_UnitMotionAction;
        }
        if (HasSpecialEffect(7)) {
            // No HP left (or none to begin with) counts as the most wounded form, never a division by zero.
            float w = Unit_Hp > 0.0f ? Clamp(UnitApply_HpMax / Unit_Hp - 1.0f, 0.0f, 2.5f) : 2.5f;
            // w measures wounds from the HP before this hit: 0 at full, 1 at half, and the cap of
            // 2.5 from about 29 percent down. At the cap the body has 0.625 of its size, half its
            // attack and 0.175 of its blast area, but 1.825 times its speed. All are taken from
            // the B copies, so each hit sets the form afresh.
            Unit_ColorR = 0.5f * w;
            Unit_ColorG = 2.0f - 0.44f * w;
            Unit_ColorB = 1.0f - 0.5f * w;
            SetTint(Unit_ColorR, Unit_ColorG, Unit_ColorB, 1.0f);
            UnitApply_UnitSize = (1.0f - 0.15f * w) * BUnitApply_UnitSize;
            if (Transform_ObjUnit) Transform_ObjUnit->setLocalScale({UnitApply_UnitSize, UnitApply_UnitSize, 1.0f});
            UnitApply_Attack = (1.0f - 0.2f * w) * BUnitApply_Attack;
            UnitApply_ExplosionArea = (1.0f - 0.33f * w) * BUnitApply_ExplosionArea;
            UnitApply_MoveSpeed = (1.0f + 0.33f * w) * BUnitApply_MoveSpeed;
            UnitApply_MoveDelay = Clamp(0.1f - 0.33f * UnitApply_MoveSpeed, 0.01f, kNoLimit);
        }

        if (EUnitApply_SpecialVar01 == 62.0f) {
            // Up to six stacks, each adding SpecialVar02 to the damage taken: with 0.1, the third
            // stack makes it 1.3 times the starting ratio.
            if (Melt_DebuffCount <= 5) {
                ++Melt_DebuffCount;
                UnitApply_HitDamageRatio = Clamp(
                    (1.0f + static_cast<float>(Melt_DebuffCount) * EUnitApply_SpecialVar02) * BUnitApply_HitDamageRatio,
                    0.08f, kNoLimit);
            }
        } else if (EUnitApply_SpecialVar01 == 426.0f) {
            // Four hits only count; the fifth starts the count over and replaces the hit's own
            // stun time with ApplyStunTime.
            if (EMP_StunCount <= 3) {
                ++EMP_StunCount;
            } else {
                EMP_StunCount = 0;
                stunTime = C_Battle_AllyUnit::ApplyStunTime;
            }
        } else if (EUnitApply_SpecialVar01 == 100182.0f) {
            if (!HasSpecialEffect(10) && Transform_ObjUnit) {
                engine::Vec3 w = Transform_ObjUnit->position();
                // Level with the point on an axis divides by zero: the push is then the full
                // 1.2 toward the negative side, as the clamp of an infinity gives.
                float dx = EUnitApply_SpecialVar02 - w.x;
                float dy = EUnitApply_SpecialVar03 - w.y;
                // Pushes the body away from the point, each axis on its own and more strongly the
                // closer it is: a distance of 1 moves it 0.55, and below about 0.46 the cap of 1.2
                // applies.
                float px = dx == 0.0f ? 1.2f : Clamp(0.55f / dx, -1.2f, 1.2f);
                float py = dy == 0.0f ? 1.2f : Clamp(0.55f / dy, -1.2f, 1.2f);
                Transform_ObjUnit->setPosition({w.x - px, w.y - py, w.z});
            }
        } else if (EUnitApply_SpecialVar01 == 100191.0f) {
            // The floor of 1 means that this cut alone does not kill; the damage further down
            // still can.
            Unit_Hp = Clamp(Unit_Hp * C_Battle_AllyUnit::ApplyHydraHpRatio, 1.0f, 1e11f);
            flash = Flash::Hydra;
        }

        if (EUnitApply_SpecialVar04 == 10004.0f) {
            // Adds chance for earlier hits of this type on the same body: the first gets nothing
            // extra, the third twice the bonus. Counting after the use is what leaves the first
            // one plain.
            criRan += SatelliteDamageCriRanSumNum * C_Battle_AllyUnit::UnitApply_SatelliteDamageCriRanSumNum;
            ++SatelliteDamageCriRanSumNum;
        } else if (EUnitApply_SpecialVar04 == 10015.0f) {
            // A higher cast number than the stored one means a new cast: the count returns to 0
            // and this hit gets no bonus. Further hits of that cast add one step each, up to 20,
            // so at 0.05 per step the damage can double.
            float p = C_Battle_AllyUnit::UnitApply_IncinerateDamageMulSumNum_CastNum;
            if (DragonBreathDamageMulSumNum_CastNum >= p) {
                DragonBreathDamageMulSumNum = Clamp(DragonBreathDamageMulSumNum + 1, 0, 20);
                damage *= 1.0f + C_Battle_AllyUnit::UnitApply_IncinerateDamageMulSumNum *
                                     static_cast<float>(DragonBreathDamageMulSumNum);
            } else {
                DragonBreathDamageMulSumNum = 0;
                DragonBreathDamageMulSumNum_CastNum = p;
            }
        }

        if (EUnitApply_FreezeTime > 0.0f && UnitApply_FreezeResistance > 0.0f) {
            // The share shrinks to 67 percent after each use, so equal freezes last 1, 0.67 and
            // 0.45 times as long, whether or not Status_Freeze accepted the time. The stun below
            // works the same way.
            Status_Freeze(UnitApply_FreezeResistance * EUnitApply_FreezeTime);
            UnitApply_FreezeResistance = Clamp(UnitApply_FreezeResistance * 0.67f, 0.0f, 1e9f);
        }
        if (stunTime > 0.0f && UnitApply_StunResistance > 0.0f) {
            Status_Stun(stunTime * UnitApply_StunResistance);
            UnitApply_StunResistance = Clamp(UnitApply_StunResistance * 0.67f, 0.0f, 1e9f);
        }

        if (C_Battle_AllyUnit::ApplyCriTriggerHitNum > 0) {
            if (++Unit_CriTriggerHitNum >= C_Battle_AllyUnit::ApplyCriTriggerHitNum) {
                Unit_CriTriggerHitNum = 0;
                // Above any roll of 1 to 100, so every ApplyCriTriggerHitNum-th hit is critical. A
                // setting of 0 turns the counter off.
                criRan = 777;
            }
        }

        // criRan is a chance in percent: 0 never passes, because the roll starts at 1, and 100
        // always does. The critical flash takes precedence over the Hydra one.
        if (criRan >= Random::Range(1, 100)) {
            Unit_HitEffect(Flash::Cri);
            damage *= EUnitApply_CriMultiplier;
        } else if (flash == Flash::Hydra) {
            Unit_HitEffect(Flash::Hydra);
        } else {
            Unit_HitEffect(Flash::Normal);
        }

        // Tested against the HP before this hit, so the blow that takes a body below 90 percent
        // still gets the bonus.
        if (Unit_Hp >= HpAlmostDamageUp_HpNum) damage *= C_Battle_AllyUnit::ApplyHpAlmostDamageUpRatio;

        // Clamped before the conversion so no float overflows the int.
        float dFloat = engine::RoundHalfEven(Clamp(Finite(damage * UnitApply_HitDamageRatio), 0.0f, 1e11f));
        // The limit is tested in float first, since converting a larger value to int would be
        // undefined.
        int d = dFloat >= 2147483647.0f ? 2147483647 : static_cast<int>(dFloat);

        // Must run before the HP falls: a spell is credited with the HP it really took, so 500
        // damage on a body with 30 left counts as 30. Ids outside the array are not counted.
        if (EApply_MagicID >= 0 && EApply_MagicID < static_cast<int>(Z_Database::Array_MagicDPS.size()))
            Z_Database::Array_MagicDPS[static_cast<std::size_t>(EApply_MagicID)] +=
                Clamp(static_cast<float>(d), 0.0f, Unit_Hp);

        Unit_Hp = Clamp(Unit_Hp - static_cast<float>(d), 0.0f, 1e11f);
        if (Unit_Hp < Unit_DeathdoorEnemyKillHpNum) Unit_Hp = 0.0f;
    }
    Unit_Death();
}

// The longest time wins; a shorter or equal one is ignored. A freeze already running reads
// Time_Freeze on each frame, so raising it extends the freeze without a restart. Time_FreezeSlow
// keeps the full length, because Time_Freeze has counted down to 0 by the time the slow needs it.
void C_Battle_EnemyUnit::Status_Freeze(float t) {
    if (t > Time_Freeze) {
        Time_Freeze = t;
        Time_FreezeSlow = t;
        if (!IsFreeze) StartRoutine("Play_Status_Freeze", Play_Status_Freeze());
    }
}

void C_Battle_EnemyUnit::Status_Stun(float t) {
    if (t > Time_Stun) {
        Time_Stun = t;
        if (!IsStun) StartRoutine("Play_Status_Stun", Play_Status_Stun());
    }
}

engine::Routine C_Battle_EnemyUnit::Play_Status_Freeze() {
    // Freeze and stun exclude each other: whichever runs first owns the halt, so the walk and
    // movement are resumed by one routine and not by two.
    if (IsStun) co_return;
    StopWalkAndMovement();
    IsFreeze = true;
    // Scales the starting ratio for the length of the freeze: a modifier of 50 makes hits count
    // 1.5 times.
    UnitApply_HitDamageRatio = BUnitApply_HitDamageRatio * (Z_Database::AllyUnitVar_FreezeDamageRatio + 100.0f) * 0.01f;
    if (Motion_Unit) Motion_Unit->setShader(ShaderGUItext);
    SetTint(0.25f, 0.25f, 1.0f, 1.0f);
    while (Time_Freeze > 0.0f) {
        Time_Freeze -= engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    IsFreeze = false;
    Time_Freeze = 0.0f;
    UnitApply_HitDamageRatio = BUnitApply_HitDamageRatio;
    if (Motion_Unit) Motion_Unit->setShader(ShaderSpritesDefault);
    SetTint(Unit_ColorR, Unit_ColorG, Unit_ColorB, 1.0f);
    if (C_Battle_AllyUnit::UnitApply_IceNovaFreezeSlowRatioNum > 0.0f) {
        // A slow left from an earlier freeze is stopped first, or its end would cut the new one
        // short.
        StopRoutine("Play_IceNovaFreezeSlow");
        StartRoutine("Play_IceNovaFreezeSlow", Play_IceNovaFreezeSlow());
    }
    StartWalk(true);
    StartMovement();
}

engine::Routine C_Battle_EnemyUnit::Play_Status_Stun() {
    if (IsFreeze) co_return;
    StopWalkAndMovement();
    IsStun = true;
    while (Time_Stun > 0.0f) {
        Time_Stun -= engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    IsStun = false;
    Time_Stun = 0.0f;
    StartWalk(true);
    StartMovement();
}

engine::Routine C_Battle_EnemyUnit::Play_IceNovaFreezeSlow() {
    IsAbsoluteZero_Slow = true;
    Unit_StatBuff();
    co_await engine::Wait(Time_FreezeSlow);
    IsAbsoluteZero_Slow = false;
    Unit_StatBuff();
}

// Builds the slow from the current state on each call, so effects can start and end in any order.
// Three stacks at 0.1 give 0.7, and an ice nova slow of 0.5 on top gives 0.35. The floor at 0
// keeps many stacks from making the body walk backwards.
void C_Battle_EnemyUnit::Unit_StatBuff() {
    float f = 1.0f;
    if (ColdSeason_SlowStackNum >= 1)
        f = 1.0f - C_Battle_AllyUnit::UnitApply_BlizzardSlowRatioNum * static_cast<float>(ColdSeason_SlowStackNum);
    if (IsAbsoluteZero_Slow) f *= 1.0f - C_Battle_AllyUnit::UnitApply_IceNovaFreezeSlowRatioNum;
    UnitApply_MoveSpeed_Buff = Clamp(f, 0.0f, kNoLimit);
}

void C_Battle_EnemyUnit::ColdSeasonSlow_Start() {
    ++ColdSeason_SlowStackNum;
    Unit_StatBuff();
}

// Drops all the stacks at once, however many starts came before.
void C_Battle_EnemyUnit::ColdSeasonSlow_End() {
    ColdSeason_SlowStackNum = 0;
    Unit_StatBuff();
}

// Every hit flashes and ends its own flash 0.12 s later, so a later hit's flash is cut short by
// an earlier one's end. A hit can come thousands of times a frame: the end is a timer, which
// takes its place in the routine pass as a routine would, with no coroutine behind it.
void C_Battle_EnemyUnit::Unit_HitEffect(Flash kind) {
    // Indexed by the value of Flash, so the order here must follow the enum. The names are
    // interned once, on the first hit.
    static const int names[3] = {engine::RoutineScheduler::InternName("Unit_HitEffect"),
                                 engine::RoutineScheduler::InternName("Unit_HitEffect_Cri"),
                                 engine::RoutineScheduler::InternName("Unit_HitEffect_Hydra")};
    // A frozen body keeps its blue tint; a flash ending during the freeze would otherwise restore
    // the normal shader and colour.
    if (IsFreeze) return;
    auto end = [](engine::Component* c) {
        auto* self = static_cast<C_Battle_EnemyUnit*>(c);
        if (self->Motion_Unit) self->Motion_Unit->setShader(self->ShaderSpritesDefault);
        self->SetTint(self->Unit_ColorR, self->Unit_ColorG, self->Unit_ColorB, 1.0f);
    };
    // The flash is shown only once its end is booked, since nothing else here would reset the
    // shader in time.
    if (!StartTimer(names[static_cast<int>(kind)], 0.12f, end)) return;
    if (Motion_Unit) Motion_Unit->setShader(ShaderGUItext);
    switch (kind) {
        case Flash::Normal: SetTint(UnitHitEffectValue_R, UnitHitEffectValue_G, UnitHitEffectValue_B, 1.0f); break;
        case Flash::Cri: SetTint(UnitHitEffectValue_R, 0.0f, 0.0f, 1.0f); break;
        case Flash::Hydra:
            SetTint(UnitHitEffectValue_R_Hydra, UnitHitEffectValue_G_Hydra, UnitHitEffectValue_B_Hydra, 1.0f);
            break;
    }
}

// Opens the gate that Unit_Attack and Unit_AttackShield share, so a body deals at most one touch
// per 0.15 s.
engine::Routine C_Battle_EnemyUnit::Unit_AttackDelay() {
    co_await engine::Wait(0.15f);
    AttackNum = 0;
}

// ---------------------------------------------------------------- death and removal

void C_Battle_EnemyUnit::Unit_Death() {
    // Further calls on a dying body stop here, so one life gets one death routine and one reward.
    // StopAllRoutines must come before the start below, or it would stop the death routine too.
    if (Unit_Hp > 0.0f || !Unit_IsLive) return;
    Unit_IsLive = false;
    StopAllRoutines();
    StartRoutine("Play_Unit_Death", Play_Unit_Death());
}

// Leaves IsDestroy unset, so this counts as a full kill with reward and the kind's own ending.
void C_Battle_EnemyUnit::Unit_InstantDeath() {
    if (HasSpecialEffect(10)) return;
    Unit_Hp = 0.0f;
    // An empty spark pool skips only the spark.
    if (engine::GameObject* spark = C_Battle_Manager::TakeFromPool(C_Battle_Manager::List_BulletHit_Empty)) {
        engine::Vec3 p = Transform_ObjUnit ? Transform_ObjUnit->localPosition() : engine::Vec3{};
        spark->transform().setLocalPosition({p.x, p.y, p.z - 0.001f});
        spark->SetActive(true);
        if (auto* hit = spark->GetComponent<C_Battle_BulletHit>()) hit->BulletHitStart(11);
    }
    Unit_Death();
}

void C_Battle_EnemyUnit::Unit_Destroy_Ghost() {
    // The chance is in percent: at 30, rolls of 31 to 100 leave the body alone. IsDestroy is not
    // set, so a ghost kill pays.
    if (HasSpecialEffect(11) || C_Battle_AllyUnit::UnitApply_GhostDestroyRan < Random::Range(1, 100)) return;
    Unit_Hp = 0.0f;
    if (!Unit_IsLive) return;
    Unit_IsLive = false;
    StopAllRoutines();
    StartRoutine("Play_Unit_Death", Play_Unit_Death());
}

// IsDestroy makes PayKill pay nothing, but the kind's ending and the death frames still play.
void C_Battle_EnemyUnit::Unit_Destroy() {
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

// The silent form, without the exemption for code 6: IsDestroySimple also skips blasts, minions,
// item drops and death frames.
void C_Battle_EnemyUnit::Unit_Destroy_Simple_All() {
    IsDestroy = IsDestroySimple = true;
    Unit_Hp = 0.0f;
    if (!Unit_IsLive) return;
    Unit_IsLive = false;
    StopAllRoutines();
    StartRoutine("Play_Unit_Death", Play_Unit_Death());
}

void C_Battle_EnemyUnit::Unit_Destroy_DeathTime() {
    // Rolls up to 44 pass, so 44 percent of the bodies without code 11 go; the rest stay
    // untouched.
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
        // Kind 25 loses a rounded third of its maximum instead of vanishing: from 1000 HP that is
        // 330 a time, so the fourth contact kills it if nothing else has hurt it.
        float h = engine::RoundHalfEven(UnitApply_HpMax * 0.33f);
        Unit_Hp = Clamp(Unit_Hp - h, 0.0f, 100000000000.0f);
        if (Unit_Hp <= 0.0f) {
            // Set before the death starts, so the death routine leaves out this kind's extra mana;
            // the item still drops.
            IsAtlas_DestroyArmageddon = true;
            Unit_Death();
        }
        return;
    }
    IsDestroy = IsDestroySimple = true;
    Unit_Hp = 0.0f;
    using DB = Z_Database;
    // Paid here because IsDestroy keeps PayKill from paying. It is the mana of an ordinary kill
    // scaled by UnitApply_ArmageddonManaObtain and held to the same limit.
    float mana = Clamp((1.0f - DB::AllyUnitVar_ManaObtainRatioD * 0.01f) *
                           (ManaGainNum * C_Battle_AllyUnit::UnitApply_ArmageddonManaObtain *
                            (1.0f + (DB::AllyUnitVar_ManaObtainRatioU + C_Battle_AllyUnit::SpecialValue_GhostManaRatioNum) * 0.01f)) *
                           (1.0f + (DB::AllyUnitVar_EnemyManaObtainRatio + C_Battle_Manager::Time_EnemyManaObtainRatio) * 0.01f),
                       0.0f, DB::AllyUnitGlobal_ManaObtainLimit);
    if (Script_BattleManager && Script_BattleManager->Script_AbilityManager)
        Script_BattleManager->Script_AbilityManager->ManaGain(mana);
    if (!Unit_IsLive) return;
    Unit_IsLive = false;
    StopAllRoutines();
    StartRoutine("Play_Unit_Death", Play_Unit_Death());
}

// Both death routines run this before their first wait, so a body that is still playing its ending
// can no longer touch anything or be found in the live list.
void C_Battle_EnemyUnit::LeaveField() {
    List_Coroutine = {0, 0, 0, 0, 0};
    SetKinematic(true);
    SetColliderOn(false);
    auto& live = C_Battle_Manager::List_BattleUnitEnemy;
    auto it = std::find(live.begin(), live.end(), Unit_Cal_NameInt);
    if (it != live.end()) live.erase(it);
}

float C_Battle_EnemyUnit::KillMana(float manaGainNum) {
    using DB = Z_Database;
    // With 10 mana, 50 up, 20 down and 10 from the enemy bonus this gives 10 * 1.5 * 0.8 * 1.1 =
    // 13.2. A reduction above 100 percent ends at 0, and the global limit caps one kill.
    return Clamp(manaGainNum *
                     (1.0f + (DB::AllyUnitVar_ManaObtainRatioU + C_Battle_AllyUnit::SpecialValue_GhostManaRatioNum) * 0.01f) *
                     (1.0f - DB::AllyUnitVar_ManaObtainRatioD * 0.01f) *
                     (1.0f + (DB::AllyUnitVar_EnemyManaObtainRatio + C_Battle_Manager::Time_EnemyManaObtainRatio) * 0.01f),
                 0.0f, DB::AllyUnitGlobal_ManaObtainLimit);
}

// Pays for a real kill: the kill count, reward points, mana, and HP for the player up to the
// maximum when the ghost bonus is on. Removed bodies give false and change nothing.
bool C_Battle_EnemyUnit::PayKill() {
    if (IsDestroy) return false;
    using DB = Z_Database;
    DB::Game_KillMonsterNum += 1;
    C_Battle_Manager::Kill_RewardPoint += C_Battle_Manager::Kill_RewardPointInc;
    const float mana = KillMana(ManaGainNum);
    if (Script_BattleManager && Script_BattleManager->Script_AbilityManager)
        Script_BattleManager->Script_AbilityManager->ManaGain(mana);
    float v = C_Battle_AllyUnit::SpecialValue_GhostVampireRatioNum;
    if (v > 0.0f) {
        C_Battle_AllyUnit::Unit_Hp = Clamp(C_Battle_AllyUnit::Unit_Hp + v, 0.0f, C_Battle_AllyUnit::UnitApply_HpMax);
        if (Script_BattleManager && Script_BattleManager->Script_AllyUnit) Script_BattleManager->Script_AllyUnit->Unit_StatBar();
    }
    return true;
}

void C_Battle_EnemyUnit::DismissTraps() {
    for (engine::GameObject* part : Array_ObjUnitSpecialDummy)
        if (part && part->activeSelf())
            if (auto* dummy = part->GetComponent<C_Battle_EnemyUnitDummy>()) dummy->Unit01_Destroy();
}

// Runs with i from 0 to 20. The body and layer 1 reach alpha 0 at step 10, layers 0 and 2 at step
// 15, and layer 3 at step 20, so the picture dissolves layer by layer.
void C_Battle_EnemyUnit::TerraFadeStep(int i) {
        float fi = static_cast<float>(i);
        SetTint(1.0f, 1.0f, 1.0f, (10.0f - fi) / 10.0f);
        const float alphas[4] = {(15.0f - fi) / 15.0f, (10.0f - fi) / 10.0f, (15.0f - fi) / 15.0f, (20.0f - fi) / 20.0f};
        for (int k = 0; k < 4; ++k)
            if (Array_SpriteRendererUnitSpecialDummy[k])
                Array_SpriteRendererUnitSpecialDummy[k]->setColor({1.0f, 1.0f, 1.0f, alphas[k]});
}

// Both endings of kind 26 must come through here, since this is where its live count returns to 0.
void C_Battle_EnemyUnit::TerraFadeEnd() {
    for (int k = 0; k < 4; ++k)
        if (Array_ObjUnitSpecialDummy[k]) Array_ObjUnitSpecialDummy[k]->SetActive(false);
    C_Battle_Manager::UnitEnemy26LiveNum = 0;
}

// Leaves the field and pays before the first wait, so the reward does not depend on the ending.
// Next come the kind's own ending, then a blast, a detonation or the death frames. The body goes
// to its pool last, so no one can reuse it while it is still shown.
engine::Routine C_Battle_EnemyUnit::Play_Unit_Death() {
    LeaveField();
    PayKill();

    // Boss mana falls by half a percent per player level: level 50 keeps 0.75 of it, and from
    // level 200 there is none. With a mana cost of 200, bossMana(0.1) at level 50 gives 15.
    const float F = Clamp((100.0f - 0.5f * static_cast<float>(Z_Database::AllyUnitGlobal_Level)) * 0.01f, 0.0f, 1.0f);
    auto bossMana = [&](float k) {
        ManaGainNum = Z_Database::AllyUnitGlobal_ManaCost * k * F;
        if (Script_BattleManager && Script_BattleManager->Script_AbilityManager)
            Script_BattleManager->Script_AbilityManager->ManaGain(ManaGainNum);
    };
    const engine::Vec3 at = Transform_ObjUnit ? Transform_ObjUnit->localPosition() : engine::Vec3{};

    bool finish = !IsDestroySimple;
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
                // The first special value, rounded down, is the number of kind 14 minions that
                // appear where the body fell.
                if (Script_BattleManager)
                    Script_BattleManager->Create_UnitEnemy_Minion(14, static_cast<int>(std::floor(Unit_SpecialVarA)), at.x,
                                                                  at.y, 10.0f);
                break;
            case 23: DismissTraps(); break;
            case 25:
                if (!IsAtlas_DestroyArmageddon) bossMana(0.1f);
                if (Script_BattleManager) Script_BattleManager->CreateItem_Enemy(-1, 1, at.x, at.y);
                break;
            case 26:
                for (int i = 0; i <= 20; ++i) {
                    TerraFadeStep(i);
                    co_await engine::Wait(0.1f);
                }
                TerraFadeEnd();
                bossMana(0.7f);
                if (Script_BattleManager) Script_BattleManager->CreateItem_Enemy(-2, 1, at.x, at.y);
                break;
            default: break;
        }
    }

    if (finish) {
        // One ending is chosen in this order: the kind's own blast, a detonation by chance, or
        // three death frames of 0.18 s each. Code 5 goes straight to the pool.
        if (HasSpecialEffect(1)) {
            // Tells Blast that the body is already dying, so it does not ask for a simple removal
            // and set the silent flags in the middle of this routine.
            IsDeathAttack = true;
            Unit_Attack();
        } else if (!HasSpecialEffect(11) && C_Battle_AllyUnit::UnitApply_DetonateDeadRan >= Random::Range(1, 100)) {
            DetonateDead_Damage = UnitApply_HpMax * C_Battle_AllyUnit::UnitApply_DetonateDeadDamageRatioNum;
            Unit_DetonateDead();
        } else if (!HasSpecialEffect(5)) {
            using DB = Z_Database;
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
    ParkInPool();
}

// A death can cut a freeze or flash short and leave its shader on, so picture and shader are reset
// here. Code 11 bodies go to their own pool, transparent and with their parts switched off,
// because their next life starts with a fade-in.
void C_Battle_EnemyUnit::ParkInPool() {
    if (Motion_Unit) {
        Motion_Unit->setSprite(Sprite_Trans);
        Motion_Unit->setShader(ShaderSpritesDefault);
    }
    if (Transform_ObjUnit) {
        engine::Vec3 p = Transform_ObjUnit->localPosition();
        Transform_ObjUnit->setLocalPosition({p.x, p.y, kParkDepth});
    }
    if (HasSpecialEffect(11)) {
        SetTint(1.0f, 1.0f, 1.0f, 0.0f);
        C_Battle_Manager::List_BattleUnitEnemySpecial_Empty.push_back(Obj_Unit);
        for (engine::GameObject* part : Array_ObjUnitSpecialDummy)
            if (part) part->SetActive(false);
    } else {
        SetTint(1.0f, 1.0f, 1.0f, 1.0f);
        C_Battle_Manager::List_BattleUnitEnemy_Empty.push_back(Obj_Unit);
    }
}

// Fades out over about 0.9 s, with no reward and no ending of the kind. It can use the ordinary
// pool without a check because Unit_Destroy_DeathTime turns code 11 bodies away.
engine::Routine C_Battle_EnemyUnit::Play_Unit_DeathTime() {
    LeaveField();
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
    C_Battle_Manager::List_BattleUnitEnemy_Empty.push_back(Obj_Unit);
}

void C_Battle_EnemyUnit::Unit_DetonateDead() {
    // An empty pool skips only the explosion.
    engine::GameObject* boom = C_Battle_Manager::TakeFromPool(C_Battle_Manager::List_ExplosionAlly_Empty);
    if (!boom) return;
    engine::Vec3 p = Transform_ObjUnit ? Transform_ObjUnit->localPosition() : engine::Vec3{};
    boom->transform().setLocalPosition({p.x, p.y, 10.0f});
    boom->SetActive(true);
    // The explosion component is looked up on the first child, not on the pooled object itself.
    engine::Transform* child = boom->transform().childCount() > 0 ? boom->transform().GetChild(0) : nullptr;
    if (auto* ex = child ? child->gameObject()->GetComponent<C_Battle_AllyExplosion>() : nullptr)
        ex->ExplosionAttack(24, 52, DetonateDead_Damage, 0, 0.0f, DetonateDead_Area, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
}

// Against the shield the blast is for show: it carries 0 damage and no tint. Otherwise the attack
// is scaled in place by ApplyBombDamageRatio. An empty pool skips the picture and the damage, but
// the body is still removed.
void C_Battle_EnemyUnit::Blast(bool toShield) {
    if (!toShield) UnitApply_Attack *= C_Battle_AllyUnit::ApplyBombDamageRatio;
    if (engine::GameObject* boom = C_Battle_Manager::TakeFromPool(C_Battle_Manager::List_ExplosionEnemy_Empty)) {
        engine::Vec3 p = Transform_ObjUnit ? Transform_ObjUnit->localPosition() : engine::Vec3{};
        boom->transform().setLocalPosition({p.x, p.y, 10.0f});
        auto* ex = boom->GetComponent<C_Battle_EnemyExplosion>();
        if (!toShield && ex && ex->Motion_Explosion) ex->Motion_Explosion->setColor({Unit_ColorR, Unit_ColorG, Unit_ColorB, 1.0f});
        // Switched on before ExplosionAttack, which starts a routine on the blast object.
        boom->SetActive(true);
        if (ex)
            ex->ExplosionAttack(UnitBase_ExplosionID, toShield ? 0.0f : UnitApply_Attack, UnitApply_ExplosionArea, 0.0f, false,
                                false);
    }
    if (!IsDeathAttack) Unit_Destroy_Simple();
}

// A touch on the player's unit. Kinds with code 1 blow up; the others hit directly, and with the
// touch-death modifier on, kinds up to 14 are then removed without reward.
void C_Battle_EnemyUnit::Unit_Attack() {
    if (AttackNum > 0) return;
    AttackNum = 1;
    StartRoutine("Unit_AttackDelay", Unit_AttackDelay());
    if (!HasSpecialEffect(1)) {
        if (Script_BattleManager && Script_BattleManager->Script_AllyUnit)
            Script_BattleManager->Script_AllyUnit->Unit_Damage(UnitApply_Attack, 0.0f, 0);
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
        if (auto* shield = Obj_PlayUnitShield->GetComponent<C_Battle_AllyUnit_Shield>()) shield->Shield_Damage();
    if (HasSpecialEffect(1)) {
        Blast(true);
    } else if (UnitID != 16 && !HasSpecialEffect(11)) {
        // Cleared so that a touch on the player while the removal starts deals no damage. Kind 16
        // and code 11 bodies survive the shield and keep their attack.
        UnitApply_Attack = 0.0f;
        Unit_Destroy();
    }
}
