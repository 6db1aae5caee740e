#pragma once

#include <algorithm>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/menu/A_MainMenuInformation.h"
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

    void BackKey() {
        backend.Queue(engine::Time::frameCount() + 1, {engine::InputKind::Key, 0.0f, 0.0f, engine::Key::Back});
        Frames(2);
    }
};
