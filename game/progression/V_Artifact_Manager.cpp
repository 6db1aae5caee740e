// The artifact draw: the rolls, the grade pool, the cooldown tick, the exclusion of what is
// equipped, the weights, the booking and the opening of the choice.
#include "game/progression/V_Artifact_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/AbilityTable.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/progression/X_Select_Artifact.h"
#include "game/state/PressFeedback.h"
#include "game/state/Table.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

using DB = Z_Database;

constexpr int kObtainLimitSize = 501;
// One entry packs two numbers: the times obtained in the digits below 10000 and the draws still to
// sit out in the ten-thousands. 30002 means obtained twice, three draws to wait.
constexpr int kCooldownStep = 10000;
constexpr int kCooldownDraws = 30000;
constexpr int kMaxObtainCount = 3;
// The plain tick walks 0..200, the reinforced one 200..400; index 200 lies in both.
constexpr int kPlainWalkFirst = 0, kPlainWalkLast = 200;
// Plain id 300 and reinforced id 100 meet at index 200, so a draw of either form ticks that entry.
constexpr int kReinforcedWalkFirst = 200, kReinforcedWalkLast = 400;

const std::vector<int>& GradePool(int grade) {
    static const std::vector<int> kNone;
    switch (grade) {
        case 1: return DB::List_ArtifactPossibleGrade_C;
        case 2: return DB::List_ArtifactPossibleGrade_B;
        case 3: return DB::List_ArtifactPossibleGrade_A;
        default: return kNone;
    }
}

engine::Color Rgb(const std::array<float, 3>& c) { return {c[0], c[1], c[2], 1.0f}; }

}  // namespace

int V_Artifact_Manager::SlotValue(int slot) {
    if (slot < 1 || slot > kSlots) return 0;
    const auto k = static_cast<std::size_t>(slot);
    return k < DB::List_ArtifactEquip.size() ? DB::List_ArtifactEquip[k] : 0;
}

int V_Artifact_Manager::SlotHolding(int value) {
    // Empty slots hold 0, so a search for 0 would otherwise report the first free slot as a match.
    if (value == 0) return 0;
    for (int k = 1; k <= kSlots; ++k)
        if (SlotValue(k) == value) return k;
    return 0;
}

int& V_Artifact_Manager::ObtainLimitEntry(int artifactId, bool reinforced) {
    auto& list = DB::List_ArtifactObtainLimit;
    if (list.size() < static_cast<std::size_t>(kObtainLimitSize)) list.resize(kObtainLimitSize, 0);
    // Id 150 maps to 50 plain and 250 reinforced. Callers pass the id without its minus sign; the
    // clamp folds indices outside the list onto its end entries.
    const int index = engine::Clamp(reinforced ? artifactId + 100 : artifactId - 100, 0, kObtainLimitSize - 1);
    return list[static_cast<std::size_t>(index)];
}

int V_Artifact_Manager::GradeForRequest(int artifactType, int a) {
    switch (artifactType) {
        // The start artifacts draw like the boxes: level 1 like a type-5 box, level 2 like type 6.
        case 5:
        // Of the rolls 1 to 110, 45 give grade 1, 63 give grade 2 and the last two grade 3.
        case 10: return a <= 45 ? 1 : a <= 108 ? 2 : 3;
        case 6:
        case 11: return a <= 100 ? 2 : 3;
        case 7: return 3;
        default: return 0;
    }
}

bool V_Artifact_Manager::ReinforceRoll(float survivalTime, int bonus, int z) {
    // Time adds at most 30 points, reached near 3529, and the added 1 lets a roll of 1 win even at
    // time 0 with no bonus. At time 600 without bonus the chance is 6.1, so z up to 6 succeeds.
    const float chance = engine::Clamp(survivalTime * 0.0085f, 0.0f, 30.0f) + static_cast<float>(bonus) + 1.0f;
    return chance >= static_cast<float>(z);
}

bool V_Artifact_Manager::IsShown(const engine::GameObject* o) const { return o && o->activeSelf(); }

bool V_Artifact_Manager::UpgradePending() const {
    // A plain copy in a slot is what can be upgraded: a drawn -120 looks for 120, and a slot
    // already at -120 does not match.
    return ArtifactID_Obtain != 0 && SlotHolding(std::abs(ArtifactID_Obtain)) != 0;
}

