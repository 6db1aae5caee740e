/*
 * Prepares a pooled body for a new life and runs it. Start_Unit reads the base stats, resets what
 * the last life left, applies the tuning of the kind, rolls a size and turns the base values into
 * the applied ones, then starts the walk and movement coroutines. Each step reads what the one
 * before wrote, so their order matters. The coroutines share Unit_IsLive, which ends the walk
 * loops, and List_Coroutine, which records the kind of movement to resume after an interruption.
 */
#include "game/battle/C_Battle_EnemyUnit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/C_Battle_EnemyUnitDummy.h"
#include "game/battle/C_Battle_EnemyUnit_Shared.h"
#include "game/battle/EnemyKinds.h"
#include "game/state/AllyUnitBoard.h"
#include "game/state/BattleBoard.h"
#include "game/state/Z_Database.h"

#include <array>
#include <string>

using engine::Clamp;
using engine::kNoLimit;
using engine::Random;
using enemy_unit::SpriteAt;

void C_Battle_EnemyUnit::Start_Unit(int PUnitID, float PUnit_SpecialVarA, float PUnit_SpecialVarB) {
    // A reused body may still have routines under these names, and two of them would drive the
    // same sprite or position.
    for (const char* n : {"Play_Status_Freeze", "Play_Status_Stun", "Unit_Action", "Unit_Action01", "Unit_Action02",
                          "Unit_Action03", "Unit_Move", "Unit_MoveRush"})
        StopRoutine(n);
    ResetSpecialParts();
    Unit_NameInt = Obj_Unit && Obj_Unit->nameIsInt() ? Obj_Unit->nameInt() : 0;
    UnitID = PUnitID;
    Unit_SpecialVarA = PUnit_SpecialVarA;
    Unit_SpecialVarB = PUnit_SpecialVarB;
    // Body names are numbers from 10000 up, so 10005 becomes slot 5. A name that is no number
    // gives -10000, which the bounds check in ApplyKindTuning rejects.
    Unit_Cal_NameInt = Unit_NameInt - 10000;

    ReadUnitStatRow();
    // Must come before the tuning, which overrides only some of these defaults; afterwards it
    // would wipe out the kind's values.
    ResetStatus();
    if (const enemy_kinds::Row* kind = enemy_kinds::Find(UnitID)) ApplyKindTuning(*kind);
    // Kinds that choose no variant keep the last life's; a fresh body has none, and its death
    // frames would then be missing, so it starts with the first.
    if (DeathMotionID < 1 || DeathMotionID > 4) DeathMotionID = 1;
    // Needs the size limits from the tuning, and must come before the applied stats because it
    // scales the base values they are built from.
    RollSizeRatio();
    ApplyEnemyStatVariables();
    // Must come before StartWalk, whose routines copy the frame list when they begin.
    LoadMotion();

    Unit_Hp = Clamp(UnitApply_HpMax, 0.0f, 1e11f);

    StartWalk(false);
    if (UnitBase_MoveSpeed > 0.0f) {
        // Effect 2 kinds rush in a straight line. R sets how far the aim may stray: at 2 each axis
        // is off by up to 2 either way. Kinds with a base speed of 0 get no movement routine.
        if (HasSpecialEffect(2)) {
            float R = Random::Range(0.1f, 5.0f);
            MoveRan_Min = -R;
            MoveRan_Max = R;
            StartRoutine("Unit_MoveRush", Unit_MoveRush());
        } else {
            StartRoutine("Unit_Move", Unit_Move());
        }
    }
    SetKinematic(false);
    // The value 999 marks a body that starts untouchable; Unit_MinionDivine turns its collider on
    // shortly after.
    if (Unit_SpecialVarB == 999.0f) {
        SetColliderOn(false);
        StartRoutine("Unit_MinionDivine", Unit_MinionDivine());
    } else if (!HasSpecialEffect(11) || UnitID == 25) {
        // Effect 11 kinds other than 25 get no collider here. Kinds 23 and 26 turn theirs on at
        // the end of their fade-in.
        SetColliderOn(true);
    }
}

