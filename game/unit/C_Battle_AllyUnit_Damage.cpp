// Damage intake, the contact handler and the invulnerability windows. Every hurt reaches the
// unit through Unit_Damage; all invulnerability shares one clock, DivineTime, run down by
// Play_Unit_Divine.
#include "game/unit/C_Battle_AllyUnit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/battle/C_Battle_EnemyUnit.h"
#include "game/battle/C_Battle_EnemyUnitDummy.h"
#include "game/battle/C_Battle_EnemyUnitVoid.h"
#include "game/battle/C_Battle_TextEffect.h"
#include "game/battle/C_LandChange.h"
#include "game/state/BattleBoard.h"
#include "game/state/ShieldBoard.h"
#include "game/state/V_SoundManager.h"
#include "game/state/Z_Database.h"
#include "game/unit/UnitSkillObjects.h"

#include <cmath>
#include <string>

namespace {

using DB = Z_Database;
using engine::Clamp;
using engine::kNoLimit;

// The evade text: row 22 of the name table's battle-information column.
const std::string& EvadeText() { return TableRowAt(DB::Dictionary_Name, 22).Text("전투 정보"); }

}  // namespace

// The gates run in a fixed order: alive and vulnerable, then the evasion roll, then the window a
// hit can open. Only a hurt that passes all of them raises the evasion chance, costs HP and starts
// the follow-up effects.
void C_Battle_AllyUnit::Unit_Damage(float EUnitApply_Damage, float /*EUnitApply_SpecialVar*/, int EIsDamageType) {
    float damage = EUnitApply_Damage;
    if (EIsDamageType == 2) damage *= ApplyTrapDamageRatio;
    // Written as not greater than zero, so a NaN is turned away too, and a trap ratio of 0 ends a
    // type 2 hurt here.
    if (!Unit_IsLive || IsDivine || !(damage > 0.0f) || ShieldBoard::IsShieldActive) return;

    if (engine::Random::Range(0, 100) < UnitApply_EvasionChance) {
        // An evade ends the climb: the bonus gathered from earlier hits is dropped and the chance
        // falls back to its starting value.
        ApplyDamageEvasionChanceUp = 0;
        UnitApply_EvasionChance = BUnitApply_EvasionChance;
        // With no idle floating text the evade still counts; it only shows nothing.
        if (engine::GameObject* text = BattleBoard::TakeFromPool(BattleBoard::List_TextEffect_Empty)) {
            text->transform().setLocalPosition({0.0f, 55.0f, 0.0f});
            text->SetActive(true);
            if (auto* effect = text->GetComponent<C_Battle_TextEffect>())
                effect->Start_TextEffect(EvadeText(), 21, 0.9f, 0.9f, 0.9f);
        }
        return;
    }

    // The hit that opens this window is itself swallowed, since the return comes before any HP is
    // taken. The flag stays set until Unit_DamageDivineCooldown clears it, and the cooldown is
    // counted from this hit, not from the end of the window.
    if (ApplyDamageDivineTime > 0.0f && !IsDamageDivineON) {
        IsDamageDivineON = true;
        Unit_DamageDivine();
        StartRoutine("Unit_DamageDivineCooldown");
        return;
    }

    // Not clamped here: the chance may pass 85 until the next evade.
    ApplyDamageEvasionChanceUp += static_cast<int>(std::floor(DB::AllyUnitVar_DamageEvasionChanceRatio));
    // Each landed hit makes the next evade likelier: with a start of 10 and a ratio of 3.7,
    // floored to 3, the chance goes 13, 16, 19.
    UnitApply_EvasionChance = BUnitApply_EvasionChance + ApplyDamageEvasionChanceUp;
    StartRoutine("Unit_HitEffect");
    StartRoutine("Unit_HitEffectGround");

    // The enemy's defence break weakens only a reduction of the damage, never an increase.
    const float h = UnitApply_HitDamageRatio;
    const float c = ApplySecSumHitDamageRatio_Cal;
    // For damage 100, h 0.6 and a break ratio of 0.5, the reduction of 0.4 shrinks to 0.2 and 80
    // gets through instead of 60. With h 1.5 the result is 150 whatever the break ratio is.
    const float amount = h > 1.0f ? damage * h * c : damage * (1.0f - (1.0f - h) * DB::EnemyUnitVar_DefenseBreakRatio) * c;
    // The minimum of 9 comes before the one-hit cap, so a cap of 8 still lowers a 9 to 8.
    const float A = std::nearbyint(Clamp(amount, 9.0f, kNoLimit));
    // The gathered factor is spent by this one hit. Evaded and swallowed hurts return earlier and
    // leave it in place for the next.
    ApplySecSumHitDamageRatio_Cal = 1.0f;
    ApplySecSumHitDamageRatio_Count = 0.0f;
    const float B = std::nearbyint(Clamp(A, 7.0f, ApplyOneHitDamageRatio));
    // Extra HP absorbs first; the rest comes off the life bar.
    const float L = std::nearbyint(Clamp(B - Unit_HpPlus, 0.0f, ApplyOneHitDamageRatio));
    // L had to be taken before this line empties the extra HP. For B 30 and 12 extra HP, L is 18,
    // the extra goes to 0 and the life bar loses 18.
    Unit_HpPlus = Clamp(Unit_HpPlus - B, 0.0f, kNoLimit);
    Unit_Hp = Clamp(Unit_Hp - L, 0.0f, kNoLimit);
    // This call also starts the death routine at 0 HP and refreshes the damage bonuses that depend
    // on the HP ratio.
    Unit_StatBar();

    // Unlike the window above, this one opens after the damage has been taken, so it shields the
    // unit only from later hurts.
    if (EIsDamageType == 1 && ApplyBombDivineTime > 0.0f && !IsBombDivineCoolTime) {
        IsBombDivineCoolTime = true;
        Unit_BombDivine();
    }
    // A killing hit does not start the phantom, and the flag keeps further hits from restarting it
    // while it is set.
    if (DB::AllyUnitVar_PhantomCooldown > 0.0f && !ApplyPhantomON && Unit_Hp > 0.0f) {
        ApplyPhantomON = true;
        StopRoutine("Play_Phantom");
        StartRoutine("Play_Phantom");
    }
}

