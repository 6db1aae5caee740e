/*
 * Rolls, shows and hands out the pickups lying on the battle field. CreateItem turns a random draw
 * into a kind and SetKind stores it as the object's name; OnContactEnter reads that name back and
 * gives the matching reward. DestroyItem deletes nothing: it parks the object out of reach with
 * its collider off, and a later CreateItem brings it back. Health is written straight to the
 * shared unit statics, while mana, cells, artifact choices and the like are passed on through
 * BattleCalls.
 */
#include "game/battle/C_Battle_Item.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/BattleCalls.h"
#include "game/state/AllyUnitBoard.h"
#include "game/state/BattleBoard.h"
#include "game/state/V_SoundManager.h"
#include "game/state/Z_Database.h"

#include <cmath>
#include <string>

using engine::Clamp;
using engine::kNoLimit;
using engine::Random;
using DB = Z_Database;
using Ally = AllyUnitBoard;

namespace {

// Only an object whose name reads as this number can pick an item up.
constexpr int kPickupName = 1001;

}  // namespace

C_Battle_Item::C_Battle_Item() {
    DefineRoutine("Play_Item_BoxON", [this] { return Play_Item_BoxON(); });
}

void C_Battle_Item::HideParts() {
    if (Obj_ItemBox) Obj_ItemBox->SetActive(false);
    if (Obj_CanvasItemText) Obj_CanvasItemText->SetActive(false);
}

void C_Battle_Item::SetBox(float x, float y, float z) {
    if (BoxCollider_ObjItem) BoxCollider_ObjItem->size = {x, y, z};
}

void C_Battle_Item::SetKind(int kind) {
    // Pickup goes by this name and not by ApplyItemType, so renaming the object changes its
    // reward. A kind outside the sprite list keeps its name but shows no picture.
    gameObject()->setName(std::to_string(kind));
    if (SpriteRenderer_ObjItem)
        SpriteRenderer_ObjItem->setSprite(kind >= 0 && static_cast<std::size_t>(kind) < DB::SpriteList_Item.size()
                                              ? DB::SpriteList_Item[static_cast<std::size_t>(kind)]
                                              : nullptr);
}

// The tests run from low to high, so each one needs only its upper bound. With artifactDropRan at
// 13, rolls 10 to 12 give a box and 13 to 217 give kind 1; a higher bound therefore makes boxes
// more common at the expense of kind 1.
int C_Battle_Item::TerrainKind(int r, int sub, int artifactDropRan) {
    if (r == 1) return sub == 1 ? 11 : sub <= 30 ? 10 : 9;
    if (r <= 3) return 8;
    if (r <= 9) return 4;
    if (r < artifactDropRan) return sub <= 100 ? 5 : sub <= 109 ? 6 : 7;
    if (r <= 217) return 1;
    if (r <= 231) return 2;
    return 3;
}

void C_Battle_Item::CreateItem() {
    IsItemActiveON = false;
    HideParts();
    ApplyItemType = 0;
    ApplyItemRan = Random::Range(1, 254);
    const int r = ApplyItemRan;
    // A roll this high leaves the slot empty: the item is parked with ApplyItemType 0 and
    // IsItemActiveON false.
    if (r >= 236) {
        DestroyItem();
        return;
    }
    // The small box is set on every roll because the object is reused and may still have the
    // larger one of an artifact box.
    SetBox(0.24f, 0.24f, 2.0f);
    int sub = 0;
    if (r == 1) {
        sub = Random::Range(1, 1000);
    } else if (r >= 10 && r < BattleBoard::ArtifactDropRan) {
        // The condition above must use the same bound as TerrainKind. If they differed, a box
        // could be graded with sub still 0 and would come out as kind 5.
        sub = ApplyArtifactRan = Random::Range(1, 110);
        SetBox(0.55f, 0.5f, 2.0f);
    }
    const int kind = TerrainKind(r, sub, BattleBoard::ArtifactDropRan);
    IsItemActiveON = true;
    ApplyItemType = kind;
    SetKind(kind);
    const float x = Random::Range(-10.0f, 10.0f);
    const float y = Random::Range(-10.0f, 10.0f);
    if (Transform_ObjItem) Transform_ObjItem->setLocalPosition({x, y, 0.0f});
    if (BoxCollider_ObjItem) BoxCollider_ObjItem->setEnabled(true);
}

