/*
 * Places item drops and books the points of collected cells. Drops come from two sets of reused
 * objects: enemy drops rotate through one list, while drops around the player's unit take the
 * first entries of another. In both cases a roll is turned into a kind by a pure function, and the
 * object is then moved and switched on again. Collecting a cell rolls its value, adds it to the
 * battle's cell total and shows a floating text if one is idle.
 */
#include "game/battle/C_Battle_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/C_Battle_Item.h"
#include "game/battle/C_Battle_TextEffect.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include "game/battle/C_Battle_Manager_Shared.h"

using engine::Clamp;
using engine::kNoLimit;
using engine::Random;
using namespace battle_manager;

namespace {

C_Battle_Item* ItemOf(engine::GameObject* o) { return o ? o->GetComponent<C_Battle_Item>() : nullptr; }

// Switched off and on around the move, so a pickup already touching the spot sees a new contact.
void PlaceDrop(engine::GameObject* o, C_Battle_Item* item, engine::Vec3 at, int kind) {
    o->SetActive(false);
    o->transform().setLocalPosition(at);
    item->SetKind(kind);
    if (item->BoxCollider_ObjItem) item->BoxCollider_ObjItem->setEnabled(true);
    o->SetActive(true);
}

}  // namespace

// Types -2 and -1 are decided by the roll, while the listed positive types pass through unchanged
// and anything else gives 0, meaning no drop. For type -1, a roll of 104 gives kind 2, 109 gives
// 3, 145 gives 5, 149 gives 6 and 150 gives 7.
int C_Battle_Manager::EnemyDropKind(int PCreateType, int roll) {
    switch (PCreateType) {
        case -2: return roll <= 125 ? 6 : 7;
        case -1: return roll <= 104 ? 2 : roll <= 109 ? 3 : roll <= 145 ? 5 : roll <= 149 ? 6 : 7;
        case 1:
        case 2:
        case 3:
        case 5:
        case 6:
        case 7: return PCreateType;
        default: return 0;
    }
}

// The tests run in order, so hpBallCreateRan widens kind 4 at the expense of kind 1. With 20,
// rolls 3 to 19 give kind 4 and 20 to 190 give kind 1; with 3 or less, kind 4 cannot occur.
int C_Battle_Manager::RingDropKind(int d, int hpBallCreateRan) {
    if (d <= 2) return 8;
    if (d < hpBallCreateRan) return 4;
    if (d <= 190) return 1;
    return d <= 199 ? 2 : 3;
}

void C_Battle_Manager::CreateItem_Enemy(int PCreateType, int PCreateNum, float PTransform_EnemyPositionX,
                                        float PTransform_EnemyPositionY) {
    for (int k = 0; k < PCreateNum && !List_Item_Enemy.empty(); ++k) {
        engine::GameObject* o = List_Item_Enemy.front();
        // Moving the used object to the back makes the list a ring: when more drops are asked for
        // than there are objects, the one used longest ago is taken again. This happens before the
        // checks, so an unusable entry cannot block the front.
        std::rotate(List_Item_Enemy.begin(), List_Item_Enemy.begin() + 1, List_Item_Enemy.end());
        const int kind = EnemyDropKind(PCreateType, PCreateType == -1 || PCreateType == -2 ? Random::Range(1, 150) : 0);
        C_Battle_Item* item = ItemOf(o);
        if (!item) continue;
        if (item->BoxCollider_ObjItem)
            item->BoxCollider_ObjItem->size = kind >= 5 && kind <= 7 ? engine::Vec3{0.55f, 0.5f, 2.0f}
                                                                     : engine::Vec3{0.24f, 0.24f, 2.0f};
        if (kind == 0) continue;
        PlaceDrop(o, item, {PTransform_EnemyPositionX, PTransform_EnemyPositionY, 20.0f}, kind);
    }
}

void C_Battle_Manager::CreateItem_Character(int PCreateNum) {
    // Each call starts again at index 0, so items from an earlier call that are still lying there
    // get moved.
    const int n = std::min(PCreateNum, static_cast<int>(List_Item_MagicCircle.size()));
    for (int i = 0; i < n; ++i) {
        const float theta = Random::Value() * 2.0f * 3.14159265f;
        const int kind = RingDropKind(Random::Range(1, 200), C_Battle_AllyUnit::ApplyHpBallCreateRan);
        engine::GameObject* o = List_Item_MagicCircle[static_cast<std::size_t>(i)];
        C_Battle_Item* item = ItemOf(o);
        if (!item) continue;
        const engine::Vec3 p = Transform_UnitAlly ? Transform_UnitAlly->position() : engine::Vec3{};
        const float rx = Random::Range(1.8f, 2.5f);
        const float ry = Random::Range(1.8f, 2.5f);
        // Both radii lie between 1.8 and 2.5, so the drop lands at a distance in that range from
        // the unit, or from the origin if there is no unit.
        PlaceDrop(o, item, {p.x + std::cos(theta) * rx, p.y + std::sin(theta) * ry, 20.0f}, kind);
    }
}

int C_Battle_Manager::ItemCellValue(int ApplyCellID, float pointBonusRatio, int bounsPointRate) {
    // With no bonuses the multiplier is floor(100 * 2.25) * 0.01 = 2.25. A roll of 50 in case 1
    // then gives 112. Cases 2 and 3 round down to tens and hundreds: a roll of 610 gives 1370.
    const float m = std::floor((pointBonusRatio + static_cast<float>(bounsPointRate) + 100.0f) * 2.25f) * 0.01f;
    switch (ApplyCellID) {
        case 1: return static_cast<int>(std::floor(m * static_cast<float>(Random::Range(50, 70))));
        case 2: return static_cast<int>(std::floor(m * static_cast<float>(Random::Range(500, 700)) * 0.1f)) * 10;
        case 3: return static_cast<int>(std::floor(m * static_cast<float>(Random::Range(3000, 4000)) * 0.01f)) * 100;
        default: return 0;
    }
}

void C_Battle_Manager::ItemCellObtain(int ApplyCellID) {
    if (ApplyCellID < 1 || ApplyCellID > 3) return;
    const int v = ItemCellValue(ApplyCellID, Z_Database::AllyUnitVar_PointBonusRatio, BounsPointRate);
    Reward_ItemCellPoint = AddPoints(Reward_ItemCellPoint, v);
    // Booked before the text: with no idle floating text the cell still counts.
    engine::GameObject* text = TakeFromPool(List_TextEffect_Empty);
    if (!text) return;
    text->transform().setLocalPosition({0.0f, 55.0f, 0.0f});
    text->SetActive(true);
    if (auto* effect = text->GetComponent<C_Battle_TextEffect>())
        effect->Start_TextEffect("P +" + std::to_string(v), 21, 0.0f, 1.0f, 1.0f);
}