// Contacts are sorted by the integer in the object's name. A name that is no integer counts as 0
// and matches no branch.
void C_Battle_AllyUnit::OnContactStay(engine::Collider& other) {
    engine::GameObject* touched = other.gameObject();
    const int id = touched->nameIsInt() ? touched->nameInt() : 0;
    if (id >= 10000) {
        // The roster's typed pointer; a body outside the roster is looked up on its object.
        C_Battle_EnemyUnit* enemy = BattleBoard::EnemyOfName(*touched);
        if (!enemy) enemy = touched->GetComponent<C_Battle_EnemyUnit>();
        if (!enemy) return;
        if (enemy->HasSpecialEffect(1)) {
            // A bomber blows up once, and not into an invulnerable or shielded unit.
            if (enemy->IsAttackON && !IsDivine && !ShieldBoard::IsShieldActive) {
                // Cleared before the attack, so a contact reported again finds the charge already
                // spent.
                enemy->IsAttackON = false;
                enemy->Unit_Attack();
            }
        } else {
            // The enemy's own attack delay spaces the hits.
            enemy->Unit_Attack();
        }
    } else if (id >= 9000 && id <= 9999) {
        if (ApplyTrapDamageRatio > 0.0f)
            if (auto* zone = touched->GetComponent<C_Battle_EnemyUnitVoid>()) zone->Unit_Attack();
    } else if (id == 7001) {
        // Traps 7001 and 8001 are ignored while IsGhostProgress is set; the 9000 range above is
        // not.
        if (ApplyTrapDamageRatio > 0.0f && !IsGhostProgress)
            if (auto* trap = touched->GetComponent<C_Battle_EnemyUnitDummy>()) trap->Unit_Attack();
    } else if (id == 8001) {
        if (ApplyTrapDamageRatio > 0.0f && !IsGhostProgress)
            if (auto* trap = touched->GetComponent<C_Battle_EnemyUnitIncubation>()) trap->Unit_Attack();
    } else if (id == 8000) {
        if (auto* land = touched->GetComponent<C_LandChange>()) land->LandChange();
    }
    // Field items (1 to 11) answer the pickup collider themselves.
}

// Grants add to the time left, up to 11 seconds. With 3 left, a grant of 5 at factor 1.2 gives 9,
// and a second one stops at 11 instead of 15. The routine is restarted so that its bar measures
// the new total.
void C_Battle_AllyUnit::AddDivineTime(float T, float F) {
    DivineTime = Clamp(DivineTime + T * F, 0.0f, 11.0f);
    // The hit flash must not put the normal look back while the glow is on.
    StopRoutine("Unit_HitEffect");
    StopRoutine("Play_Unit_Divine");
    StartRoutine("Play_Unit_Divine");
}

namespace {
float DivineFactor() { return 1.0f + DB::AllyUnitVar_DivineTimeRatio / 100.0f; }
}  // namespace

void C_Battle_AllyUnit::Unit_DamageDivine() { AddDivineTime(ApplyDamageDivineTime, DivineFactor()); }

// The 8 second lockout runs alongside the window, not after it.
void C_Battle_AllyUnit::Unit_BombDivine() {
    AddDivineTime(ApplyBombDivineTime, DivineFactor());
    StartRoutine("Play_Unit_BombDivine_CoolTime");
}