void C_Battle_Item::DestroyItem() {
    if (Transform_ObjItem) Transform_ObjItem->setLocalPosition({0.0f, 0.0f, 999.0f});
    if (BoxCollider_ObjItem) BoxCollider_ObjItem->setEnabled(false);
    HideParts();
}

void C_Battle_Item::Start_Item_BoxON() {
    // The item cannot be touched until the routine has waited its 0.8 seconds and switched the
    // collider on again.
    if (BoxCollider_ObjItem) BoxCollider_ObjItem->setEnabled(false);
    StartRoutine("Play_Item_BoxON");
}

engine::Routine C_Battle_Item::Play_Item_BoxON() {
    co_await engine::Wait(0.8f);
    if (BoxCollider_ObjItem) BoxCollider_ObjItem->setEnabled(true);
}

void C_Battle_Item::PlayEtc(int clip) {
    if (Script_SoundManager) Script_SoundManager->PlaySound("Etc", clip);
}

bool C_Battle_Item::ArtifactChoiceShown() const { return Obj_CanvasArtifact && Obj_CanvasArtifact->activeInHierarchy(); }

void C_Battle_Item::OnContactEnter(engine::Collider& other) {
    const engine::GameObject& self = *gameObject();
    // Set on every contact, whoever touches; a name that is no number gives 0, which earns
    // nothing.
    ObtainItemType = self.nameIsInt() ? self.nameInt() : 0;
    const engine::GameObject* toucher = other.gameObject();
    if (!toucher || !toucher->nameIsInt() || toucher->nameInt() != kPickupName) return;

    const int kind = ObtainItemType;
    if (kind >= 9 && kind <= 11) {
        PlayEtc(18);
        // Kinds 9, 10 and 11 become cell sizes 1, 2 and 3.
        BattleCalls::ItemCellObtain(Script_BattleManager, kind - 8);
        DestroyItem();
        return;
    }
    if (kind < 1 || kind > 8) return;
    if (kind == 4) {
        PlayEtc(5);
        Obtain_HpBall();
        DestroyItem();
    } else if (kind >= 5 && kind <= 7) {
        // The box waits on the field while a choice is open.
        if (ArtifactChoiceShown()) return;
        PlayEtc(11);
        DB::ArtifactType = kind;
        BattleCalls::Create_Artifact(Script_ArtifactManager);
        DestroyItem();
    } else if (kind == 8) {
        PlayEtc(12);
        BattleCalls::Unit_ItemDivine(Script_AllyUnit);
        DestroyItem();
    } else {
        // Mana balls wait for the choice to close as well. Only Enter contacts are requested, so
        // an item left lying here needs a fresh contact before it can be taken.
        if (ArtifactChoiceShown()) return;
        PlayEtc(6);
        Obtain_ManaBall(kind);
        DestroyItem();
    }
}