// Trap parts and Terra layers share these children: each life starts them as the template
// made them, so no part keeps the trap name, box or scale of an earlier life.
void C_Battle_EnemyUnit::ResetSpecialParts() {
    for (std::size_t k = 0; k < Array_ObjUnitSpecialDummy.size(); ++k) {
        engine::GameObject* part = Array_ObjUnitSpecialDummy[k];
        if (!part) continue;
        part->SetActive(false);
        part->setName("Dummy" + std::to_string(k));
        part->transform().setLocalScale({1.0f, 1.0f, 1.0f});
        // The box stays off until something enables it for the new life.
        if (auto* box = part->GetComponent<engine::BoxCollider>()) box->setEnabled(false);
    }
}

void C_Battle_EnemyUnit::ReadUnitStatRow() {
    const TableRow& row = TableRowAt(Z_Database::Dictionary_UnitStat, UnitID);
    // The keys are the column names of the stat table and must match it exactly.
    ManaGainNum = static_cast<float>(row.Int("마나량"));
    UnitBase_ExplosionID = row.Int("폭발ID");
    UnitBase_Attack = static_cast<float>(row.Int("공격력"));
    UnitBase_ExplosionArea = static_cast<float>(row.Int("폭발력"));
    UnitBase_HpMax = static_cast<float>(row.Int("최대 체력"));
    UnitBase_DebuffResistance = static_cast<float>(row.Int("상태이상 저항력"));
    UnitBase_MoveSpeed = static_cast<float>(row.Int("이동속도"));
    UnitBase_UnitSize = static_cast<float>(row.Int("유닛크기"));
    // Cleared first so that effects of an earlier kind do not pile up; the loop then adds one
    // entry per column, four in total.
    List_UnitSpecialEffect.clear();
    for (const char* c : {"특수능력A", "특수능력B", "특수능력C", "특수능력D"}) List_UnitSpecialEffect.push_back(row.Int(c));
}

void C_Battle_EnemyUnit::ResetStatus() {
    // Old destroy flags must go, or the next death would skip its reward or its ending.
    IsFreeze = IsStun = IsDestroy = IsDestroySimple = IsDeathAttack = IsAbsoluteZero_Slow = IsAtlas_DestroyArmageddon = false;
    Unit_IsLive = IsAttackON = true;
    AttackNum = ElectricZoneDamagePlus_Count = EMP_StunCount = Melt_DebuffCount = ColdSeason_SlowStackNum = 0;
    SatelliteDamageCriRanSumNum = DragonBreathDamageMulSumNum = Unit_CriTriggerHitNum = 0;
    DragonBreathDamageMulSumNum_CastNum = 0.0f;
    Time_Freeze = Time_Stun = 0.0f;
    UnitBase_HitDamageRatio = Unit_HpMaxRatio_Bonus = ApplyUnitSizeRatio = UnitApply_MoveSpeed_Buff = 1.0f;
    UnitDeathMotionDelay = 0.18f;
    UnitHitEffectValue_R = UnitHitEffectValue_G = UnitHitEffectValue_B = 1.0f;
    UnitHitEffectValue_R_Hydra = 0.0f;
    UnitHitEffectValue_G_Hydra = 0.15f;
    UnitHitEffectValue_B_Hydra = 0.0f;
    Unit_ColorR = Unit_ColorG = Unit_ColorB = 1.0f;
    // Only some kinds set a centre of their own, so it returns to zero for the rest.
    if (BoxCollider_ObjUnit) BoxCollider_ObjUnit->center = {0.0f, 0.0f, 0.0f};
    // By default a body varies by 5 percent either way; a kind may replace both limits.
    ApplyUnitSizeRatio_Min = 0.95f;
    ApplyUnitSizeRatio_Max = 1.05f;
}

