// The artifact choice: the detail writer, the slot taps, equip, leave and the discard from the
// detail panel. Equip and leave end the choice through the stat rebuild of the ability manager.
#include "game/progression/V_Artifact_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/AbilityTable.h"
#include "game/progression/V_ArtifactShow.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/progression/X_Select_Artifact.h"
#include "game/state/Table.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"

#include <cstdlib>
#include <limits>
#include <string>

namespace {

using DB = Z_Database;

// Added to the obtain-limit entry of an artifact discarded from the detail panel. It is added to
// the entry, not written over it, so repeated discards accumulate.
constexpr int kCooldownDraws = 30000;

// A null text is skipped, so a caller may leave out a field of the detail.
void SetText(engine::Text* t, const std::string& s) {
    if (t) t->setText(s);
}

// The grade doubles as the row index in the name dictionary. Anything outside 1 to 3 gives an
// empty label and does no lookup.
std::string GradeLabel(int grade) {
    if (grade < 1 || grade > 3) return {};
    return TableRowAt(DB::Dictionary_Name, grade).Text("아티팩트 등급");
}

// Returns only the opening tag; the caller appends the closing one.
const char* GradeColor(int grade) {
    switch (grade) {
        case 1: return "<color=#E3E3E3>";
        case 2: return "<color=#1BA9E3>";
        case 3: return "<color=#E3851B>";
        default: return "";
    }
}

// The five effect lines of a row, each in its own colour, one per line.
std::string EffectLines(const TableRow& row) {
    std::string effect;
    // The break goes between lines and not after the last, so five lines carry four separators.
    for (int n = 1; n <= 5; ++n) effect += ColoredLine(row, n) + (n < 5 ? "\n" : "");
    return effect;
}

// The maximum-HP percent of an artifact in the form it is equipped in.
float HpMaxUpOf(int artifact) {
    // The table is read by the absolute id, while the sign picks the value column: negative ids
    // use the special values, positive ids the ordinary ones. Slots with the same effect add up,
    // so values of 5 and 10 give 15.
    const TableRow& row = AbilityRow(std::abs(artifact));
    float sum = 0.0f;
    for (int n = 1; n <= kEffectSlots; ++n) {
        if (row.Int(EffectIdColumn(n)) != kHpMaxUpEffectId) continue;
        sum += static_cast<float>(row.Int(artifact < 0 ? SpecialValueColumn(n) : EffectValueColumn(n)));
    }
    return sum;
}

}  // namespace

void V_Artifact_Manager::Show_ArtifactDetail(int PShowType, int PArtifactID, engine::Text* PText_Artifact_Name,
                                             engine::Text* PText_Artifact_Grade, engine::Text* PText_Artifact_Effect,
                                             engine::Image* PImg_Artifact_Portrait) {
    // INT_MIN has no absolute value and names no artifact.
    const int id = PArtifactID == std::numeric_limits<int>::min() ? 0 : std::abs(PArtifactID);
    // Cleared first because the branches below fill only what applies: id 0 leaves all three texts
    // blank, and an unknown grade leaves the grade blank, instead of keeping the text of the
    // artifact shown before.
    SetText(PText_Artifact_Name, "");
    SetText(PText_Artifact_Grade, "");
    SetText(PText_Artifact_Effect, "");
    const TableRow& row = AbilityRow(id);
    // For artifacts this column is read as the grade.
    const int grade = row.Int("요구레벨");
    if (PArtifactID > 0) {
        SetText(PText_Artifact_Name, row.Text("이름 색깔") + row.Text("이름") + "</color>");
        if (grade >= 1 && grade <= 3) SetText(PText_Artifact_Grade, GradeColor(grade) + GradeLabel(grade) + "</color>");
        SetText(PText_Artifact_Effect, EffectLines(row));
    } else if (PArtifactID < 0 && id != 0) {
        SetText(PText_Artifact_Name, "<color=#FF21FF>" + row.Text("이름") + " +</color>");
        if (grade >= 1 && grade <= 3) SetText(PText_Artifact_Grade, "<color=#FF21FF>" + GradeLabel(grade) + "</color>");
        // A reinforced artifact takes its name and grade from its ordinary row but its effect
        // lines from the reinforce table, whose rows start 100 lower: -105 reads row 5.
        SetText(PText_Artifact_Effect, EffectLines(TableRowAt(DB::Dictionary_ArtifactReinforce, id - 100)));
    }
    if (PImg_Artifact_Portrait) PImg_Artifact_Portrait->setSprite(AbilityPortrait(id));
    // Any other show type fills the given texts and portrait but opens no panel.
    engine::GameObject* panel = PShowType == 1   ? Obj_CanvasArtifact
                                : PShowType == 2 ? Obj_FieldArtifactDetailA
                                : PShowType == 3 ? Obj_FieldArtifactDetailB
                                                 : nullptr;
    if (!panel) return;
    // Detail A opens over the choice or over the equipped-artifact panel, and lies just over the one
    // it opened from: a pause taken over the choice then covers it too.
    if (panel == Obj_FieldArtifactDetailA && !IsShown(Obj_FieldArifactShow) && Obj_CanvasArtifact &&
        panel->transform().parent() == Obj_CanvasArtifact->transform().parent()) {
        // Moving to the end first keeps the panel from counting in the canvas index. With the
        // order panel, canvas, pause, the move gives canvas 0, pause 1, panel 2; index 1 then puts
        // the panel between the two. Without it the canvas would still be at 1, and the panel
        // would land at 2, over the pause.
        panel->transform().SetAsLastSibling();
        panel->transform().SetSiblingIndex(Obj_CanvasArtifact->transform().GetSiblingIndex() + 1);
    } else if (panel == Obj_FieldArtifactDetailA) {
        panel->transform().SetAsLastSibling();
    }
    panel->SetActive(true);
}

