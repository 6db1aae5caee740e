/*
 * Gives artifact tests a small known world: hand-written ability, reinforcement and name tables,
 * and a battle-like scene with the real artifact panels. SetUp loads the tables and resets the
 * static state first, then builds the scene and hands it to the battle's UI builder. A test asks
 * for a draw by its type, and the helpers then read the result from the panels and from the static
 * lists. Those statics outlive a test, so TearDown clears them before the base fixture ends.
 */
#pragma once

#include "ProgressionFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/progression/AbilityEffectTable.h"
#include "game/progression/AbilityTable.h"
#include "game/progression/ArtifactPanels.h"
#include "game/progression/V_ArtifactShow.h"
#include "game/progression/X_Select_Artifact.h"
#include "game/scenes/BattleFieldProgressionUi.h"

#include <algorithm>
#include <string>
#include <vector>

// Artifacts of a hand-written table: grade C 101 to 105, grade B 116 to 118, grade A 131 and
// 132. 102 raises the maximum HP by 10 % (18 % reinforced), 117 by 20 % and regenerates; the
// others add spell damage. Rows 1 to 45 of the reinforced texts name the row.
inline AbilityTableBuilder ArtifactTable() {
    AbilityTableBuilder t;
    // The grade goes into the required-level column, where the draw tests read it back. The last
    // two effect arguments are the plain and the reinforced value, here 5 and 9.
    auto artifact = [&t](int id, int grade) {
        t.Set(id, "요구레벨", grade).Set(id, "이름", "Artifact" + std::to_string(id)).Set(id, "이름 색깔", "<color=#E3E3E3>");
        t.Set(id, "효과 설명줄01", "Line1 of " + std::to_string(id)).Set(id, "설명줄01 색깔", "<color=#9CFF8A>");
        t.Set(id, "효과 설명줄02", "Line2 of " + std::to_string(id)).Set(id, "설명줄02 색깔", "<color=#B4B4B4>");
        for (int n = 3; n <= 5; ++n) t.Set(id, "설명줄0" + std::to_string(n) + " 색깔", "<color=#FFFFFF>");
        t.Effect(id, 1, 12, 5, 9);
    };
    for (int id = 101; id <= 105; ++id) artifact(id, 1);
    for (int id = 116; id <= 118; ++id) artifact(id, 2);
    for (int id = 131; id <= 132; ++id) artifact(id, 3);
    // Replaces the spell damage that the loop above put in effect slot 1.
    t.Effect(102, 1, kHpMaxUpEffectId, 10, 18);
    // 117 has the HP effect in slots 1 and 3 with another between them, so a reader of effects
    // must go through the slots and not stop at the first match.
    t.Effect(117, 1, kHpMaxUpEffectId, 20, 32).Effect(117, 2, 24, 10, 20).Effect(117, 3, kHpMaxUpEffectId, 5, 7);
    t.Set(4, "기술 개수", 45);
    return t;
}

inline Table ReinforceTable() {
    std::string text = "ID,효과 설명줄01,효과 설명줄02,효과 설명줄03,효과 설명줄04,효과 설명줄05,설명줄01 색깔,설명줄02 색깔,"
                       "설명줄03 색깔,설명줄04 색깔,설명줄05 색깔\n";
    for (int row = 0; row <= 45; ++row)
        text += std::to_string(row) + ",Reinforced" + std::to_string(row) + ",,,,,<color=#E3A6FF>,<color=#FFFFFF>," +
                "<color=#FFFFFF>,<color=#FFFFFF>,<color=#FFFFFF>\n";
    return Z_CSVReader::ReadText(text);
}

inline Table NameTable() {
    std::string text = "ID,전투 정보,아티팩트 등급\n";
    for (int row = 0; row <= 29; ++row)
        text += std::to_string(row) + ",Info" + std::to_string(row) + ",Grade" + std::to_string(row) + "\n";
    return Z_CSVReader::ReadText(text);
}

