/*
 * Runs a repeating strike on two parallel tracks: a countdown routine that ticks once a second,
 * and a visual routine it starts for each cast. The countdown drives the cooldown bar, the enemy
 * HP ratio and the cast count, and leaves a recovery bonus in a field that the visual routine
 * reads later, when it heals the ally. The visual routine stops the enemy spawners at the impact,
 * restarts them after the wipe, and hands the later strike frames and the ground mark to two short
 * routines.
 */
#include "game/battle/C_Battle_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/battle/C_Battle_Manager_Shared.h"
#include "game/battle/C_Battle_Traps.h"
#include "game/state/V_SoundManager.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"

using engine::Clamp;
using namespace battle_manager;

namespace {
using AU = C_Battle_AllyUnit;

// These three helpers skip a null pointer, so a scene reference that is not set costs one visual
// step and the routine carries on.
void SetColour(engine::SpriteRenderer* r, float cr, float cg, float cb, float a) {
    if (r) r->setColor({cr, cg, cb, a});
}

void SetFill(engine::Image* img, float fill) {
    if (img) img->setFillAmount(fill);
}

void SetBoxOn(engine::BoxCollider* box, bool on) {
    if (box) box->setEnabled(on);
}

}  // namespace

void C_Battle_Manager::ArmageddonAttack() { StartRoutine("Play_ArmageddonAttack", Play_ArmageddonAttack()); }

void C_Battle_Manager::ArmageddonAttack_Stop() { StopRoutine("Play_ArmageddonAttack"); }

// A positive value pushes the next cast back and a negative one brings it nearer: with 10 of 40
// left, adding 5 redraws the bar at 15/40. Calls during a cast's three seconds are dropped, since
// the countdown has already been refilled for the next cast.
void C_Battle_Manager::ArmageddonDelay_Apply(float PSpeed) {
    if (IsArmageddonContinue) return;
    Apply_ArmageddonDelayNum += PSpeed;
    SetFill(Img_CooltimeBarF_Armageddon, Apply_ArmageddonDelayNum / Apply_ArmageddonPSpeed);
}

engine::Routine C_Battle_Manager::Play_ArmageddonAttack() {
    // A stop can land in the middle of a cast, so the flag and the counters are cleared before a
    // new countdown begins.
    ArmageddonTimeNum = 0;
    ArmageddonRaptureNum = 0;
    ArmageddonFirstCast = false;
    IsArmageddonContinue = false;
    Apply_ArmageddonPSpeed = Apply_ArmageddonDelayNum = AU::UnitApply_ArmageddonPSpeed;
    co_await engine::Wait(1.0f);
    for (;;) {
        Apply_ArmageddonDelayNum -= 1.0f;
        SetFill(Img_CooltimeBarF_Armageddon, Apply_ArmageddonDelayNum / Apply_ArmageddonPSpeed);
        // After a cast the ratio starts at its maximum, rests for one tick, then takes the
        // per-second change on ticks 2 to 21, twenty times in all. With a maximum of 3 and a
        // change of -0.1 it arrives at 1. The next tick sets it to exactly 1, as do ticks before
        // the first cast. A new cast within that span starts the sequence over.
        if (ArmageddonTimeNum <= 20 && ArmageddonFirstCast) {
            ArmageddonTimeNum += 1;
            if (ArmageddonTimeNum >= 2) Apply_ArmageddonEnemyHpRatio += AU::UnitApply_ArmageddonEnemyHpRatioSec;
        } else {
            Apply_ArmageddonEnemyHpRatio = 1.0f;
        }
        if (Apply_ArmageddonDelayNum > 0.0f) {
            co_await engine::Wait(1.0f);
            continue;
        }
        IsArmageddonContinue = true;
        // The count is read before this cast is added to it. Casts one to three raise it to 3, so
        // the fourth gets the bonus of 100 and then clears the count. Storing the bonus in a field
        // keeps it valid for the heal, whatever happens to the count afterwards.
        if (AU::IsRapture_P) Apply_ArmageddonRatureHpRecovery = ArmageddonRaptureNum >= 3 ? 100.0f : 0.0f;
        ArmageddonFirstCast = true;
        StartRoutine("Play_ArmageddonEffect", Play_ArmageddonEffect());
        // The gap between casts is longer than this value: with 30, the two waits below take 4
        // seconds, the next tick leaves 29, and 29 more seconds pass before zero, about 33 in
        // total.
        Apply_ArmageddonPSpeed = Apply_ArmageddonDelayNum = AU::UnitApply_ArmageddonPSpeed;
        ArmageddonTimeNum = 0;
        Apply_ArmageddonEnemyHpRatio = AU::UnitApply_ArmageddonEnemyHpRatioMax;
        co_await engine::Wait(3.0f);
        IsArmageddonContinue = false;
        SetFill(Img_CooltimeBarF_Armageddon, 1.0f);
        if (AU::IsRapture_P) {
            if (ArmageddonRaptureNum > 2) {
                ArmageddonRaptureNum = 0;
                SetAlpha(Img_CooltimeBarB_Armageddon, 125.0f / 255.0f, 65.0f / 255.0f, 65.0f / 255.0f, 1.0f);
            } else if (++ArmageddonRaptureNum == 3) {
                SetAlpha(Img_CooltimeBarB_Armageddon, 100.0f / 255.0f, 125.0f / 255.0f, 50.0f / 255.0f, 1.0f);
            }
        }
        co_await engine::Wait(1.0f);
    }
}