void V_Artifact_Manager::BuildCandidates(int grade, bool reinforced, const std::vector<int>* coolingDown) {
    auto& c = List_ArtifactPossible;
    c = GradePool(grade);
    if (coolingDown)
        for (int id : *coolingDown) RemoveOneCopy(c, id);
    for (int k = 1; k <= kSlots; ++k) {
        const int v = SlotValue(k);
        if (v == 0) continue;
        // A plain draw drops what is equipped in either form. A reinforced draw drops only
        // reinforced ones: slot -120 removes 120, while slot 120 asks for -120, matches no
        // positive id and leaves 120 drawable as an upgrade.
        RemoveOneCopy(c, reinforced ? -v : std::abs(v));
    }
    // The size is fixed before copies are appended, or the loop would weigh its own additions. An
    // id ends with five copies when never obtained, two after one time and one after that: with
    // counts 0, 1 and 2 the first id holds 5 of 8 places.
    const std::size_t present = c.size();
    for (std::size_t i = 0; i < present; ++i) {
        const int id = c[i];
        const int count = ObtainLimitEntry(id, reinforced) % kCooldownStep;
        if (count == 0)
            c.insert(c.end(), 4, id);
        else if (count == 1)
            c.push_back(id);
    }
}

void V_Artifact_Manager::Create_Artifact() {
    // A scene without the choice could never close one: the request is dropped and play goes on.
    if (!Obj_CanvasArtifact) {
        DB::ArtifactType = 0;
        return;
    }
    engine::Time::setTimeScale(0.0f);
    DB::Scene_PresentAdd = "Artifact";
    List_ArtifactPossible.clear();
    ArtifactID_Obtain = 0;

    const int a = engine::Random::Range(1, 110);
    const int z = engine::Random::Range(1, 100);
    Artifact_IsReinforce = ReinforceRoll(DB::Game_SurvivalTime, C_Battle_AllyUnit::ApplyArtifactReinforceRanNum, z);
    const bool reinforced = Artifact_IsReinforce;
    const int grade = GradeForRequest(DB::ArtifactType, a);
    DB::ArtifactType = 0;

    // The tick runs once per draw over the whole range of the draw's form, whatever the pool.
    std::vector<int> coolingDown;
    const int first = reinforced ? kReinforcedWalkFirst : kPlainWalkFirst;
    const int last = reinforced ? kReinforcedWalkLast : kPlainWalkLast;
    ObtainLimitEntry(0, false);  // pads a short list before it is walked
    for (int i = first; i <= last; ++i) {
        int& entry = DB::List_ArtifactObtainLimit[static_cast<std::size_t>(i)];
        // An entry at 30001 goes to 20001, 10001 and 1, and is listed as cooling in each of those
        // three draws, the last included. The pushed id reverses the index of ObtainLimitEntry.
        if (entry > kCooldownStep) {
            entry -= kCooldownStep;
            coolingDown.push_back(reinforced ? i - 100 : i + 100);
        }
    }

    // An empty pool is tried again without the cooldowns, then one grade down, and so on.
    for (int g = grade; g >= 1 && List_ArtifactPossible.empty(); --g) {
        BuildCandidates(g, reinforced, &coolingDown);
        if (List_ArtifactPossible.empty()) BuildCandidates(g, reinforced, nullptr);
    }

    // No slot is targeted yet, so Select starts disabled; within the draw only an upgrade turns it
    // on.
    SetSelectInteractable(false);
    for (int k = 1; k <= kSlots; ++k) {
        if (Obj_Artifact_Equip[static_cast<std::size_t>(k)]) Obj_Artifact_Equip[static_cast<std::size_t>(k)]->SetActive(false);
        IsEquipChange[static_cast<std::size_t>(k)] = false;
    }
    // Must come before the pick, which needs at least one candidate. Grade 0 also ends here, since
    // the loop above never runs for it.
    if (List_ArtifactPossible.empty()) {
        EndEmptyDraw();
        return;
    }

    const int at = engine::Random::Range(0, static_cast<int>(List_ArtifactPossible.size()) - 1);
    const int id = List_ArtifactPossible[static_cast<std::size_t>(at)];
    ArtifactID_Obtain = id;
    // Booked before the sign is applied, so both forms share one book entry.
    if (std::find(DB::List_Book_Artifact.begin(), DB::List_Book_Artifact.end(), id) == DB::List_Book_Artifact.end())
        DB::List_Book_Artifact.push_back(id);
    int& entry = ObtainLimitEntry(id, reinforced);
    // A first draw turns 0 into 30001; the count stops at 3, so the entry is at most 30003 here.
    entry = engine::Clamp(entry + 1, 0, kMaxObtainCount) + kCooldownDraws;
    if (reinforced) ArtifactID_Obtain = -id;

    // This repaints every slot, so the upgrade colour has to be set after it.
    RefreshSlotCards();
    const int upgradeSlot = SlotHolding(std::abs(ArtifactID_Obtain));
    ShowSelectHint(upgradeSlot != 0);
    if (upgradeSlot != 0) {
        // An upgrade already has its slot, so Select works without a tap on a card.
        SetSelectInteractable(true);
        if (Img_ArtifactSheet_Equip[static_cast<std::size_t>(upgradeSlot)])
            Img_ArtifactSheet_Equip[static_cast<std::size_t>(upgradeSlot)]->setColor(Rgb(kColorUpgrade));
    }
    for (int k = 1; k <= kSlots; ++k)
        if (Obj_Artifact_Equip[static_cast<std::size_t>(k)]) Obj_Artifact_Equip[static_cast<std::size_t>(k)]->SetActive(true);
    Show_ArtifactDetail(1, ArtifactID_Obtain, Text_ArtifactObtain_Name, Text_ArtifactObtain_Grade, Text_ArtifactObtain_Effect,
                        Img_ArtifactObtain_Portrait);
}

