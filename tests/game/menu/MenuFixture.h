#pragma once

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/runtime/SceneManager.h"
#include "game/menu/A_MainMenuInformation.h"
#include "game/state/SaveFiles.h"
#include "game/state/SaveSettings.h"
#include "game/state/Z_Database.h"
#include "support/GameFixture.h"

// The real menu scene over the shipped tables and banks, entered as after the start-up loader,
// with a fresh data folder and the progress of a new player who has seen the intro.
class MenuFixture : public GameFixture {
protected:
    using DB = Z_Database;

    void SetUp() override {
        GameFixture::SetUp();
        DB::Game_IsIntro = true;
        DB::Game_IsSound = true;
        DB::Game_JoyStickSize = 3;
        DB::Game_JoyStickLocation = 2;
        DB::List_AbilityClassObtain = {41};
        // As after an earlier session: the marker is known and every data migration has run
        // (they would rewrite journals and pay out snapshots).
        SaveSettings::Load();
        DB::Game_IsPassword = SaveSettings::FormatMarker;
        SaveFiles::WriteMarkerFile();
        DB::Array_RestoreValue = {0, 1, 1, 1, 1, 1, 1, 2, 0, 0};
        SaveFiles::WriteProgressFile(SaveFiles::ProgressFile::RestoreValue);
        // The snapshot files must say "nothing waits" unless a test writes one.
        SaveFiles::WriteAutoSaveFiles();
    }

    // Loads the language's tables and banks as the loader does, then enters the menu.
    A_MainMenuInformation* EnterMenu(int language = 2) {
        DB::Game_SystemLanguage = language;
        for (int stage = 0; stage < 6; ++stage) DB::LoadStage(stage);
        DB::Game_IsStart = true;
        engine::SceneManager::LoadSceneNow("A_MainMenu");
        return Menu();
    }

    A_MainMenuInformation* Menu() {
        engine::GameObject* cam = scene().Find("Main Camera");
        return cam ? cam->GetComponent<A_MainMenuInformation>() : nullptr;
    }

    // A tap in canvas pixels (origin top-left), down and up in the next two frames.
    void Tap(float x, float y) {
        const auto next = engine::Time::frameCount() + 1;
        backend.Queue(next, {engine::InputKind::PointerDown, x, y});
        backend.Queue(next + 1, {engine::InputKind::PointerUp, x, y});
        Frames(3);
    }

    void BackKey() {
        backend.Queue(engine::Time::frameCount() + 1, {engine::InputKind::Key, 0.0f, 0.0f, engine::Key::Back});
        Frames(1);
    }

    static bool Shown(const engine::GameObject* o) { return o && o->activeSelf(); }
};