// The death variant is drawn first and boss 23's layout after it, so the draws keep their order.
void C_Battle_EnemyUnit::ApplyKindTuning(const enemy_kinds::Row& kind) {
    using enemy_kinds::Growth;
    // A maximum of 3 draws 1, 2 or 3, while a maximum of 1 is assigned without using up a roll.
    // Zero leaves the variant as it was.
    if (kind.deathVariantMax > 0) DeathMotionID = kind.deathVariantMax == 1 ? 1 : Random::Range(1, kind.deathVariantMax);
    SetTint(kind.tint.r, kind.tint.g, kind.tint.b, kind.tint.a);
    if (BoxCollider_ObjUnit) {
        BoxCollider_ObjUnit->size = kind.box;
        if (kind.boxCentre) BoxCollider_ObjUnit->center = *kind.boxCentre;
    }
    if (kind.detonateArea) DetonateDead_Area = *kind.detonateArea;
    // The priority list is indexed by slot, so a slot below zero or past its end is skipped.
    if (Unit_Cal_NameInt >= 0 && static_cast<std::size_t>(Unit_Cal_NameInt) < BattleBoard::List_TargetPriority_ObjEGUnit.size())
        BattleBoard::List_TargetPriority_ObjEGUnit[static_cast<std::size_t>(Unit_Cal_NameInt)] = kind.priority;
    if (kind.size) {
        ApplyUnitSizeRatio_Min = kind.size->min;
        ApplyUnitSizeRatio_Max = kind.size->max;
        if (kind.size->growth != Growth::None) {
            const int joined = kind.size->growth == Growth::Enemy22Num ? BattleBoard::UnitEnemy22Num
                                                                       : BattleBoard::UnitEnemy24Num;
            // Only the upper limit grows, so small bodies remain possible. If each join were worth
            // 0.01 and the cap were 0.2, then 30 joins would add 0.2, not 0.3.
            ApplyUnitSizeRatio_Max += Clamp(static_cast<float>(joined) * enemy_kinds::kGrowthPerJoin, 0.0f, kind.size->growthCap);
        }
    }
    if (kind.flash) {
        UnitHitEffectValue_R = kind.flash->r;
        UnitHitEffectValue_G = kind.flash->g;
        UnitHitEffectValue_B = kind.flash->b;
    }
    if (kind.hydraFlash) {
        UnitHitEffectValue_R_Hydra = kind.hydraFlash->r;
        UnitHitEffectValue_G_Hydra = kind.hydraFlash->g;
        UnitHitEffectValue_B_Hydra = kind.hydraFlash->b;
    }
    if (kind.spritePosition && Transform_ObjUnitSprite) Transform_ObjUnitSprite->setLocalPosition(*kind.spritePosition);
    if (kind.hpMaxRatioBonus) Unit_HpMaxRatio_Bonus = *kind.hpMaxRatioBonus;
    switch (kind.parts) {
        case enemy_kinds::Parts::None: break;
        case enemy_kinds::Parts::Traps: PlaceTrapParts(); break;
        case enemy_kinds::Parts::Layers: SetUpLayers(); break;
    }
}

void C_Battle_EnemyUnit::PlaceTrapParts() {
    // The roll of 1 to 3 is shifted to a row index of 0 to 2.
    const int pattern = Random::Range(1, 3) - 1;
    for (int k = 0; k < 5; ++k) {
        // Each axis is stretched or shrunk by up to 20 percent. Both values are drawn even if the
        // part is missing, so the number of rolls stays the same.
        float u = Random::Range(0.8f, 1.2f);
        float v = Random::Range(0.8f, 1.2f);
        if (Array_ObjUnitSpecialDummy[k])
            Array_ObjUnitSpecialDummy[k]->transform().setLocalPosition(
                {enemy_kinds::kTrapLayout[pattern][k][0] * u, enemy_kinds::kTrapLayout[pattern][k][1] * v, -1.0f});
    }
}

void C_Battle_EnemyUnit::SetUpLayers() {
    for (int k = 0; k < 4; ++k) {
        if (Array_ObjUnitSpecialDummy[k])
            Array_ObjUnitSpecialDummy[k]->transform().setLocalPosition({0.0f, 0.0f, enemy_kinds::kLayerDepth[k]});
        if (Array_SpriteRendererUnitSpecialDummy[k])
            Array_SpriteRendererUnitSpecialDummy[k]->setColor({1.0f, 1.0f, 1.0f, 0.0f});
    }
    // Only layer 3 is enlarged; ResetSpecialParts sets the scale back to 1 before the body's next
    // life.
    if (Array_ObjUnitSpecialDummy[3])
        Array_ObjUnitSpecialDummy[3]->transform().setLocalScale(
            {enemy_kinds::kWideLayerScale, enemy_kinds::kWideLayerScale, 1.0f});
}

void C_Battle_EnemyUnit::RollSizeRatio() {
    // One roll drives size, strength and speed together, so a larger body is stronger but slower.
    const float r = Random::Range(ApplyUnitSizeRatio_Min, ApplyUnitSizeRatio_Max);
    ApplyUnitSizeRatio = r;
    DetonateDead_Area *= r;
    UnitBase_Attack *= r;
    UnitBase_ExplosionArea *= r;
    UnitBase_HpMax *= r;
    // Speed moves against size at half strength: a ratio of 1.2 gives a factor of 0.9, and 0.9
    // gives 1.05. The floor of 0.1 keeps a huge ratio from stopping or reversing the body.
    UnitBase_MoveSpeed *= Clamp(1.0f + (1.0f - r) * 0.5f, 0.1f, kNoLimit);
    UnitBase_UnitSize *= r;
}