void V_Artifact_Manager::EndEmptyDraw() {
    if (Obj_CanvasArtifact) Obj_CanvasArtifact->SetActive(false);
    DB::Scene_PresentAdd = "";
    // An offer paused the battle before the draw: it keeps it paused.
    V_Ability_Manager* abilities = Obj_MainCamera ? Obj_MainCamera->GetComponent<V_Ability_Manager>() : nullptr;
    if (abilities && IsShown(abilities->Obj_CanvasAbility)) {
        DB::Scene_PresentAdd = "Ability";
        return;
    }
    // A ratio of 50 resumes at 1.5 times normal speed.
    engine::Time::setTimeScale(1.0f + DB::AllyUnitVar_TimeSpeedRatio * 0.01f);
}

void V_Artifact_Manager::ShowSelectHint(bool upgrade) {
    if (!Text_ArtifactObtain_Select) return;
    const std::string& hint = TableRowAt(DB::Dictionary_Name, upgrade ? 14 : 11).Text("전투 정보");
    Text_ArtifactObtain_Select->setText(upgrade ? "<color=#FFFAAA>" + hint + "</color>" : hint);
}

void V_Artifact_Manager::SetSelectInteractable(bool on) {
    if (!Obj_Button_ArtifactSelect) return;
    if (auto* b = Obj_Button_ArtifactSelect->GetComponent<engine::Button>()) b->setInteractable(on);
}

void V_Artifact_Manager::RefreshSlotCards() {
    for (int k = 1; k <= kSlots; ++k) {
        engine::GameObject* card = Obj_Artifact_Equip[static_cast<std::size_t>(k)];
        if (card) {
            card->setName(std::to_string(SlotValue(k)));
            if (auto* x = card->GetComponent<X_Select_Artifact>()) x->Start_Artifact();
        }
        // Outside the card check because the backgrounds are a separate array and may be set
        // without a card.
        PaintSlot(k);
    }
}

void V_Artifact_Manager::PaintSlot(int slot) {
    engine::Image* img = Img_ArtifactSheet_Equip[static_cast<std::size_t>(slot)];
    // An empty slot counts as plain. A target or upgrade colour is lost here, as only the sign of
    // the slot value is looked at.
    if (img) img->setColor(Rgb(SlotValue(slot) < 0 ? kColorReinforced : kColorPlain));
}

void V_Artifact_Manager::PaintAllSlots() {
    for (int k = 1; k <= kSlots; ++k) PaintSlot(k);
}

void V_Artifact_Manager::Press(engine::GameObject* button) {
    if (button) StartRoutine("ButtonClickEffect", ButtonClickEffect(&button->transform()));
}

engine::Routine V_Artifact_Manager::ButtonClickEffect(engine::Transform* Transform_Button) {
    return PressFeedback(Script_SoundManager, Transform_Button);
}