engine::Routine C_Battle_Manager::Play_ArmageddonEffect() {
    using DB = Z_Database;
    SetAlpha(Img_ArmageddonGround_Front, 1.0f, 1.0f, 1.0f, 0.0f);
    SetColour(SpriteRenderer_ArmageddonGround_Back, 1.0f, 1.0f, 0.9f, 0.0f);
    SetActive(Obj_ArmageddonGround_Back, true);
    SetActive(Obj_ArmageddonGround_Front, true);
    for (int i = 0; i <= 79; ++i) {
        SetColour(SpriteRenderer_ArmageddonGround_Back, 1.0f, 1.0f, 0.6f, static_cast<float>(i) / 380.0f);
        if (Script_SoundManager) {
            if (i == 61) Script_SoundManager->PlaySound("Etc", 10);
            if (i == 72) Script_SoundManager->PlaySound("Etc", 9);
        }
        co_await engine::Wait(0.02f);
    }
    SetActive(Obj_ArmageddonGround_Back, true);
    // The position is taken once, so the strike and its ground mark stay where the ally stood at
    // this moment even if the ally moves on.
    const engine::Vec3 at = Transform_UnitAlly ? Transform_UnitAlly->localPosition() : engine::Vec3{};
    if (Obj_Armageddon) Obj_Armageddon->transform().setLocalPosition({at.x, at.y, 1.0f});
    if (Obj_ArmageddonLand) Obj_ArmageddonLand->transform().setLocalPosition({at.x, at.y, 51.0f});
    SetActive(Obj_Armageddon, true);
    for (int frame = 1; frame <= 9; ++frame) {
        if (SpriteRenderer_Armageddon) SpriteRenderer_Armageddon->setSprite(battle_traps::SpriteAt(DB::SpriteList_Armageddon, frame));
        co_await engine::Wait(0.02f);
    }
    // Frames 10 to 17 play in their own routine so that the flash and the wipe below can run at
    // the same time.
    StartRoutine("Play_Armageddon", Play_Armageddon());
    // Both boxes stay off until the ground mark is down, roughly one second by the waits in
    // between.
    SetBoxOn(BoxCollider_ObjUnit, false);
    SetBoxOn(BoxCollider_ObjShield, false);
    co_await engine::Wait(0.1f);
    for (int i = 0; i <= 8; ++i) {
        const float fi = static_cast<float>(i);
        SetAlpha(Img_ArmageddonGround_Front, 1.0f, 1.0f, 0.4f + 0.08f * fi, 0.125f * fi);
        co_await engine::Wait(0.02f);
    }
    // The front image has just reached full alpha (0.125 * 8 = 1), so the ground objects are
    // swapped while it is opaque. The spawners stop first, so that nothing new appears during the
    // wipe.
    StopRoutine("Create_UnitEnemy");
    StopRoutine("Create_UnitEnemySpecial");
    if (EnemyVoidON == 1) StopRoutine("Create_UnitEnemyVoid");
    SetActive(Obj_ArmageddonGround_Destroy, true);
    SetActive(Obj_ArmageddonGround_Back, false);
    co_await engine::Wait(0.5f);
    // The end screens keep the clearing ground on until the scene changes.
    if (!Battle_IsEndFade) SetActive(Obj_ArmageddonGround_Destroy, false);
    // The previous cast faded this renderer to alpha 0, so its colour has to be restored before it
    // is shown again.
    if (SpriteRenderer_ArmageddonLand) {
        SpriteRenderer_ArmageddonLand->setSprite(DB::Sprite_ArmageddonLandA);
        SpriteRenderer_ArmageddonLand->setColor({1.0f, 1.0f, 1.0f, 1.0f});
    }
    SetActive(Obj_ArmageddonLand, true);
    StartRoutine("Play_ArmageddonLand", Play_ArmageddonLand());
    co_await engine::Wait(0.2f);
    SetBoxOn(BoxCollider_ObjUnit, true);
    SetBoxOn(BoxCollider_ObjShield, true);
    // The two ratios are percentages of maximum HP. With a maximum of 500 and a ratio of 10 the
    // heal is 50; the bonus of 100 makes it 550, and the clamp stops at 500.
    AU::Unit_Hp = Clamp(AU::Unit_Hp + AU::UnitApply_HpMax *
                                          (DB::AllyUnitVar_ArmageddonHpRatioNum + Apply_ArmageddonRatureHpRecovery) * 0.01f,
                        0.0f, AU::UnitApply_HpMax);
    if (Script_AllyUnit) Script_AllyUnit->Unit_StatBar();
    for (int i = 0; i <= 20; ++i) {
        SetAlpha(Img_ArmageddonGround_Front, 1.0f, 1.0f, 1.0f, static_cast<float>(20 - i) / 20.0f);
        co_await engine::Wait(0.02f);
    }
    SetAlpha(Img_ArmageddonGround_Front, 1.0f, 1.0f, 1.0f, 0.0f);
    SetActive(Obj_ArmageddonGround_Front, false);
    // The spawners stay off for this extra delay after the front image is gone, which gives the
    // player a pause without new enemies.
    co_await engine::Wait(AU::UnitApply_ArmageddonDelay);
    // A wipe that began before the run ended must not bring the spawners back under the result.
    if (!Battle_IsPlay) co_return;
    StartRoutine("Create_UnitEnemy", Create_UnitEnemy());
    StartRoutine("Create_UnitEnemySpecial", Create_UnitEnemySpecial());
    if (EnemyVoidON == 1) StartRoutine("Create_UnitEnemyVoid", Create_UnitEnemyVoid());
}

