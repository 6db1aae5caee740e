#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Device.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/C_Battle_Manager.h"
#include "game/menu/A_MainMenuInformation.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/progression/V_Artifact_Manager.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"
#include "support/GameFixture.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using BM = C_Battle_Manager;
using DB = Z_Database;
using AU = C_Battle_AllyUnit;

struct RunRecord {
    int deaths = 0;
    bool revived = false;
    float survival = 0.0f;
    int kills = 0;
    int level = 0;
    int reward = 0;
    int pointGain = 0;
    int best = 0;
    std::size_t liveAtEnd = 0;
    bool backInMenu = false;

    bool operator==(const RunRecord&) const = default;
};

class BattleE2E : public GameFixture {
protected:
    // Taps a button where it stands on the canvas, as a finger would.
    void Tap(engine::GameObject* button) {
        const engine::Vec3 c = button->transform().position();  // canvas pixels, origin bottom-left
        const float x = c.x, y = engine::kCanvasHeight - c.y;
        const std::int64_t f = engine::Time::frameCount();
        backend.Queue(f + 1, {engine::InputKind::PointerDown, x, y});
        backend.Queue(f + 2, {engine::InputKind::PointerUp, x, y});
        Frames(3);
    }

    // From the menu, through its own start: class 41, area 1, the start button's handler.
    void StartBattleFromTheMenu() {
        if (engine::SceneManager::ActiveName() != "A_MainMenu") {
            // As a first start finds them, whatever an earlier test of this process left.
            DB::Game_IsIntro = false;
            DB::Game_IsStartBattle = false;
            engine::SceneManager::LoadSceneNow("A_Loading");
            ASSERT_TRUE(RunUntilScene("A_MainMenu", 2000));
        }
        engine::GameObject* cam = engine::SceneManager::Active().Find("Main Camera");
        auto* menu = cam ? cam->GetComponent<A_MainMenuInformation>() : nullptr;
        ASSERT_NE(menu, nullptr);
        DB::Game_IsIntro = true;  // the first-run intro is the menu's own road
        menu->MainMenuInformation();
        DB::Game_AreaID = 1;
        if (menu->SelectClassID != 41) menu->Select_Class(41);  // a second tap would deselect it
        menu->Button_AreaStart();
        ASSERT_TRUE(RunUntilScene("C_BattleField", 120));
        Frames(1);
    }

    // A level-up offer pauses the battle until a card is taken: the player takes the first.
    void TakeOfferedCard() {
        if (DB::Scene_PresentAdd != "Ability") return;
        engine::GameObject* cam = engine::SceneManager::Active().Find("Main Camera");
        auto* offer = cam ? cam->GetComponent<V_Ability_Manager>() : nullptr;
        if (!offer || offer->List_ObjAbility.empty()) return;
        auto* b = offer->List_ObjAbility.front()->GetComponent<engine::Button>();
        if (b && b->interactable() && offer->List_ObjAbility.front()->activeInHierarchy()) Tap(offer->List_ObjAbility.front());
    }

    // An artifact choice: the player equips the drawn artifact as its upgrade or in the first
    // empty slot, and leaves it when every slot is taken.
    void TakeArtifact() {
        if (DB::Scene_PresentAdd != "Artifact") return;
        engine::GameObject* cam = engine::SceneManager::Active().Find("Main Camera");
        auto* choice = cam ? cam->GetComponent<V_Artifact_Manager>() : nullptr;
        if (!choice || !choice->Obj_CanvasArtifact || !choice->Obj_CanvasArtifact->activeSelf()) return;
        auto* equip = choice->Obj_Button_ArtifactSelect->GetComponent<engine::Button>();
        for (int k = 1; k <= V_Artifact_Manager::kSlots && !equip->interactable(); ++k)
            if (V_Artifact_Manager::SlotValue(k) == 0) Tap(choice->Obj_Artifact_Equip[static_cast<std::size_t>(k)]);
        Tap(equip->interactable() ? choice->Obj_Button_ArtifactSelect : choice->Obj_Button_ArtifactDiscard_S);
    }

    BM* Controller() {
        engine::GameObject* cam = engine::SceneManager::Active().Find("Main Camera");
        return cam ? cam->GetComponent<BM>() : nullptr;
    }