void C_Battle_EnemyUnit::ApplyEnemyStatVariables() {
    using DB = Z_Database;
    // Increases and decreases are percents applied as separate factors. A base of 20 with 50 up
    // and 20 down gives 20 * 1.5 * 0.8 = 24. A decrease above 100 counts as 100, so the result
    // cannot turn negative.
    UnitApply_Attack = engine::RoundHalfEven(UnitBase_Attack * (DB::EnemyUnitVar_AttackRatioU + 100.0f) * 0.01f *
                                             Clamp((100.0f - DB::EnemyUnitVar_AttackRatioD) * 0.01f, 0.0f, kNoLimit));
    UnitApply_ExplosionArea =
        engine::RoundHalfEven(UnitBase_ExplosionArea * (DB::EnemyUnitVar_ExplosionArea + 100.0f) * 0.01f);
    // The kind's bonus scales only the percent increase, not the base. A base of 1000 with 50 up
    // and a bonus of 2 gives 2000, before the other factors.
    UnitApply_HpMax = engine::RoundHalfEven(
        UnitBase_HpMax * (100.0f + DB::EnemyUnitVar_HpMaxRatioU * Unit_HpMaxRatio_Bonus) * 0.01f *
        Clamp((100.0f - DB::EnemyUnitVar_HpMaxRatioD) * 0.01f, 0.0f, 1e11f) * AllyUnitBoard::ApplyEnemyHpRatio *
        BattleBoard::Apply_ArmageddonEnemyHpRatio);
    UnitApply_HitDamageRatio = UnitBase_HitDamageRatio * (DB::EnemyUnitVar_HitDamageRatioU + 100.0f) * 0.01f *
                               Clamp((100.0f - DB::EnemyUnitVar_HitDamageRatioD) * 0.01f, 0.0f, kNoLimit);
    // Holds the share left after resistance, so a smaller value means a more resistant enemy: 30
    // points without modifiers give 0.7.
    UnitApply_DebuffResistance = 1.0f - Clamp((100.0f - DB::EnemyUnitVar_DebuffResistanceRatioD) * 0.01f, 0.0f, kNoLimit) *
                                            (UnitBase_DebuffResistance + DB::EnemyUnitVar_DebuffResistanceNum) * 0.01f *
                                            (DB::EnemyUnitVar_DebuffResistanceRatioU + 100.0f) * 0.01f;
    const float speedPoints = engine::RoundHalfEven(
        UnitBase_MoveSpeed * (DB::EnemyUnitVar_MoveSpeedRatioU + 100.0f) * 0.01f *
        Clamp((100.0f - DB::EnemyUnitVar_MoveSpeedRatioD) * 0.01f, 0.0f, kNoLimit) * AllyUnitBoard::ApplyEnemyMoveSpeedRatio);
    // Speed points become a distance per step and then a pause between steps, so more points help
    // twice. 20 points give a step of 0.047 and a pause of about 0.0894 seconds.
    UnitApply_MoveSpeed = 0.018f + speedPoints * 0.00145f;
    UnitApply_MoveDelay = Clamp(0.1f - 0.225f * UnitApply_MoveSpeed, 0.01f, kNoLimit);
    // Size is a percent rounded to whole points and then turned into a scale, so 100 becomes 1.0.
    UnitApply_UnitSize = engine::RoundHalfEven(UnitBase_UnitSize * (DB::EnemyUnitVar_UnitSizeRatioU + 100.0f) * 0.01f *
                                               Clamp((100.0f - DB::EnemyUnitVar_UnitSizeRatioD) * 0.01f, 0.0f, kNoLimit)) *
                         0.01f;

    // The weakened bodies follow from the slot number, not from a roll: a setting of 3 picks slots
    // 0, 33, 66 and so on, about 3 percent, and 5 picks each 20th slot. It runs before the limits
    // and thresholds below, so they see the reduced values.
    if ((DB::AllyUnitVar_EnemyWeakeningRan == 3.0f && Unit_Cal_NameInt % 33 == 0) ||
        (DB::AllyUnitVar_EnemyWeakeningRan == 5.0f && Unit_Cal_NameInt % 20 == 0)) {
        UnitApply_UnitSize *= 0.6f;
        UnitApply_Attack *= 0.6f;
        UnitApply_ExplosionArea *= 0.6f;
        UnitApply_HpMax *= 0.6f;
    }

    // The final limits come after the last factor. Attack and area cannot fall below 0, and the
    // share of damage taken cannot fall below 0.08.
    UnitApply_Attack = Clamp(UnitApply_Attack, 0.0f, kNoLimit);
    UnitApply_ExplosionArea = Clamp(UnitApply_ExplosionArea, 0.0f, kNoLimit);
    UnitApply_HpMax = Clamp(UnitApply_HpMax, 0.0f, 1e9f);
    UnitApply_HitDamageRatio = Clamp(UnitApply_HitDamageRatio, 0.08f, kNoLimit);
    BUnitApply_HitDamageRatio = UnitApply_HitDamageRatio;
    UnitApply_DebuffResistance = Clamp(UnitApply_DebuffResistance, 0.0f, kNoLimit);
    UnitApply_FreezeResistance = UnitApply_StunResistance = UnitApply_DebuffResistance;
    // The tiny lower limit keeps the step above zero. The pause was worked out from the step
    // before this cap.
    UnitApply_MoveSpeed = Clamp(UnitApply_MoveSpeed, 0.0000001f, 0.18f);
    UnitApply_MoveDelay = Clamp(UnitApply_MoveDelay, 0.045f, kNoLimit);

    // Both thresholds use the finished maximum, so they match a weakened or capped body. A maximum
    // of 1000 gives 900 here.
    HpAlmostDamageUp_HpNum = UnitApply_HpMax * 0.9f;
    Unit_DeathdoorEnemyKillHpNum = UnitApply_HpMax * AllyUnitBoard::ApplyDeathdoorEnemyKillHpRatio;

    if (Transform_ObjUnit) Transform_ObjUnit->setLocalScale({UnitApply_UnitSize, UnitApply_UnitSize, 1.0f});
    UnitBaseScale = {UnitApply_UnitSize, UnitApply_UnitSize, 1.0f};
    // These copies keep the values from the start of the life, because the applied ones drift:
    // Unit_Move raises the speed and Unit_Expand the attack and area.
    BUnitApply_Attack = UnitApply_Attack;
    BUnitApply_ExplosionArea = UnitApply_ExplosionArea;
    BUnitApply_MoveSpeed = UnitApply_MoveSpeed;
    BUnitApply_MoveDelay = UnitApply_MoveDelay;
    BUnitApply_UnitSize = UnitApply_UnitSize;
}