void V_Artifact_Manager::Button_ArtifactSheetSelect(int EquipID) {
    // Kept for the discard button of the detail panel, which clears this slot. It is stored before
    // the range check, so that handler checks the range again.
    ArtifactID_SelectEquip = EquipID;
    if (EquipID < 1 || EquipID > kSlots) return;
    const int v = SlotValue(EquipID);
    if (v != 0) {
        Show_ArtifactDetail(2, v, Text_ArtifactDetailA_Name, Text_ArtifactDetailA_Grade, Text_ArtifactDetailA_Effect,
                            Img_ArtifactDetailA_Portrait);
        return;
    }
    // A pending upgrade goes to the slot that already holds the artifact, so an empty slot cannot
    // be marked as its target.
    if (IsShown(Obj_FieldArifactShow) || UpgradePending()) return;
    // Only an open choice has a drawn artifact to place.
    if (!IsShown(Obj_CanvasArtifact)) return;
    // Sets one flag and clears the rest, so tapping another empty slot moves the mark. PaintSlot
    // takes the highlight off the slots that lost it.
    for (int k = 1; k <= kSlots; ++k) {
        IsEquipChange[static_cast<std::size_t>(k)] = k == EquipID;
        if (k == EquipID) {
            if (engine::Image* img = Img_ArtifactSheet_Equip[static_cast<std::size_t>(k)])
                img->setColor({kColorTarget[0], kColorTarget[1], kColorTarget[2], 1.0f});
        } else {
            PaintSlot(k);
        }
    }
    SetSelectInteractable(true);
}

// Places the obtained artifact. A slot already holding it, looked up by absolute id, comes before
// the slot the player marked, so an upgrade replaces the artifact where it is.
void V_Artifact_Manager::Button_ArtifactSelect() {
    Press(Obj_Button_ArtifactSelect);
    const int a = std::abs(ArtifactID_Obtain);
    int slot = a != 0 ? SlotHolding(a) : 0;
    if (slot == 0) {
        for (int k = 1; k <= kSlots && slot == 0; ++k)
            if (IsEquipChange[static_cast<std::size_t>(k)]) slot = k;
    }
    // Nothing to place, or nowhere to place it: the choice stays open as it is, and no heal is
    // paid for an artifact that was not equipped.
    if (a == 0 || slot == 0 || static_cast<std::size_t>(slot) >= DB::List_ArtifactEquip.size()) return;
    // The signed id is stored, which is how the slot remembers the reinforced form.
    DB::List_ArtifactEquip[static_cast<std::size_t>(slot)] = ArtifactID_Obtain;
    const float x = HpMaxUpOf(ArtifactID_Obtain);
    // The heal uses the maximum HP from before the rebuild that EndChoice starts. Halves round to
    // the even number: 5 percent of 250 is 12.5 and heals 12.
    C_Battle_AllyUnit::Unit_HpRecovery = engine::RoundHalfEven(x * C_Battle_AllyUnit::UnitApply_HpMax * 0.01f);
    EndChoice();
}