    // Start-up, the menu, and a battle of area 1 with the first class; the unit never moves.
    RunRecord PlayStandingStill(std::uint64_t seed) {
        RunRecord r;
        engine::Random::Seed(seed);
        const int pointsBefore = DB::Game_Point;
        StartBattleFromTheMenu();
        BM* bm = Controller();
        if (!bm) return r;

        bool wasLive = false;
        for (int f = 0; f < 60 * 600 && !BM::Battle_IsEndFade; ++f) {
            TakeOfferedCard();
            TakeArtifact();
            Frames(1);
            if (wasLive && !AU::Unit_IsLive) ++r.deaths;
            if (BM::IsRewardAdShow == 1 && AU::Unit_IsLive) r.revived = true;
            wasLive = AU::Unit_IsLive;
        }
        r.survival = DB::Game_SurvivalTime;
        r.kills = DB::Game_KillMonsterNum;
        r.level = bm->EnemyLevelNum;
        r.liveAtEnd = BM::List_BattleUnitEnemy.size();

        for (int f = 0; f < 120 && !bm->Obj_ButtonEnd->GetComponent<engine::Button>()->interactable(); ++f) Frames(1);
        r.reward = bm->RewardPoint;
        r.pointGain = DB::Game_Point - pointsBefore;
        r.best = DB::Array_AreaBestScoreNum[1];
        Tap(bm->Obj_ButtonEnd);
        for (int taps = 0; taps < 10 && engine::SceneManager::ActiveName() == "C_BattleField"; ++taps) {
            for (int f = 0; f < 400 && engine::SceneManager::ActiveName() == "C_BattleField" &&
                            !bm->Obj_Button_RewardClass->activeInHierarchy();
                 ++f)
                Frames(1);
            if (engine::SceneManager::ActiveName() != "C_BattleField") break;
            Tap(bm->Obj_Button_RewardClass);
        }
        r.backInMenu = RunUntilScene("A_MainMenu", 200);
        return r;
    }
};

// The whole road: the unit stands still until the enemies kill it, is revived once, dies again;
// the run is booked, the progress is saved, the snapshot discarded and the menu comes back.
TEST_F(BattleE2E, StandStillDieReviveDieAndReturnToTheMenu) {
    const RunRecord r = PlayStandingStill(20261227);
    std::printf("survival %.0f kills %d level %d reward %d live %zu\n", r.survival, r.kills, r.level, r.reward, r.liveAtEnd);
    EXPECT_EQ(r.deaths, 2);
    EXPECT_TRUE(r.revived);
    // Golden values of this seed: re-derive them only for an intended change of the run's
    // randomness or its rules.
    EXPECT_EQ(r.survival, 54.0f);
    EXPECT_EQ(r.kills, 70);
    EXPECT_EQ(r.level, 2);
    EXPECT_EQ(r.pointGain, r.reward);
    EXPECT_EQ(r.best, static_cast<int>(r.survival));
    EXPECT_TRUE(r.backInMenu);
    const std::filesystem::path data = engine::Device::PersistentDataPath();
    for (const char* f : {"/List_SingleValue.json", "/Array_AreaBestScoreNum.json", "/List_FirstValue.json"})
        EXPECT_TRUE(std::filesystem::exists(data.string() + f)) << f;
}

// The same seed gives the same run: two battles started alike from the menu after a first one.
TEST_F(BattleE2E, SeededRunRepeats) {
    PlayStandingStill(1);
    const RunRecord first = PlayStandingStill(99);
    const RunRecord second = PlayStandingStill(99);
    EXPECT_TRUE(first.backInMenu);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.deaths, 2);
}

// Three minutes of a seeded battle with the unit kept invulnerable: a golden value of a few
// fields catches any silent change to the spawners, the escalation or the enemies' walk.
TEST_F(BattleE2E, SeededThreeMinutesGolden) {
    engine::Random::Seed(4242);
    StartBattleFromTheMenu();
    while (DB::Game_SurvivalTime < 180.0f) {
        AU::IsDivine = true;
        TakeOfferedCard();
        TakeArtifact();
        Frames(1);
        ASSERT_TRUE(BM::Battle_IsPlay);
    }
    BM* bm = Controller();
    ASSERT_NE(bm, nullptr);
    double checksum = 0.0;
    for (int slot : BM::List_BattleUnitEnemy) {
        const engine::Vec3 p = BM::List_Transform_ObjEGUnit[static_cast<std::size_t>(slot)]->localPosition();
        checksum += static_cast<double>(slot) * 0.001 + p.x * 3.0 + p.y * 7.0;
    }
    std::printf("level %d live %zu regular pool %zu checksum %.3f\n", bm->EnemyLevelNum, BM::List_BattleUnitEnemy.size(),
                DB::List_UnitEnemyDistribution.size(), checksum);
    EXPECT_EQ(bm->EnemyLevelNum, 7);
    EXPECT_FLOAT_EQ(DB::EnemyUnitVar_HpMaxRatioU, 7 * 3.0f) << "each step grows the enemies";
    // Golden: re-derive these only for an intended change of the run's randomness or its rules.
    // The unit's skills take part, so a change to them moves these values too; so do the
    // artifact boxes it stands on, which it equips.
    EXPECT_EQ(BM::List_BattleUnitEnemy.size(), 349u);
    EXPECT_EQ(DB::List_UnitEnemyDistribution.size(), 55u);
    EXPECT_NEAR(checksum, 28818.494, 0.01);
    EXPECT_FLOAT_EQ(bm->EnemyCreateDelay, 0.4f - 0.027f - 0.0263f - 0.0256f - 0.0249f - 0.0242f - 0.0235f - 0.0228f);
}

}  // namespace
