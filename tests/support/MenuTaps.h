#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/battle/C_Battle_Manager.h"
#include "game/menu/A_MainMenuInformation.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/unit/C_Battle_AllyUnit.h"
#include "game/state/Z_Database.h"
#include "support/GameFixture.h"

// The real scenes played as a finger and the back key would, for the tests that walk the menus.
class MenuTapFixture : public GameFixture {
protected:
    engine::GameObject* Find(const std::string& name) { return scene().Find(name); }

    // Taps the centre of a shown button that takes taps, as a finger would; false otherwise.
    bool TapObject(engine::GameObject* o) {
        auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
        if (!button || !button->interactable() || !button->enabled() || !o->activeInHierarchy()) return false;
        const engine::Vec3 p = o->transform().position();  // canvas pixels, origin bottom-left
        const auto next = engine::Time::frameCount() + 1;
        backend.Queue(next, {engine::InputKind::PointerDown, p.x, engine::kCanvasHeight - p.y});
        backend.Queue(next + 1, {engine::InputKind::PointerUp, p.x, engine::kCanvasHeight - p.y});
        Frames(3);
        return true;
    }

    // Waits up to `maxFrames` until the named button can be tapped, then taps it.
    bool TapWhenReady(const std::string& name, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (TapObject(Find(name))) return true;
            Frames(1);
        }
        ADD_FAILURE() << "never ready to tap: " << name;
        return false;
    }

    // A start of the application past the intro, then the menu's own battle start in `area`
    // (opened if need be) with the first class, as a new player's first run makes it.
    void StartFirstBattle(int area) {
        Z_Database::Game_IsStart = false;
        Z_Database::Game_IsIntro = true;
        engine::SceneManager::LoadSceneNow("A_Loading");
        ASSERT_TRUE(RunUntilScene("A_MainMenu", 2000));
        engine::GameObject* cam = Find("Main Camera");
        auto* menu = cam ? cam->GetComponent<A_MainMenuInformation>() : nullptr;
        ASSERT_NE(menu, nullptr);
        menu->MainMenuInformation();
        Z_Database::Game_AreaMaxNum = std::max(Z_Database::Game_AreaMaxNum, area);
        Z_Database::Game_AreaID = area;
        if (menu->SelectClassID != 41) menu->Select_Class(41);
        menu->Button_AreaStart();
        ASSERT_TRUE(RunUntilScene("C_BattleField", 120));
    }

    // Frames of play with the unit kept alive: for tests about what the screens show.
    void PlayDivine(int frames) {
        for (int f = 0; f < frames; ++f) {
            C_Battle_AllyUnit::IsDivine = true;
            Frames(1);
        }
    }

    // From a seeded start-up to the end of the opening of a run of the first class in area 1,
    // with `learned` as its ability list; null if a scene never came.
    C_Battle_Manager* StartDivineBattle(std::uint64_t seed, std::vector<int> learned) {
        engine::Random::Seed(seed);
        engine::SceneManager::LoadSceneNow("A_Loading");
        if (!RunUntilScene("A_MainMenu", 2000)) return nullptr;
        Z_Database::Game_AreaID = 1;
        Z_Database::Game_BattleClassID = 41;
        Z_Database::List_AllyAbilityLearn = std::move(learned);
        engine::SceneManager::Active().Find("Main Camera")->GetComponent<V_Ability_Manager>()->Start_Ability();
        if (!RunUntilScene("C_BattleField", 200)) return nullptr;
        Frames(1);
        auto* battle = Find("Main Camera")->GetComponent<C_Battle_Manager>();
        for (int f = 0; f < 600 && battle && !battle->StartStopGame; ++f) PlayDivine(1);
        return battle;
    }

    void BackKey() {
        backend.Queue(engine::Time::frameCount() + 1, {engine::InputKind::Key, 0.0f, 0.0f, engine::Key::Back});
        Frames(2);
    }
};