// Ends the choice without touching the equipped slots or the heal amount.
void V_Artifact_Manager::Button_Artifact_Discard() {
    Press(Obj_Button_ArtifactDiscard_S);
    if (Obj_CanvasArtifact) Obj_CanvasArtifact->SetActive(false);
    EndChoice();
}

void V_Artifact_Manager::EndChoice() {
    for (bool& flag : IsEquipChange) flag = false;
    // Must be set before End_Ability, so that the rebuild runs with the marker in place.
    DB::Scene_PresentAdd = "Artifact";
    V_Ability_Manager* m = Obj_MainCamera ? Obj_MainCamera->GetComponent<V_Ability_Manager>() : nullptr;
    if (m) {
        m->End_Ability();
        return;
    }
    // Without the rebuild's tail nothing would close the choice and resume the battle.
    if (Obj_CanvasArtifact) Obj_CanvasArtifact->SetActive(false);
    DB::Scene_PresentAdd = "";
    // The ratio is a percentage on top of normal speed: 0 gives 1.0 and 50 gives 1.5.
    engine::Time::setTimeScale(1.0f + DB::AllyUnitVar_TimeSpeedRatio * 0.01f);
}

void V_Artifact_Manager::Button_ArtifactDetail_OUT() {
    Press(Obj_Button_ArtifactDetailA_OUT);
    if (Obj_FieldArtifactDetailA) Obj_FieldArtifactDetailA->SetActive(false);
}

// Empties the selected slot while the choice stays open. Over the equipped-artifact panel the tap
// belongs to V_ArtifactShow instead.
void V_Artifact_Manager::Button_ArtifactDetail_Discard() {
    if (IsShown(Obj_FieldArifactShow)) {
        if (auto* show = Obj_MainCamera ? Obj_MainCamera->GetComponent<V_ArtifactShow>() : nullptr)
            show->Button_ArtifactDetail_Discard();
        return;
    }
    if (!IsShown(Obj_CanvasArtifact)) return;
    const int k = ArtifactID_SelectEquip;
    if (k >= 1 && k <= kSlots && static_cast<std::size_t>(k) < DB::List_ArtifactEquip.size()) {
        // Read before the slot is cleared, since the limit entry is found by the absolute id and
        // the form of the artifact that was in it.
        const int v = SlotValue(k);
        if (v != 0) ObtainLimitEntry(std::abs(v), v < 0) += kCooldownDraws;
        DB::List_ArtifactEquip[static_cast<std::size_t>(k)] = 0;
    }
    for (int slot = 1; slot <= kSlots; ++slot) {
        engine::GameObject* card = Obj_Artifact_Equip[static_cast<std::size_t>(slot)];
        if (!card) continue;
        // The name comes first, because Start_Artifact reads the id to show from it.
        card->setName(std::to_string(SlotValue(slot)));
        if (auto* x = card->GetComponent<X_Select_Artifact>()) x->Start_Artifact();
    }
    // Looked up after the slot was emptied: the upgrade highlight returns only if the artifact to
    // be upgraded is still equipped.
    if (const int upgrade = UpgradePending() ? SlotHolding(std::abs(ArtifactID_Obtain)) : 0) {
        if (engine::Image* img = Img_ArtifactSheet_Equip[static_cast<std::size_t>(upgrade)])
            img->setColor({kColorUpgrade[0], kColorUpgrade[1], kColorUpgrade[2], 1.0f});
    } else {
        // Without such a slot any earlier mark is dropped too, so the player has to tap an empty
        // slot again before equipping.
        ShowSelectHint(false);
        SetSelectInteractable(false);
        PaintAllSlots();
        for (bool& flag : IsEquipChange) flag = false;
    }
    Press(Obj_Button_ArtifactDetailA_Discard);
    if (Obj_FieldArtifactDetailA) Obj_FieldArtifactDetailA->SetActive(false);
}