void C_Battle_EnemyUnit::LoadMotion() {
    using DB = Z_Database;
    List_UnitMotionAction.clear();
    // The order matters, since the walk routines pick frames by index: MoveA is 0 and MoveF is 5.
    List_UnitMotionAction.push_back(SpriteAt(DB::SpriteList_UnitMotion_MoveA, UnitID));
    List_UnitMotionAction.push_back(SpriteAt(DB::SpriteList_UnitMotion_MoveB, UnitID));
    List_UnitMotionAction.push_back(SpriteAt(DB::SpriteList_UnitMotion_MoveC, UnitID));
    List_UnitMotionAction.push_back(SpriteAt(DB::SpriteList_UnitMotion_MoveD, UnitID));
    List_UnitMotionAction.push_back(SpriteAt(DB::SpriteList_UnitMotion_MoveE, UnitID));
    List_UnitMotionAction.push_back(SpriteAt(DB::SpriteList_UnitMotion_MoveF, UnitID));
    if (Obj_UnitSprite) Motion_Unit = Obj_UnitSprite->GetComponent<engine::SpriteRenderer>();
    ShaderGUItext = engine::Shader::Find(engine::Shader::kGuiText);
    ShaderSpritesDefault = engine::Shader::Find(engine::Shader::kSpritesDefault);
}

