// The life bar and the three ways a 0-HP moment ends: an arise (once, when learned), the run's
// one revival after the death frames, or the final death that ends the battle.
#include "game/unit/C_Battle_AllyUnit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/battle/BattleFlow.h"
#include "game/state/BattleBoard.h"
#include "game/state/ShieldBoard.h"
#include "game/state/V_SoundManager.h"
#include "game/state/Z_Database.h"

#include <cmath>

namespace {

using DB = Z_Database;

void Hide(engine::GameObject* o) {
    if (o) o->SetActive(false);
}

}  // namespace

void C_Battle_AllyUnit::Unit_StatBar() {
    // A maximum of 0 (a down value of 100 or more) reads as an empty bar rather than a division by zero.
    const bool hasMax = UnitApply_HpMax > 0.0f;
    const float r = hasMax ? Unit_Hp / UnitApply_HpMax : 0.0f;
    Unit_RemainHpRatio = r;
    Unit_RemainHpPlusRatio = hasMax ? Unit_HpPlus / UnitApply_HpMax : 0.0f;
    if (Img_UnitHpBar_Front) {
        Img_UnitHpBar_Front->setFillAmount(r);
        Img_UnitHpBar_Front->setColor({1.0f - r, r, 0.0f, 1.0f});
    }
    if (Img_UnitHpBar_Least) Img_UnitHpBar_Least->setColor({1.0f - r, r, 0.0f, Unit_Hp > 0.0f ? 1.0f : 0.0f});
    if (Img_UnitHpPlusBar_Front) Img_UnitHpPlusBar_Front->setFillAmount(Unit_RemainHpPlusRatio);
    ApplyHurtAlpha = 1.0f - r - 0.5f;
    Unit_Death();
    Unit_StatBuff();
    if (ApplyHpPotionCooldown > 0.0f && Unit_Hp <= 0.25f * UnitApply_HpMax && !IsHpPotionCooldowun && Unit_Hp > 0.0f) {
        IsHpPotionCooldowun = true;
        StopRoutine("Play_HpPotion");
        StartRoutine("Play_HpPotion");
    }
    for (std::size_t i = 0; i < List_StateBar.size(); ++i)
        if (List_StateBar[i])
            List_StateBar[i]->transform().setLocalPosition({307.0f - 87.0f * static_cast<float>(i), 490.0f, 0.0f});
}

void C_Battle_AllyUnit::Unit_Death() {
    if (Unit_Hp <= 0.0f && Unit_IsLive) StartRoutine("Play_Unit_Death");
}

engine::Routine C_Battle_AllyUnit::Play_Unit_Death() {
    // A second call during the death sequence finds the unit no longer alive.
    if (!Unit_IsLive || Unit_Hp > 0.0f) co_return;
    Unit_IsLive = false;

    if (DB::AllyUnitVar_AriseRatio >= 1.0f && Unit_IsArise == 0) {
        Unit_IsArise = 1;
        Unit_Hp = std::nearbyint(0.5f * UnitApply_HpMax);
        Unit_StatBar();
        StartRoutine("Play_Arise");
        Unit_AriseDivine();
        co_return;
    }

    // The death frames play at normal speed even in a sped-up battle.
    engine::Time::setTimeScale(1.0f);
    DB::Game_ProgressNum = 1;
    if (BattleFlow* bm = BattleManager()) bm->StartAutoSave();
    if (Motion_Unit) {
        Motion_Unit->setSprite(Motion_DeathA);
        Motion_Unit->setColor({1.0f, 1.0f, 1.0f, 1.0f});
    }
    if (Script_SoundManager) Script_SoundManager->PlaySound("Death", SoundEffect_Death);
    co_await engine::Wait(0.15f);
    // The free revival is spent, so this fall ends the run. Asked for after the snapshot's frame,
    // the result's font sizes open over the rest of the fall.
    if (BattleFlow* bm = BattleManager(); bm && BattleBoard::IsRewardAdShow != 0) bm->ResultFontsAhead();
    if (Motion_Unit) {
        Motion_Unit->setSprite(Motion_DeathB);
        Motion_Unit->setColor({1.0f, 1.0f, 1.0f, 0.7f});
    }
    co_await engine::Wait(0.15f);
    if (Transform_ObjUnit) {
        engine::Vec3 p = Transform_ObjUnit->localPosition();
        Transform_ObjUnit->setLocalPosition({p.x, p.y, 11.0f});
    }
    if (Motion_Unit) {
        Motion_Unit->setSprite(Motion_DeathC);
        Motion_Unit->setColor({1.0f, 1.0f, 1.0f, 0.4f});
    }
    co_await engine::Wait(0.15f);
    if (Motion_Unit) Motion_Unit->setSprite(Sprite_Trans);
    if (BattleBoard::IsRewardAdShow == 0)
        Unit_RevivalON();
    else
        Unit_DeathON();
}

