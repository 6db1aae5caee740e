// Experiments: five bodies bought once for points, one owned body applied to every new battle.
#include "game/menu/A_MainMenuInformation.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/MenuUi.h"
#include "game/state/Z_Database.h"

#include <string>

using namespace menu_ui;
using DB = Z_Database;

namespace {

// Keeps track of which bodies are owned, which one is applied and which one is open in the detail
// panel. Experiment_Information repairs the stored state, colours the shadows and starts the
// portrait animation. Button_Experiment then sets Select_ExperimentID, and the buy and apply
// buttons act on that id, so they do nothing until a body is chosen. Ownership, points and the
// applied id live in the shared database and are saved after a change.
constexpr int kExperimentCount = 5;
// Added to an id to get its row in the ability table: body 1 is row 331 and body 5 is row 335.
constexpr int kExperimentRow = 330;

const engine::Color kShadowApplied{1.0f, 0.0f, 0.0f, 155.0f / 255.0f};
const engine::Color kShadowOther{0.0f, 0.0f, 0.0f, 50.0f / 255.0f};
const engine::Color kShadowShown{1.0f, 1.0f, 1.0f, 225.0f / 255.0f};

bool IsExperiment(int id) { return id >= 1 && id <= kExperimentCount; }

// The range test comes first, so 0 or an id past 5 counts as not owned and never indexes the
// array.
bool IsOwned(int id) { return IsExperiment(id) && DB::Array_ExperimentON[static_cast<std::size_t>(id)]; }

std::string Label(int row) { return TableRowAt(DB::Dictionary_Name, row).Text("실험체"); }

// Reads the same column that Button_Experiment displays, so the price shown and the price charged
// agree.
int Price(int id) { return TableRowAt(DB::Dictionary_Ability, kExperimentRow + id).Int("요구레벨"); }

const std::vector<FrameMap>* LookMotions(int id) {
    switch (id) {
        case 1: return &DB::Dictionary_UnitAllyMotion01;
        case 2: return &DB::Dictionary_UnitAllyMotion02;
        case 3: return &DB::Dictionary_UnitAllyMotion03;
        case 4: return &DB::Dictionary_UnitAllyMotion04;
        case 5: return &DB::Dictionary_UnitAllyMotion05;
        default: return nullptr;
    }
}

// Uses just the first motion of the body. An unknown body, an empty motion list or a missing frame
// all give nullptr, and find adds no entry to the map.
const engine::Sprite* LookFrame(int id, int frame) {
    const std::vector<FrameMap>* motions = LookMotions(id);
    if (!motions || motions->empty()) return nullptr;
    const FrameMap& first = motions->front();
    auto it = first.find(frame);
    return it == first.end() ? nullptr : it->second;
}

}  // namespace

// Body 1 is made owned before the applied id is checked, so the fallback is itself an owned body.
// An applied id of 0, 6 or a body not yet bought becomes 1. The result tells the caller whether a
// save is needed.
bool A_MainMenuInformation::Experiment_Repair() {
    bool changed = false;
    if (!DB::Array_ExperimentON[1]) {
        DB::Array_ExperimentON[1] = true;
        changed = true;
    }
    if (!IsOwned(DB::Game_ApplyExperimentID)) {
        DB::Game_ApplyExperimentID = 1;
        changed = true;
    }
    return changed;
}

// Puts a shadow back to its resting colour, judged against the applied id at the time of the call.
// Id 0 is ignored, so callers can pass "no previous choice" without a check.
void A_MainMenuInformation::Experiment_Shadow(int id) {
    if (!IsExperiment(id)) return;
    SetColor(Array_Experiment_Shadow[static_cast<std::size_t>(id)], id == DB::Game_ApplyExperimentID ? kShadowApplied : kShadowOther);
}

void A_MainMenuInformation::Experiment_Information() {
    if (Experiment_Repair()) Save();
    for (int id = 1; id <= kExperimentCount; ++id) Experiment_Shadow(id);
    StartRoutine("Play_Experiment", Play_Experiment());
}

// Runs without an end of its own, stepping the portraits together through frames 1, 2, 3 and back
// to 1, one step per 0.1 seconds.
engine::Routine A_MainMenuInformation::Play_Experiment() {
    int frame = 1;
    for (;;) {
        for (int id = 1; id <= kExperimentCount; ++id) {
            if (engine::Image* portrait = Array_Experiment_Motion[static_cast<std::size_t>(id)]) portrait->setSprite(LookFrame(id, frame));
        }
        co_await engine::Wait(0.1f);
        frame = frame == 3 ? 1 : frame + 1;
    }
}