// The walk by kind. After a freeze or stun the bosses keep their own routine running.
void C_Battle_EnemyUnit::StartWalk(bool afterStatus) {
    switch (UnitID) {
        case 12:
        case 13:
        // Six frames of 0.08 seconds and the four frames of 0.12 for kind 25 both make a cycle of
        // 0.48 seconds.
        case 14: StartRoutine("Unit_Action", Unit_Action(6, 0.08f)); break;
        case 25: StartRoutine("Unit_Action03", Unit_Action(4, 0.12f)); break;
        case 23:
            // Starting this again after a status would fade the boss in from nothing and raise
            // traps a second time.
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

void C_Battle_EnemyUnit::StartMovement() {
    // The flags are set by the movement routines themselves. StopWalkAndMovement leaves them
    // alone, so this can restart the same kind of movement; after LeaveField both are 0 and
    // nothing starts.
    if (List_Coroutine[0] == 1)
        StartRoutine("Unit_Move", Unit_Move());
    else if (List_Coroutine[1] == 1)
        StartRoutine("Unit_MoveRush", Unit_MoveRush());
}

void C_Battle_EnemyUnit::StopWalkAndMovement() {
    // Unit_Action02 and Unit_Action04 are left out on purpose of the rule in StartWalk: it would
    // not start them again after a status.
    StopRoutine("Unit_Action");
    StopRoutine("Unit_Action01");
    StopRoutine("Unit_Action03");
    if (List_Coroutine[0] == 1)
        StopRoutine("Unit_Move");
    else if (List_Coroutine[1] == 1)
        StopRoutine("Unit_MoveRush");
}

engine::Routine C_Battle_EnemyUnit::Unit_Action(int frames, float wait) {
    List_ApplyUnitMotionAction = List_UnitMotionAction;
    int index = 0;
    for (;;) {
        // Life is checked only at the first frame, so a loop that is not stopped from outside
        // finishes its cycle before it ends.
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
    // 21 steps of 0.08 seconds, about 1.7 in total, before the collider comes on.
    for (int i = 0; i <= 20; ++i) {
        SetTint(1.0f, 1.0f, 1.0f, static_cast<float>(i) / 20.0f);
        co_await engine::Wait(0.08f);
    }
    SetColliderOn(true);
    std::array<int, 5> candidates{0, 1, 2, 3, 4};
    int count = 5;
    // The limit is rolled again at each test but matters only when n is 3: a 3 ends the loop and a
    // 4 allows one more trap. A missing part still counts towards the number.
    for (int n = 0; n < Random::Range(3, 4);) {
        const int at = Random::Range(0, count - 1);
        const int k = candidates[static_cast<std::size_t>(at)];
        if (engine::GameObject* part = Array_ObjUnitSpecialDummy[static_cast<std::size_t>(k)]) {
            part->SetActive(true);
            if (auto* dummy = part->GetComponent<C_Battle_EnemyUnitDummy>()) dummy->Start_Unit01();
        }
        // Closes the gap so that no part is picked twice: taking index 1 from 0, 1, 2, 3, 4 leaves
        // 0, 2, 3, 4 in play.
        for (int j = at; j + 1 < count; ++j) candidates[static_cast<std::size_t>(j)] = candidates[static_cast<std::size_t>(j + 1)];
        --count;
        ++n;
    }
    // Plays the three frames forwards and back, without a jump from the last to the first.
    static constexpr int kFrames[4] = {0, 1, 2, 1};
    for (int index = 0;; index = (index + 1) % 4) {
        if (index == 0 && !Unit_IsLive) co_return;
        if (Motion_Unit) Motion_Unit->setSprite(SpriteAt(List_ApplyUnitMotionAction, kFrames[index]));
        co_await engine::Wait(0.08f);
    }
}

engine::Routine C_Battle_EnemyUnit::Unit_Action04() {
    List_ApplyUnitMotionAction = List_UnitMotionAction;
    if (Motion_Unit) Motion_Unit->setSprite(SpriteAt(List_ApplyUnitMotionAction, 0));
    // Frame 0 is the body and frames 1 to 4 are its layers. Each layer is still at zero alpha from
    // SetUpLayers when it is switched on, so it does not flash up.
    for (int k = 0; k < 4; ++k) {
        if (Array_SpriteRendererUnitSpecialDummy[k])
            Array_SpriteRendererUnitSpecialDummy[k]->setSprite(SpriteAt(List_ApplyUnitMotionAction, k + 1));
        if (Array_ObjUnitSpecialDummy[k]) Array_ObjUnitSpecialDummy[k]->SetActive(true);
    }
    auto layerAlpha = [this](int k, float a) {
        if (Array_SpriteRendererUnitSpecialDummy[k]) Array_SpriteRendererUnitSpecialDummy[k]->setColor({1.0f, 1.0f, 1.0f, a});
    };
    // 31 steps of 0.0666 seconds, about 2 in total, during which the boss cannot be touched.
    for (int i = 0; i <= 30; ++i) {
        float a = static_cast<float>(i) / 30.0f;
        SetTint(1.0f, 1.0f, 1.0f, a);
        for (int k = 0; k < 4; ++k) layerAlpha(k, a);
        co_await engine::Wait(0.0666f);
    }
    SetColliderOn(true);
    for (;;) {
        if (!Unit_IsLive) co_return;
        // One pulse dims the body and layer 1 from 1.0 to about 0.67 and layer 3 from 0.65 to
        // 0.55. Layers 0 and 2 keep full alpha.
        for (int i = 0; i <= 10; ++i) {
            float a = static_cast<float>(30 - i) / 30.0f;
            SetTint(1.0f, 1.0f, 1.0f, a);
            layerAlpha(1, a);
            layerAlpha(3, static_cast<float>(65 - i) / 100.0f);
            co_await engine::Wait(0.09f);
        }
        for (int j = 0; j <= 10; ++j) {
            // Starts at 20 / 30, where the dimming ended, and climbs back to 1.0 so the next pulse
            // joins without a step.
            float a = static_cast<float>(j + 20) / 30.0f;
            SetTint(1.0f, 1.0f, 1.0f, a);
            layerAlpha(1, a);
            layerAlpha(3, static_cast<float>(j + 55) / 100.0f);
            co_await engine::Wait(0.09f);
        }
    }
}

engine::Routine C_Battle_EnemyUnit::Unit_Move() {
    List_Coroutine = {1, 0, 0, 0, 0};
    int c = 0;
    for (;;) {
        if (Transform_ObjEGUnit && Transform_ObjUnit) {
            engine::Vec3 t = Transform_ObjEGUnit->localPosition();
            engine::Vec3 p = Transform_ObjUnit->localPosition();
            // The direction is worked out again at each step, so the body follows a moving target.
            // Its z part is 0, which keeps the body's depth unchanged.
            engine::Vec3 d = engine::Vec3{t.x - p.x, t.y - p.y, 0.0f}.Normalized();
            UnitPosition = d;
            Transform_ObjUnit->setLocalPosition(p + d * (UnitApply_MoveSpeed * UnitApply_MoveSpeed_Buff));
        }
        co_await engine::Wait(UnitApply_MoveDelay);
        if (++c >= 10) {
            // After each ten steps the stride grows and the pause shrinks by 0.2 percent. This
            // compounds: after 100 steps the stride is about 2 percent longer.
            UnitApply_MoveSpeed *= 1.002f;
            UnitApply_MoveDelay *= 0.998f;
            c = 0;
        }
    }
}

engine::Routine C_Battle_EnemyUnit::Unit_MoveRush() {
    List_Coroutine = {0, 1, 0, 0, 0};
    if (Transform_ObjEGUnit && Transform_ObjUnit) {
        engine::Vec3 t = Transform_ObjEGUnit->localPosition();
        engine::Vec3 p = Transform_ObjUnit->localPosition();
        float ox = Random::Range(MoveRan_Min, MoveRan_Max);
        float oy = Random::Range(MoveRan_Min, MoveRan_Max);
        // The direction is fixed once, before the loop, so a rushing body does not turn and runs
        // on past its target.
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
    // Gives a new minion 0.315 seconds before it can be touched.
    co_await engine::Wait(0.315f);
    SetColliderOn(true);
}

engine::Routine C_Battle_EnemyUnit::Unit_Expand() {
    // Growth is measured from the base scale and not from the current one, so it is linear: the
    // last step, k = 29, reaches 1.58 times the base.
    const float e = UnitBaseScale.x * 0.02f;
    for (int k = 0; k < 30; ++k) {
        // Attack compounds to about 1.35 times its starting value over the 30 steps, while the
        // area gains a flat 60.
        UnitApply_Attack *= 1.01f;
        UnitApply_ExplosionArea += 2.0f;
        if (Transform_ObjUnit)
            Transform_ObjUnit->setLocalScale(
                {UnitBaseScale.x + static_cast<float>(k) * e, UnitBaseScale.y + static_cast<float>(k) * e, 1.0f});
        // No wait follows the last step, so the whole growth takes 29 * 0.25 = 7.25 seconds.
        if (k < 29) co_await engine::Wait(0.25f);
    }
}
