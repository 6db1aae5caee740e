/*
 * Turns sparse cell settings into an in-memory ability table and prepares the static game state
 * and scene objects that progression tests run against. The builder renders its cells as CSV text
 * and parses them with Z_CSVReader::ReadText, and UseTable installs the result before it resets
 * the run. BuildScene fills the object pointers, so it has to run before OpenOffer or Card. Much
 * of the state is static and outlives a single test, which is why set-up resets it and tear-down
 * empties the containers.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "game/battle/C_Battle_Manager.h"
#include "game/progression/ProgressionPanels.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/progression/V_Artifact_Manager.h"
#include "game/progression/X_Select_Ability.h"
#include "game/scenes/BattleFieldProgressionUi.h"
#include "game/state/Z_CSVReader.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"
#include "support/EngineFixture.h"
#include "support/GameStatics.h"

// A hand-written ability table: every id from 0 to `last` has a line; cells not set are 0 or "".
class AbilityTableBuilder {
public:
    // A later call for the same cell replaces the earlier value. Build looks cells up by exact
    // column name and stops at its last id, so a misspelt column or a higher id is dropped without
    // an error. Values are joined unquoted and must not contain commas or line breaks.
    AbilityTableBuilder& Set(int id, const std::string& column, const std::string& value) {
        rows_[id][column] = value;
        return *this;
    }
    AbilityTableBuilder& Set(int id, const std::string& column, int value) { return Set(id, column, std::to_string(value)); }
    // Effect slot n (1 to 8) of a row: its effect id, its plain value and its reinforced value.
    AbilityTableBuilder& Effect(int id, int n, int effectId, int value, int special = 0) {
        // Slot numbers are padded to two digits to match the column names: Effect(7, 1, 160, 1, 4)
        // writes 160 to 효과ID_01, 1 to 효과ID_01값 and 4 to 특수값01. Leaving out `special` writes 0, so
        // a separate Set of the 특수값 cell has to come after this call.
        char slot[8];
        std::snprintf(slot, sizeof slot, "%02d", n);
        Set(id, std::string("효과ID_") + slot, effectId);
        Set(id, std::string("효과ID_") + slot + "값", value);
        return Set(id, std::string("특수값") + slot, special);
    }
    // A run ability in the offer pool with `maxLevel` levels.
    AbilityTableBuilder& Offered(int id, int maxLevel, bool magic) {
        Set(id, "최대레벨", maxLevel);
        Set(id, "이름", "Ability" + std::to_string(id));
        if (magic) Set(id, "유형", "마법");
        return *this;
    }

    // Writes a header and then last + 1 rows, so last = 2 gives ids 0, 1 and 2. The stored cells
    // are only read, so one builder can produce several tables.
    Table Build(int last) const {
        std::vector<std::string> columns = {"ID", "기술 개수", "이름", "이름 색깔", "유형", "요구레벨", "최대레벨",
                                            "파생기술ID", "특성ID", "특성A레벨", "특성B레벨", "특성C레벨"};
        char name[32];
        for (int n = 1; n <= 5; ++n) {
            std::snprintf(name, sizeof name, "기술 습득%02d", n);
            columns.push_back(name);
        }
        for (int n = 1; n <= 8; ++n) {
            std::snprintf(name, sizeof name, "효과ID_%02d", n);
            columns.push_back(name);
        }
        for (int n = 1; n <= 8; ++n) {
            std::snprintf(name, sizeof name, "효과ID_%02d값", n);
            columns.push_back(name);
        }
        for (int n = 1; n <= 8; ++n) {
            std::snprintf(name, sizeof name, "특수값%02d", n);
            columns.push_back(name);
        }
        for (int n = 1; n <= 5; ++n) {
            std::snprintf(name, sizeof name, "효과 설명줄%02d", n);
            columns.push_back(name);
        }
        for (int n = 1; n <= 5; ++n) {
            std::snprintf(name, sizeof name, "설명줄%02d 색깔", n);
            columns.push_back(name);
        }
        std::string text;
        for (std::size_t c = 0; c < columns.size(); ++c) text += (c ? "," : "") + columns[c];
        text += "\n";
        for (int id = 0; id <= last; ++id) {
            // A lookup with find adds nothing to the map; an id without settings still gets a full
            // row of defaults.
            auto found = rows_.find(id);
            for (std::size_t c = 0; c < columns.size(); ++c) {
                std::string cell;
                // The id comes from the loop, so a value set for the ID column has no effect.
                if (c == 0) {
                    cell = std::to_string(id);
                } else if (found != rows_.end() && found->second.count(columns[c])) {
                    cell = found->second.at(columns[c]);
                } else {
                    // The substring 설명줄 matches both the description lines and their colour
                    // columns; the other text columns are named one by one. A new text column has
                    // to be added here or it defaults to 0.
                    const bool isText = columns[c].find("설명줄") != std::string::npos || columns[c] == "이름" ||
                                        columns[c] == "이름 색깔" || columns[c] == "유형";
                    cell = isText ? "" : "0";
                }
                text += (c ? "," : "") + cell;
            }
            text += "\n";
        }
        return Z_CSVReader::ReadText(text);
    }

private:
    // Id to column name to cell text, holding only the cells that were set.
    std::map<int, std::map<std::string, std::string>> rows_;
};

// A battle-like scene for the offer: the camera with the managers, the offer panels on a canvas,
// six cards, a live unit at 1000 HP, and a run reset over the given table.
class ProgressionFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ResetGameStatics();
        // A fixed seed makes the random draws repeat from run to run.
        engine::Random::Seed(7);
        engine::Time::setTimeScale(1.0f);
    }
    void TearDown() override {
        // The static list holds raw card pointers, so it is emptied before the base tear-down.
        C_Battle_Manager::List_AbilitySheet_Empty.clear();
        Z_Database::Dictionary_Ability.clear();
        Z_Database::Dictionary_Name.clear();
        engine::Time::setTimeScale(1.0f);
        EngineFixture::TearDown();
    }

    // Scene and unit values are written after the reset, so they stand whatever the reset puts
    // there. Health starts at 500 of 1000 with no recovery, which leaves room for a change in
    // either direction.
    void UseTable(const AbilityTableBuilder& table, int last) {
        Z_Database::Dictionary_Ability = table.Build(last);
        Z_Database::ResetRunInformation();
        Z_Database::Scene_Present = "Battle";
        Z_Database::Scene_PresentAdd = "";
        C_Battle_AllyUnit::Unit_IsLive = true;
        C_Battle_AllyUnit::UnitApply_HpMax = 1000.0f;
        C_Battle_AllyUnit::Unit_Hp = 500.0f;
        C_Battle_AllyUnit::Unit_HpRecovery = 0.0f;
    }

    // Builds the scene objects; the learned list starts as class 41 and spell 1.
    void BuildScene() {
        camera = engine::CreateObject("Main Camera");
        manager = camera->AddComponent<V_Ability_Manager>();
        camera->AddComponent<V_Artifact_Manager>();
        battle = camera->AddComponent<C_Battle_Manager>();
        battle->setEnabled(false);
        battle->Obj_MainCamera = camera;
        engine::GameObject* canvas = engine::CreateCanvas("Canvas");
        artifactPanel = engine::CreateUiObject("Obj_CanvasArtifact", &canvas->transform(), {720.0f, 1280.0f});
        artifactPanel->SetActive(false);
        engine::Image* bar = engine::CreateImage("Img_ManaBar_Front", &canvas->transform(), {680.0f, 16.0f});
        bar->setType(engine::ImageType::Filled);
        battle->Img_ManaBar_Front = bar;
        BuildProgressionBattleUi(*manager, *battle, &canvas->transform());
        // Assigned after BuildProgressionBattleUi, so the manager ends up with this inactive panel
        // whatever the builder wired.
        manager->Obj_CanvasArtifact = artifactPanel;
        // Starting from an empty list makes the six new cards indices 0 to 5, which Card relies
        // on.
        C_Battle_Manager::List_AbilitySheet_Empty.clear();
        for (int k = 0; k < 6; ++k) {
            engine::GameObject* card = BuildAbilitySheet(nullptr, camera);
            card->transform().setLocalPosition({0.0f, 0.0f, 999.0f});
            C_Battle_Manager::List_AbilitySheet_Empty.push_back(card);
        }
    }

    // The index is not range-checked: valid values run from 0 to one below the list size.
    X_Select_Ability* Card(int i) {
        return C_Battle_Manager::List_AbilitySheet_Empty[static_cast<std::size_t>(i)]->GetComponent<X_Select_Ability>();
    }
    // Opens an offer and lets the tap block run out (eleven real-time waits, 22 frames).
    void OpenOffer() {
        // The flag is raised before the offer is created. Eleven waits of two frames make 22, and
        // stepping 24 leaves two to spare.
        Z_Database::IsAbilityLevelUp = true;
        manager->Create_Ability();
        Frames(24);
    }

    // These stay null until BuildScene or a derived set-up assigns them; RunStart, for instance,
    // fills only camera and manager.
    engine::GameObject* camera = nullptr;
    engine::GameObject* artifactPanel = nullptr;
    V_Ability_Manager* manager = nullptr;
    C_Battle_Manager* battle = nullptr;
};