// Hides the detail first and shows it again only for a newly chosen body, so a second tap on the
// same one closes it. Tapping 2, 2 opens and closes body 2; tapping 2, 3 rests the shadow of 2 and
// opens 3.
void A_MainMenuInformation::Button_Experiment(int Button_Tagint) {
    SetActive(Obj_ExperimentInf, false);
    PlayClick();
    // Only the five experiments have a detail; any other tag closes the detail and clears the choice.
    const int id = IsExperiment(Button_Tagint) ? Button_Tagint : 0;
    const int prev = Select_ExperimentID;
    Select_ExperimentID = id;
    if (id == 0 || id == prev) {
        Experiment_Shadow(prev);
        Select_ExperimentID = 0;
        return;
    }
    Experiment_Shadow(prev);
    SetColor(Array_Experiment_Shadow[static_cast<std::size_t>(id)], kShadowShown);

    const TableRow& row = TableRowAt(DB::Dictionary_Ability, kExperimentRow + id);
    SetText(Text_ExperimentName, row.Text("이름"));
    SetText(Text_ExperimentSelect, id == DB::Game_ApplyExperimentID ? "<color=#FF7D7D>" + Label(4) + "</color> "
                                                                      : "<color=#FFFFFF>" + Label(3) + "</color> ");
    SetText(Text_ExperimentExplain, row.Text("효과 설명줄01") + "\n" + row.Text("효과 설명줄02"));
    SetText(Text_ExperimentEffect, row.Text("효과 설명줄03"));
    const int price = row.Int("요구레벨");
    SetText(Text_ExperimentCost, "P " + std::to_string(price));
    const bool affordable = DB::Game_Point >= price;
    SetColor(Text_ExperimentCost, affordable ? engine::Color{0.0f, 1.0f, 1.0f, 1.0f} : engine::Color{0.0f, 0.6f, 0.6f, 1.0f});
    // Set even for an owned body, whose buy button is hidden a few lines below.
    SetButtonEnabled(Obj_ButtonExperiment_Sale, affordable);
    const bool owned = IsOwned(id);
    SetActive(Obj_ButtonExperiment_Sale, !owned);
    SetActive(Obj_ButtonExperiment_Select, owned);
    SetActive(Obj_ExperimentInf, true);
}

void A_MainMenuInformation::Button_Experiment_Sale() {
    const int id = Select_ExperimentID;
    // Bought only once, and only with the points for it.
    if (!IsExperiment(id) || IsOwned(id)) return;
    // Price and points are compared again at the tap, because the button state dates from when the
    // detail was opened.
    const int price = Price(id);
    if (DB::Game_Point < price) return;
    DB::Game_Point -= price;
    // Set after the points are taken and before Save, so the payment and the ownership are stored
    // together. Buying does not apply the body; that takes the select button.
    DB::Array_ExperimentON[static_cast<std::size_t>(id)] = true;
    Refresh_PointTexts();
    Feedback(Obj_ButtonExperiment_Sale);
    SetActive(Obj_ButtonExperiment_Sale, false);
    SetActive(Obj_ButtonExperiment_Select, true);
    Save();
}

void A_MainMenuInformation::Button_Experiment_Select() {
    const int id = Select_ExperimentID;
    // Only an owned experiment can be applied.
    if (!IsOwned(id)) return;
    if (id != DB::Game_ApplyExperimentID) {
        const int before = DB::Game_ApplyExperimentID;
        DB::Game_ApplyExperimentID = id;
        // Must follow the assignment: Experiment_Shadow would otherwise still see the old body as
        // applied and keep it red. The new body keeps its "shown" colour until its detail is
        // closed.
        Experiment_Shadow(before);
        SetText(Text_ExperimentSelect, "<color=#FF7D7D>" + Label(4) + "</color> ");
        Feedback(Obj_ButtonExperiment_Select);
    }
    Save();
}

void A_MainMenuInformation::Button_FieldExperiment_IN() {
    // Cleared so that the first tap after opening counts as a new choice, not as a second tap that
    // closes the detail.
    Select_ExperimentID = 0;
    SetText(Text_Point_Experiment, "P " + std::to_string(DB::Game_Point));
    Feedback(Obj_ButtonFieldExperiment_IN);
    SetActive(Obj_FieldExperiment, true);
}

void A_MainMenuInformation::Button_FieldExperiment_OUT() {
    // Runs over all five because the body whose detail is open still has the "shown" colour.
    for (int id = 1; id <= kExperimentCount; ++id) Experiment_Shadow(id);
    Select_ExperimentID = 0;
    Feedback(Obj_ButtonFieldExperiment_OUT);
    SetActive(Obj_FieldExperiment, false);
    SetActive(Obj_ExperimentInf, false);
    Save();
}