engine::Routine C_Battle_AllyUnit::Play_Arise(bool snapshot) {
    if (Unit_IsLive) co_return;
    Unit_IsLive = true;
    if (Script_SoundManager) Script_SoundManager->PlaySound("Etc", 17);
    if (Img_Fade_White) Img_Fade_White->setColor({1.0f, 1.0f, 1.0f, 0.5f});
    if (Obj_Fade_White) Obj_Fade_White->SetActive(true);
    for (int i = 0; i < 20; ++i) {
        if (Img_Fade_White) Img_Fade_White->setColor({1.0f, 1.0f, 1.0f, static_cast<float>(20 - i) / 40.0f});
        co_await engine::Wait(0.02f);
    }
    Hide(Obj_Fade_White);
    if (!snapshot) co_return;
    DB::Game_ProgressNum = 0;
    if (BattleFlow* bm = BattleManager()) bm->StartAutoSave();
}

void C_Battle_AllyUnit::Unit_RevivalON() {
    BattleBoard::IsRewardAdShow = 1;
    if (Transform_ObjUnit) {
        engine::Vec3 p = Transform_ObjUnit->localPosition();
        Transform_ObjUnit->setLocalPosition({p.x, p.y, 10.0f});
    }
    Unit_Hp = std::nearbyint(UnitApply_HpMax);
    Unit_StatBar();
    BattleBoard::Battle_IsPlay = true;
    StartRoutine("Play_RevivalON");
}

engine::Routine C_Battle_AllyUnit::Play_RevivalON() {
    co_await engine::WaitRealtime(0.1f);
    engine::Time::setTimeScale(1.0f + DB::AllyUnitVar_TimeSpeedRatio / 100.0f);
    StartRoutine("Play_Arise", Play_Arise(false));
    Unit_AriseDivine();
    if (BattleFlow* bm = BattleManager()) bm->Instant_StopExit();
}

void C_Battle_AllyUnit::Unit_DeathON() {
    StopAllRoutines();
    IsDivine = false;
    ShieldBoard::IsShieldActive = false;
    ShieldBoard::ShieldNum = 0;
    SetUnitLook(ShaderSpritesDefault);
    if (Rigidbody_ObjUnit) Rigidbody_ObjUnit->isKinematic = true;
    if (BoxCollider_ObjUnit) BoxCollider_ObjUnit->setEnabled(false);
    if (BoxCollider_ObjItemObtainArea) BoxCollider_ObjItemObtainArea->setEnabled(false);
    Hide(Obj_UnitShadow);
    Hide(Obj_UnitHpBar);
    Hide(Obj_Shield);
    Hide(Obj_ElectricZone);
    for (int k = 1; k <= 10; ++k) Hide(Obj_UnitSpirit[k]);
    Hide(Obj_UnitSatelliteMid);
    Hide(Obj_UnitSatelliteMidBack);
    Hide(Obj_UnitArcaneRayMid);
    Hide(Obj_MagicCircleMid);
    if (BattleFlow* bm = BattleManager()) bm->End_Battle();
}

engine::Routine C_Battle_AllyUnit::Play_HurtGround() {
    // A pulse of 30 steps: k from 40 down to 25, then up from 26 to 39. The strength is read
    // afresh at every step, so the overlay stays invisible above half HP.
    for (;;) {
        for (int step = 0; step < 30; ++step) {
            const int k = step < 16 ? 40 - step : 26 + (step - 16);
            if (Img_HurtGround)
                Img_HurtGround->setColor({1.0f, 1.0f, 1.0f, ApplyHurtAlpha * static_cast<float>(k) * 0.025f});
            co_await engine::Wait(0.1f);
        }
    }
}