engine::Routine C_Battle_Manager::Play_Armageddon() {
    using DB = Z_Database;
    for (int frame = 10; frame <= 17; ++frame) {
        if (SpriteRenderer_Armageddon) SpriteRenderer_Armageddon->setSprite(battle_traps::SpriteAt(DB::SpriteList_Armageddon, frame));
        co_await engine::Wait(0.02f);
    }
    co_await engine::Wait(0.3f);
    if (SpriteRenderer_Armageddon) SpriteRenderer_Armageddon->setSprite(DB::Sprite_Trans);
    SetActive(Obj_Armageddon, false);
}

engine::Routine C_Battle_Manager::Play_ArmageddonLand() {
    SetColour(SpriteRenderer_ArmageddonLand, 1.0f, 1.0f, 1.0f, 0.75f);
    co_await engine::Wait(2.0f);
    for (int i = 0; i <= 60; ++i) {
        // Starts at 60/80 = 0.75, the alpha held above, so the fade begins without a jump and ends
        // at exactly 0.
        SetColour(SpriteRenderer_ArmageddonLand, 1.0f, 1.0f, 1.0f, static_cast<float>(60 - i) / 80.0f);
        co_await engine::Wait(0.03f);
    }
    SetActive(Obj_ArmageddonLand, false);
}
