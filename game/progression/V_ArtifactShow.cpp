/*
 * Fills ten cards from the run's equipment slots, opens the panel that holds them and lets a slot
 * be looked at or emptied. Both opening buttons end in Show_ArtifactInformation, which refreshes
 * the cards before the panel appears. The slots live in Z_Database and the tapped slot in
 * V_Artifact_Manager on the main camera, so a discard acts on the slot recorded there. A discard
 * changes the slot list and a cooldown entry; the stats follow when the panel is closed during
 * play.
 */
#include "game/progression/V_ArtifactShow.h"

#include "engine/core/GameObject.h"
#include "game/state/BattleBoard.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/progression/V_Artifact_Manager.h"
#include "game/progression/X_Select_Artifact.h"
#include "game/state/PressFeedback.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"

#include <cstdlib>
#include <string>

namespace {

using DB = Z_Database;
using VA = V_Artifact_Manager;

// Worth three draws: Create_Artifact takes 10000 off an entry per draw of the same form, so an
// entry of 2 raised to 30002 sits out three of them.
constexpr int kCooldownDraws = 30000;

}  // namespace

void V_ArtifactShow::Press(engine::GameObject* button) {
    if (button) StartRoutine("ButtonClickEffect", ButtonClickEffect(&button->transform()));
}

void V_ArtifactShow::Button_ArtifactShow_IN() {
    Press(Obj_Button_ArtifactShow_IN);
    Show_ArtifactInformation();
}

void V_ArtifactShow::Button_ArtifactShow_IN_Result() {
    Press(Obj_Button_ArtifactShow_IN_Result);
    Show_ArtifactInformation();
}

void V_ArtifactShow::FillCards() {
    for (int k = 1; k <= VA::kSlots; ++k) {
        engine::GameObject* card = Obj_Artifact_Equip[static_cast<std::size_t>(k)];
        if (!card) continue;
        card->setName(std::to_string(VA::SlotValue(k)));
        if (auto* x = card->GetComponent<X_Select_Artifact>()) x->Start_Artifact();
    }
}

void V_ArtifactShow::Show_ArtifactInformation() {
    FillCards();
    if (Obj_FieldArifactShow) Obj_FieldArifactShow->SetActive(true);
}

void V_ArtifactShow::Button_ArtifactSheetSelect(int EquipID) {
    int id = EquipID;
    // In the menu EquipID is already an artifact id; elsewhere it is a slot number, and an empty
    // slot opens nothing.
    if (DB::Scene_Present != "MainMenu") {
        if (EquipID < 1 || EquipID > VA::kSlots) return;
        id = VA::SlotValue(EquipID);
        if (id == 0) return;
    }
    auto* m = Obj_MainCamera ? Obj_MainCamera->GetComponent<VA>() : nullptr;
    if (m)
        m->Show_ArtifactDetail(3, id, Text_ArtifactDetailB_Name, Text_ArtifactDetailB_Grade, Text_ArtifactDetailB_Effect,
                               Img_ArtifactDetailB_Portrait);
}

void V_ArtifactShow::Button_ArtifactDetail_OUT() {
    Press(Obj_Button_ArtifactDetailB_OUT);
    if (Obj_FieldArtifactDetailB) Obj_FieldArtifactDetailB->SetActive(false);
}

void V_ArtifactShow::Button_ArtifactDetail_Discard() {
    auto* m = Obj_MainCamera ? Obj_MainCamera->GetComponent<VA>() : nullptr;
    const int k = m ? m->ArtifactID_SelectEquip : 0;
    if (k >= 1 && k <= VA::kSlots && static_cast<std::size_t>(k) < DB::List_ArtifactEquip.size()) {
        // The value is read before the slot is cleared, since its sign picks the entry: -120
        // charges the reinforced entry 220, 120 the plain entry 20. A second press finds 0 and
        // charges nothing.
        const int v = VA::SlotValue(k);
        if (v != 0) VA::ObtainLimitEntry(std::abs(v), v < 0) += kCooldownDraws;
        DB::List_ArtifactEquip[static_cast<std::size_t>(k)] = 0;
    }
    FillCards();
    Press(Obj_Button_ArtifactDetailA_Discard);
    if (Obj_FieldArtifactDetailA) Obj_FieldArtifactDetailA->SetActive(false);
}

void V_ArtifactShow::Button_ArtifactShow_OUT() {
    Press(Obj_Button_ArtifactShow_OUT);
    // A detail opened from the panel closes with it (the back key closes the panel first).
    if (Obj_FieldArtifactDetailA) Obj_FieldArtifactDetailA->SetActive(false);
    if (Obj_FieldArtifactDetailB) Obj_FieldArtifactDetailB->SetActive(false);
    // Only live play needs the rebuild; otherwise the close just sets the scene name back to
    // Battle.
    if (BattleBoard::Battle_IsPlay) {
        C_Battle_AllyUnit::IsArtifactShowBattleStatus = true;
        if (auto* abilities = Obj_MainCamera ? Obj_MainCamera->GetComponent<V_Ability_Manager>() : nullptr)
            abilities->AbilityStatApply(2);
        // The rebuild's tail hides the panel; without a rebuild it must still close.
        if (Obj_FieldArifactShow) Obj_FieldArifactShow->SetActive(false);
        return;
    }
    DB::Scene_Present = "Battle";
    if (Obj_FieldArifactShow) Obj_FieldArifactShow->SetActive(false);
}

engine::Routine V_ArtifactShow::ButtonClickEffect(engine::Transform* Transform_Button) {
    return PressFeedback(Script_SoundManager, Transform_Button);
}