void C_Battle_AllyUnit::Unit_AbilityDivine() { AddDivineTime(1.0f, DivineFactor()); }
void C_Battle_AllyUnit::Unit_ShieldDivine() { AddDivineTime(UnitApply_ShieldDTime, DivineFactor()); }
void C_Battle_AllyUnit::Unit_ShieldChargeDivine() { AddDivineTime(UnitApply_ShieldChargeDTime, DivineFactor()); }
void C_Battle_AllyUnit::Unit_AriseDivine() { AddDivineTime(5.0f, DivineFactor()); }
void C_Battle_AllyUnit::Unit_HpBallDivine() { AddDivineTime(ApplyHpBallDivineTime, DivineFactor()); }

void C_Battle_AllyUnit::Unit_ItemDivine() {
    if (DB::AllyUnitVar_ShieldDivineItemChargeValue > 0.0f && ShieldFirstON >= 1 &&
        ShieldBoard::ShieldNum < ShieldBoard::ShieldMaxNum) {
        if (Obj_Shield) {
            Obj_Shield->SetActive(true);
            // Start_Shield must get ShieldFirstON before it is set back to 1 below.
            if (auto* shield = Obj_Shield->GetComponent<ShieldCalls>())
                shield->Start_Shield(ShieldFirstON, UnitApply_ShieldMaxNum);
        }
        ShieldDelay = UnitApply_ShieldPSpeed;
        ShieldFirstON = 1;
        ApplyShieldHpRegenPlus = ApplyShieldHpRegenNum;
        if (UnitApply_ShieldAttackNum > 0.0f) Unit_StatBuff();
        if (UnitApply_ShieldChargeDTime > 0.0f) Unit_ShieldChargeDivine();
    }
    // The two ratios are summed, not multiplied: 20 and 30 give a factor of 1.5, so 7.5 seconds. A
    // shield charge window granted above adds to the same clock.
    AddDivineTime(5.0f, 1.0f + (DB::AllyUnitVar_DivineTimeRatio + DB::AllyUnitVar_DivineItemTimeRatio) / 100.0f);
}

void C_Battle_AllyUnit::SetUnitLook(const engine::Shader* shader) {
    if (!Motion_Unit) return;
    Motion_Unit->setShader(shader);
    Motion_Unit->setColor({1.0f, 1.0f, 1.0f, ApplyUnitSpriteAlpha});
}

engine::Routine C_Battle_AllyUnit::Play_Unit_Divine() {
    // Set before Unit_StatBuff, which reads it to add the invulnerability damage bonus; the end of
    // the routine clears it before the second call for the same reason.
    IsDivine = true;
    SetUnitLook(ShaderGUItext);
    Unit_StatBuff();
    co_await engine::Wait(0.025f);
    SetUnitLook(ShaderGUItext);
    co_await engine::Wait(0.025f);
    SetUnitLook(ShaderGUItext);
    const float M = DivineTime;
    if (Img_CooltimeBarF_Divine) Img_CooltimeBarF_Divine->setFillAmount(0.0f);
    if (Obj_CooltimeBar_Divine) Obj_CooltimeBar_Divine->SetActive(true);
    while (DivineTime > 0.0f) {
        DivineTime -= 0.1f;
        // The bar fills as the clock runs down: with M 2.0 and 0.5 left it stands at 0.75.
        if (Img_CooltimeBarF_Divine && M > 0.0f) Img_CooltimeBarF_Divine->setFillAmount((M - DivineTime) / M);
        co_await engine::Wait(0.1f);
    }
    IsDivine = false;
    if (Obj_CooltimeBar_Divine) Obj_CooltimeBar_Divine->SetActive(false);
    SetUnitLook(ShaderSpritesDefault);
    Unit_StatBuff();
}

engine::Routine C_Battle_AllyUnit::Unit_HitEffect() {
    if (Script_SoundManager) Script_SoundManager->PlaySound("Blood", engine::Random::Range(1, 4));
    SetUnitLook(ShaderGUItext);
    co_await engine::Wait(0.08f);
    SetUnitLook(ShaderSpritesDefault);
}

engine::Routine C_Battle_AllyUnit::Unit_HitEffectGround() {
    // Negative alphas draw as fully transparent; the image keeps the last colour.
    static constexpr float kAlphas[12] = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.2f, 0.1f, 0.0f, -0.1f, -0.2f, -0.3f};
    for (float a : kAlphas) {
        if (Img_HitEffectGround) Img_HitEffectGround->setColor({1.0f, 1.0f, 1.0f, a});
        co_await engine::Wait(0.02f);
    }
}

engine::Routine C_Battle_AllyUnit::Run_ShieldChargeDivine() {
    Unit_ShieldChargeDivine();
    co_return;
}

engine::Routine C_Battle_AllyUnit::Unit_DamageDivineCooldown() {
    co_await engine::Wait(ApplyDamageDivineCooldown);
    IsDamageDivineON = false;
}

engine::Routine C_Battle_AllyUnit::Play_Unit_BombDivine_CoolTime() {
    co_await engine::Wait(8.0f);
    IsBombDivineCoolTime = false;
}