void C_Battle_Item::Obtain_HpBall() {
    const float hpMax = Ally::UnitApply_HpMax;
    // Without bonuses this is 100 * 15 * 0.0001 = 0.15, so a unit with 1000 maximum health gains
    // 150.
    const float ratio =
        Clamp((DB::AllyUnitVar_HpRecoveryRatioU + 100.0f - DB::AllyUnitVar_HpRecoveryRatioD) * 15.0f * 0.01f * 0.01f, 0.0f,
              kNoLimit);
    ItemGainA = engine::RoundToInt(hpMax * ratio);
    const float gainA = static_cast<float>(ItemGainA);
    // The excess has to be worked out before Unit_Hp changes below. At 950 of 1000 with a gain of
    // 150, 100 is left over; an excess ratio of 0.5 turns it into 50 points of Unit_HpPlus, which
    // is itself capped at the maximum.
    ItemGainB = static_cast<int>(
        std::floor(Clamp((Ally::Unit_Hp + gainA - hpMax) * Ally::ApplyHpballExcessRatio, 0.0f, kNoLimit)));
    Ally::Unit_HpPlus = Clamp(Ally::Unit_HpPlus + static_cast<float>(ItemGainB), 0.0f, hpMax);
    Ally::Unit_Hp = Clamp(Ally::Unit_Hp + gainA, 0.0f, hpMax);
    if (!Script_AllyUnit) return;
    BattleCalls::Unit_StatBar(Script_AllyUnit);
    if (DB::AllyUnitVar_HpballUpHpMaxON > 0.0f && Ally::ApplyHpballUpHpMaxNum < 80) {
        // The counter stops these increases after 80. Each is worth 5 before the reduction: with
        // AllyUnitVar_HpMaxRatioD at 20 it is 4.
        Ally::ApplyHpballUpHpMaxNum += 1;
        BattleCalls::Unit_HpMaxUp(Script_AllyUnit, 2,
                                  Clamp((100.0f - DB::AllyUnitVar_HpMaxRatioD) * 0.01f, 0.0f, kNoLimit) * 5.0f);
    }
    if (Ally::ApplyHpBallDivineTime > 0.0f) BattleCalls::Unit_HpBallDivine(Script_AllyUnit);
    if (DB::AllyUnitVar_HpBallBombValue > 0.0f)
        BattleCalls::Bullet_Create(Script_AllyUnit, Transform_UnitAlly, 70, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f);
}

void C_Battle_Item::Obtain_ManaBall(int kind) {
    // Mana balls lose 0.65 percent of their worth per level: the factor is 0.87 at level 20 and
    // 0.35 at level 100, and never drops below 0.01.
    const float f = Clamp((100.0f - 0.65f * static_cast<float>(DB::AllyUnitGlobal_Level)) * 0.01f, 0.01f, 1.0f);
    const float c = DB::AllyUnitGlobal_ManaCost;
    const float blastFrom = kind == 3 ? 1.0f : 2.0f;
    if (kind == 1) {
        ManaGainNum = (15.0f + c * 0.008f) * f;
    } else if (kind == 2) {
        ManaGainNum = f * (c * 0.03f + 38.0f);
    } else {
        ManaGainNum = f * (c * 0.2f + 120.0f);
    }
    if (kind != 1 && DB::AllyUnitVar_MpBallDestroyFieldValue >= blastFrom)
        BattleCalls::Bullet_Create(Script_AllyUnit, Transform_UnitAlly, 53, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 54.0f);
    // The first two bonuses add up, the rest multiply: 20 and 10 up, 10 down and a ball bonus of
    // 50 give 1.3 * 0.9 * 1.5 = 1.755.
    ManaGainNum *= (1.0f + (DB::AllyUnitVar_ManaObtainRatioU + Ally::SpecialValue_GhostManaRatioNum) * 0.01f) *
                   (1.0f - DB::AllyUnitVar_ManaObtainRatioD * 0.01f) * (1.0f + DB::AllyUnitVar_ManaBallObtainRatio * 0.01f);
    BattleCalls::ManaGain(Script_AbilityManager, ManaGainNum);
    const float hpMax = Ally::UnitApply_HpMax;
    // The setting counts in hundredths of a percent: 50 restores 5 of 1000 health. Unlike the
    // health ball, nothing spills into Unit_HpPlus.
    ItemGainB = engine::RoundToInt(hpMax * DB::AllyUnitVar_ManaBallHpNum * 0.0001f);
    Ally::Unit_Hp = Clamp(Ally::Unit_Hp + static_cast<float>(ItemGainB), 0.0f, hpMax);
    BattleCalls::Unit_StatBar(Script_AllyUnit);
    if (Ally::UnitApply_ArmageddonManaBallPSpeedNum != 0.0f)
        BattleCalls::ArmageddonDelay_Apply(Script_BattleManager, Ally::UnitApply_ArmageddonManaBallPSpeedNum);
}
