#pragma once

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/runtime/SceneManager.h"
#include "game/battle/C_Battle_EnemyUnit.h"
#include "game/battle/C_Battle_Manager.h"
#include "game/state/GameTables.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"
#include "support/GameFixture.h"

// The battle scene over the shipped tables (English), entered straight from a fresh menu-entry
// state; pictures are not loaded, so every sprite is the missing one.
class BattleFixture : public GameFixture {
protected:
    using DB = Z_Database;
    using BM = C_Battle_Manager;

    void SetUp() override {
        GameFixture::SetUp();
        engine::Random::Seed(1234);
        DB::Game_SystemLanguage = 2;
        ASSERT_TRUE(LoadGameTables(2).empty());
        DB::ResetRunInformation();
        DB::Game_AreaID = 1;
        DB::Game_IsStartBattle = true;
        DB::Game_IsLoadAutoSave = false;
        // A resumed battle of an earlier test restores whatever its snapshot held into these.
        DB::ResetEnemyUnitVars();
        DB::Game_KillMonsterNum = 0;
        DB::AllyUnitGlobal_Level = 0;
    }

    // Loads the battle scene and runs its first frame, in which the controller sets up.
    void EnterBattle() {
        engine::SceneManager::LoadSceneNow("C_BattleField");
        Frames(1);
        bm = engine::SceneManager::Active().Find("Main Camera")->GetComponent<BM>();
        ASSERT_NE(bm, nullptr);
    }

    // Runs frames until `seconds` of game time have passed.
    void Seconds(float seconds) {
        const double end = engine::Time::GameTimeExact() + seconds;
        while (engine::Time::GameTimeExact() + 1e-9 < end) Frames(1);
    }

    // Takes the first regular body and sets it up as `id` at (x, y), as a spawner would.
    C_Battle_EnemyUnit* Spawn(int id, float x = 3.0f, float y = 0.0f, float specialB = 0.0f) {
        engine::GameObject* body = BM::TakeFromPool(BM::List_BattleUnitEnemy_Empty);
        BM::List_BattleUnitEnemy.push_back(body->nameInt() - 10000);
        body->transform().setLocalPosition({x, y, 10.0f});
        C_Battle_EnemyUnit* e = BM::EnemyOfName(*body);
        e->Start_Unit(id, 0.0f, specialB);
        return e;
    }

    BM* bm = nullptr;
};