// The battle-like scene of the progression tests with the artifact choice, its detail panels and
// the equipped-artifact panel built by the battle's own builder.
class ArtifactFixture : public ProgressionFixture {
protected:
    using DB = Z_Database;
    using VR = V_Artifact_Manager;
    using AU = C_Battle_AllyUnit;

    void SetUp() override {
        ProgressionFixture::SetUp();
        UseTable(ArtifactTable(), 140);
        DB::Dictionary_ArtifactReinforce = ReinforceTable();
        DB::Dictionary_Name = NameTable();
        DB::List_Book_Artifact.clear();
        DB::Game_SurvivalTime = 0.0f;
        DB::AbilityActiveNum = 0;
        // Cancels the 1 % chance the roll has at zero survival time, which is why 0 would not do
        // here.
        AU::ApplyArtifactReinforceRanNum = -1;  // no reinforcement unless a test asks for it
        C_Battle_Manager::Battle_IsPlay = true;
        BuildScene();
        VR::List_ArtifactPossible.clear();
        engine::GameObject* canvas = engine::CreateCanvas("ArtifactCanvas");
        // The battle's panel root and pause panel, as the battle scene makes them.
        battle->Obj_FieldArtifactShow = engine::CreateImage("Obj_FieldArtifactShow", &canvas->transform(), {720.0f, 1280.0f})
                                            ->gameObject();
        battle->Script_AbilityManager = manager;
        artifacts = camera->GetComponent<VR>();
        // Runs after BuildScene has made the camera, battle and manager, and after the battle has
        // its panel root and ability manager.
        BuildArtifactBattleUi(*artifacts, *battle, &canvas->transform());
        show = camera->GetComponent<V_ArtifactShow>();
        // Points the inherited panel at the real choice, so a test that uses either name sees the
        // same object.
        artifactPanel = artifacts->Obj_CanvasArtifact;
    }
    void TearDown() override {
        DB::Dictionary_ArtifactReinforce.clear();
        DB::List_Book_Artifact.clear();
        VR::List_ArtifactPossible.clear();
        AU::ApplyArtifactReinforceRanNum = 0;
        AU::IsArtifactShowBattleStatus = false;
        C_Battle_Manager::Battle_IsPlay = false;
        ProgressionFixture::TearDown();
    }

    // The type travels through the static request, which Create_Artifact reads and sets back to 0,
    // so it must be set anew for each draw.
    void Draw(int type) {
        DB::ArtifactType = type;
        artifacts->Create_Artifact();
    }
    // A draw that leaves its choice at once, so the next draw can follow.
    int DrawAndLeave(int type) {
        Draw(type);
        // Read before the discard, which ends the choice. An empty draw opens none, so there is
        // nothing to discard and the id is 0.
        const int id = artifacts->ArtifactID_Obtain;
        if (ChoiceOpen()) artifacts->Button_Artifact_Discard();
        return id;
    }
    bool ChoiceOpen() const { return artifacts->Obj_CanvasArtifact->activeSelf(); }
    bool SelectInteractable() const {
        return artifacts->Obj_Button_ArtifactSelect->GetComponent<engine::Button>()->interactable();
    }
    engine::Color SlotColor(int slot) const { return artifacts->Img_ArtifactSheet_Equip[static_cast<std::size_t>(slot)]->color(); }
    static engine::Color Rgb(const std::array<float, 3>& c) { return {c[0], c[1], c[2], 1.0f}; }
    // Takes a list index, not an id: id - 100 for the plain form, id + 100 for the reinforced one.
    static int Entry(int index) { return DB::List_ArtifactObtainLimit[static_cast<std::size_t>(index)]; }
    static int Count(const std::vector<int>& list, int id) { return static_cast<int>(std::count(list.begin(), list.end(), id)); }
    const std::string& Info(int row) const { return TableRowAt(DB::Dictionary_Name, row).Text("전투 정보"); }

    VR* artifacts = nullptr;
    V_ArtifactShow* show = nullptr;
};
