#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/runtime/SceneManager.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/C_Battle_Manager.h"
#include "game/menu/A_MainMenuInformation.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/progression/V_ArtifactShow.h"
#include "game/progression/V_Artifact_Manager.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"
#include "support/MenuTaps.h"

namespace {

using DB = Z_Database;

// A player who has seen the intro plays battles, then spends their points through the menu's own
// buttons; the menu is driven only by taps and the back key.
class ProgressRoadTest : public MenuTapFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        DB::Game_IsIntro = true;
        DB::Game_Point = 0;
        DB::Game_AreaID = 0;
        DB::Game_BattleClassID = 0;
        DB::Game_IsStartBattle = false;
        DB::Game_ResearchLevel = 0;
        DB::Game_ResearchPoint = 0;
        DB::Game_ApplyExperimentID = 1;
        DB::Array_Research_Level.fill(0);
        DB::Array_ExperimentON.fill(false);
        DB::Array_ExperimentON[1] = true;
        DB::Array_JournalProgress.fill(0);
        DB::Array_AreaBestScoreNum.fill(0);
        DB::Array_AbilityClassPractice.fill(0);
        DB::Array_RestoreValue.fill(0);
        DB::List_AbilityClassObtain = {41};
        DB::List_Book_Artifact.clear();
    }
    void TearDown() override {
        DB::List_Book_Artifact.clear();
        GameFixture::TearDown();
    }

    void StartApplication() {
        DB::Game_IsStart = false;
        DB::Game_IsPassword.clear();
        DB::Game_SystemLanguage = 0;
        engine::SceneManager::LoadSceneNow("A_Loading");
        ASSERT_TRUE(RunUntilScene("A_MainMenu", 600));
        Frames(60);
    }

    A_MainMenuInformation* Menu() {
        engine::GameObject* cam = Find("Main Camera");
        return cam ? cam->GetComponent<A_MainMenuInformation>() : nullptr;
    }

    bool Tap(engine::GameObject* o) {
        if (TapObject(o)) return true;
        ADD_FAILURE() << "cannot tap " << (o ? o->name() : std::string("nothing"));
        return false;
    }

    void Pointer(engine::InputKind kind, float x, float y) {
        backend.Queue(engine::Time::frameCount() + 1, {kind, x, y});
        Frames(1);
    }

    // Where the thumb rests on the floating stick (canvas pixels, y down) and how far it drags.
    static constexpr float kTiredAfter = 400.0f;
    static constexpr float kStickX = 360.0f, kStickY = 1000.0f, kStickReach = 60.0f;

    // A new player's steering: a wide circle round the starting point, bending away from the
    // enemies close by.
    static engine::Vec3 Steer(engine::Vec3 unit, engine::Vec3 centre) {
        constexpr float kRadius = 7.0f;
        constexpr float kFear = 3.5f;
        float ox = unit.x - centre.x, oy = unit.y - centre.y;
        float r = std::sqrt(ox * ox + oy * oy);
        if (r < 0.01f) {
            ox = 1.0f;
            oy = 0.0f;
            r = 1.0f;
        }
        ox /= r;
        oy /= r;
        float dx = -oy + ox * (kRadius - r) / kRadius * 1.5f;
        float dy = ox + oy * (kRadius - r) / kRadius * 1.5f;
        for (int slot : C_Battle_Manager::List_BattleUnitEnemy) {
            const engine::Vec3 e = C_Battle_Manager::List_Transform_ObjEGUnit[static_cast<std::size_t>(slot)]->localPosition();
            const float ex = unit.x - e.x, ey = unit.y - e.y;
            const float d2 = ex * ex + ey * ey;
            if (d2 > kFear * kFear || d2 < 1e-6f) continue;
            dx += ex * 1.2f / d2;
            dy += ey * 1.2f / d2;
        }
        const float n = std::sqrt(dx * dx + dy * dy);
        if (n < 1e-6f) return {};
        return {dx / n, dy / n, 0.0f};
    }

    struct BattleStart {
        float hpMaxRatio;
        float hpMax;
        std::vector<int> learned;
    };

    // From the main screen: class 41, area 1, a battle stood through to its end taking the first
    // card of every offer, and back to the menu. Returns what the battle applied at its start.
    BattleStart PlayBattle() {
        BattleStart start{};
        A_MainMenuInformation* m = Menu();
        if (!m) {
            ADD_FAILURE() << "no menu";
            return start;
        }
        if (!m->Obj_FieldClass->activeSelf()) TapWhenReady("Obj_ButtonFieldClass_IN");
        if (m->SelectClassID != 41) TapWhenReady("41");
        if (!m->Obj_FieldArea->activeSelf()) TapWhenReady("Obj_ButtonFieldArea_IN");
        TapWhenReady("Obj_ButtonAreaStart");
        if (!RunUntilScene("C_BattleField", 120)) {
            ADD_FAILURE() << "no battle";
            return start;
        }
        Frames(2);  // the battle's set-up resets the run flags
        engine::GameObject* cam = Find("Main Camera");
        auto* bm = cam ? cam->GetComponent<C_Battle_Manager>() : nullptr;
        if (!bm || !bm->Transform_UnitAlly) {
            ADD_FAILURE() << "no battle controller";
            return start;
        }
        const engine::Vec3 centre = bm->Transform_UnitAlly->localPosition();
        bool recorded = false;
        bool fingerDown = false;
        // Offers pause the clock, so the frames run longer than the survival time.
        for (int f = 0; f < 60 * 3000 && !C_Battle_Manager::Battle_IsEndFade; ++f) {
            // The opening's first offer comes after the unit has derived its values.
            if (!recorded && DB::Scene_PresentAdd == "Ability") {
                recorded = true;
                start = {DB::AllyUnitVar_HpMaxRatioU, C_Battle_AllyUnit::UnitApply_HpMax, DB::List_AllyAbilityLearn};
            }
            if (DB::Scene_PresentAdd == "Ability") {
                // The finger leaves the stick to take the first card.
                if (fingerDown) Pointer(engine::InputKind::PointerUp, kStickX, kStickY);
                fingerDown = false;
                auto* offer = cam->GetComponent<V_Ability_Manager>();
                // A trait offer: the first trait, then the decision.
                if (offer && offer->Obj_CanvasAbilityCh && offer->Obj_CanvasAbilityCh->activeInHierarchy()) {
                    if (TapObject(offer->Obj_ButtonAbilityCh_Decision)) continue;
                    if (TapObject(offer->Array_ButtonAbilityCh[1])) continue;
                }
                if (offer && !offer->List_ObjAbility.empty() && TapObject(offer->List_ObjAbility.front())) continue;
                Frames(1);
                continue;
            }
            if (DB::Scene_PresentAdd == "Artifact") {
                // An artifact choice: this player leaves every artifact, so only research and the
                // experiment tell the battles apart.
                if (fingerDown) Pointer(engine::InputKind::PointerUp, kStickX, kStickY);
                fingerDown = false;
                auto* choice = cam->GetComponent<V_Artifact_Manager>();
                if (choice && choice->Obj_CanvasArtifact && choice->Obj_CanvasArtifact->activeSelf() &&
                    TapObject(choice->Obj_Button_ArtifactDiscard_S))
                    continue;
                Frames(1);
                continue;
            }
            if (DB::Game_SurvivalTime >= kTiredAfter) {
                // Tired of running: the player stands still until the horde ends the run.
                if (fingerDown) Pointer(engine::InputKind::PointerUp, kStickX, kStickY);
                fingerDown = false;
                Frames(1);
            } else if (fingerDown && !bm->Obj_JoyStickBackGround->activeSelf()) {
                // The press went to something else (the opening's fade takes every press): lift and retry.
                Pointer(engine::InputKind::PointerUp, kStickX, kStickY);
                fingerDown = false;
            } else if (!fingerDown) {
                Pointer(engine::InputKind::PointerDown, kStickX, kStickY);
                fingerDown = true;
            } else {
                const engine::Vec3 d = Steer(bm->Transform_UnitAlly->localPosition(), centre);
                Pointer(engine::InputKind::PointerMove, kStickX + d.x * kStickReach, kStickY - d.y * kStickReach);
            }
        }
        if (fingerDown) Pointer(engine::InputKind::PointerUp, kStickX, kStickY);
        std::printf("[ battle   ] survived %.0f s, %d kills, %d points in all\n", DB::Game_SurvivalTime, DB::Game_KillMonsterNum,
                    DB::Game_Point);
        EXPECT_TRUE(C_Battle_Manager::Battle_IsEndFade);
        // A run that completes a journal shows its pop-up (and a final one the ending's sheets)
        // before the result: the player taps each away.
        bool ended = false;
        for (int i = 0; i < 3000 && !ended; ++i) {
            ended = TapObject(Find("Obj_ButtonEnd"));
            if (!ended && !TapObject(Find("Obj_FieldJournal")) && !TapObject(Find("Obj_EndingSheet"))) Frames(1);
        }
        EXPECT_TRUE(ended) << "never ready to tap: Obj_ButtonEnd";
        for (int i = 0; i < 3000 && engine::SceneManager::ActiveName() == "C_BattleField"; ++i) {
            engine::GameObject* reward = Find("Obj_Button_RewardClass");
            if (reward && reward->activeInHierarchy()) TapWhenReady("Obj_Button_RewardClass");
            Frames(1);
        }
        EXPECT_EQ(engine::SceneManager::ActiveName(), "A_MainMenu");
        Frames(60);
        return start;
    }
};

int ResearchPrice(int level) { return TableRowAt(DB::Dictionary_Explain, level).Int("연구포인트 적용"); }
int ExperimentPrice(int id) { return TableRowAt(DB::Dictionary_Ability, 330 + id).Int("요구레벨"); }
bool Contains(const std::vector<int>& v, int id) { return std::find(v.begin(), v.end(), id) != v.end(); }

TEST_F(ProgressRoadTest, PointsOfRealBattlesBuyResearchAndAnExperimentThatTheNextBattleApplies) {
    engine::Random::Seed(2027);
    StartApplication();
    ASSERT_NE(Menu(), nullptr);
    // The cheapest experiment beyond the first, and the first research level.
    int experiment = 2;
    for (int id = 3; id <= 5; ++id) {
        if (ExperimentPrice(id) < ExperimentPrice(experiment)) experiment = id;
    }
    const int needed = ResearchPrice(1) + ExperimentPrice(experiment);
    BattleStart first = PlayBattle();
    ASSERT_FALSE(first.learned.empty());
    int battles = 1;
    while (DB::Game_Point < needed && battles < 16 && !HasFailure()) {
        PlayBattle();
        ++battles;
    }
    ASSERT_GE(DB::Game_Point, needed) << "after " << battles << " battles";
    std::printf("[ battles  ] %d battles earned %d points\n", battles, DB::Game_Point);

    A_MainMenuInformation* m = Menu();
    BackKey();  // the area panel
    BackKey();  // the class panel
    ASSERT_FALSE(m->Obj_FieldClass->activeSelf());

    // Research: a level bought, its point spent on node 1.
    const int points = DB::Game_Point;
    ASSERT_TRUE(Tap(m->Obj_ButtonFieldResearch_IN));
    ASSERT_TRUE(m->Obj_FieldResearch->activeSelf());
    ASSERT_TRUE(Tap(m->Obj_ButtonResearchPurchase_IN));
    ASSERT_TRUE(m->Obj_FieldResearchPurchase->activeSelf());
    ASSERT_TRUE(Tap(m->Obj_ButtonResearchPurchase_Select));
    EXPECT_EQ(DB::Game_Point, points - ResearchPrice(1));
    EXPECT_EQ(DB::Game_ResearchLevel, 1);
    EXPECT_EQ(m->Text_Point->text(), "P " + std::to_string(DB::Game_Point));
    ASSERT_TRUE(Tap(m->Obj_ButtonResearchPurchase_OUT));
    EXPECT_FALSE(m->Obj_FieldResearchPurchase->activeSelf());
    ASSERT_TRUE(Tap(m->Array_ReseachPortrait[1]->gameObject()));
    EXPECT_EQ(m->Select_ResearchID, 1);
    ASSERT_TRUE(Tap(m->Obj_ButtonResearch_Select));
    EXPECT_EQ(DB::Array_Research_Level[1], 1);
    EXPECT_EQ(DB::Game_ResearchPoint, 0);
    ASSERT_TRUE(Tap(m->Obj_ButtonFieldResearch_OUT));
    EXPECT_FALSE(m->Obj_FieldResearch->activeSelf());

    // Experiments: the cheapest one bought and applied.
    ASSERT_TRUE(Tap(m->Obj_ButtonFieldExperiment_IN));
    ASSERT_TRUE(Tap(m->Array_Experiment_Motion[static_cast<std::size_t>(experiment)]->gameObject()));
    ASSERT_TRUE(m->Obj_ExperimentInf->activeSelf());
    ASSERT_TRUE(Tap(m->Obj_ButtonExperiment_Sale));
    EXPECT_TRUE(DB::Array_ExperimentON[static_cast<std::size_t>(experiment)]);
    ASSERT_TRUE(Tap(m->Obj_ButtonExperiment_Select));
    EXPECT_EQ(DB::Game_ApplyExperimentID, experiment);
    ASSERT_TRUE(Tap(m->Obj_ButtonFieldExperiment_OUT));
    EXPECT_EQ(DB::Game_Point, points - ResearchPrice(1) - ExperimentPrice(experiment));

    // The next battle learns both and its stats show them.
    BattleStart next = PlayBattle();
    EXPECT_TRUE(Contains(next.learned, 221));
    EXPECT_TRUE(Contains(next.learned, 330 + experiment));
    EXPECT_FALSE(Contains(first.learned, 221));
    auto hpBonus = [](int row) {
        const TableRow& r = TableRowAt(DB::Dictionary_Ability, row);
        float sum = 0.0f;
        for (int k = 1; k <= 8; ++k) {
            char id[32], value[32];
            std::snprintf(id, sizeof id, "효과ID_%02d", k);
            std::snprintf(value, sizeof value, "효과ID_%02d값", k);
            if (r.Int(id) == 20) sum += r.Float(value);
        }
        return sum;
    };
    EXPECT_EQ(next.hpMaxRatio, first.hpMaxRatio + hpBonus(221) + hpBonus(330 + experiment));
    if (hpBonus(221) + hpBonus(330 + experiment) > 0.0f) EXPECT_GT(next.hpMax, first.hpMax);
}

// Every progress panel opens with its button and closes with its own close button and with the
// back key; the menu's points texts follow every purchase.
TEST_F(ProgressRoadTest, EveryProgressPanelOpensAndClosesWithItsButtonAndTheBackKey) {
    DB::Array_JournalProgress[1] = 1000000;  // the first journal entry is complete
    DB::List_Book_Artifact = {101};          // and one artifact has been drawn
    StartApplication();
    A_MainMenuInformation* m = Menu();
    ASSERT_NE(m, nullptr);
    struct Panel {
        const char* name;
        std::function<engine::GameObject*()> open, panel, close;
    };
    const std::vector<Panel> panels = {
        {"research", [m] { return m->Obj_ButtonFieldResearch_IN; }, [m] { return m->Obj_FieldResearch; },
         [m] { return m->Obj_ButtonFieldResearch_OUT; }},
        {"research purchase", [m] { return m->Obj_ButtonResearchPurchase_IN; }, [m] { return m->Obj_FieldResearchPurchase; },
         [m] { return m->Obj_ButtonResearchPurchase_OUT; }},
        {"experiments", [m] { return m->Obj_ButtonFieldExperiment_IN; }, [m] { return m->Obj_FieldExperiment; },
         [m] { return m->Obj_ButtonFieldExperiment_OUT; }},
        {"journal", [m] { return m->Obj_ButtonFieldJournal_IN; }, [m] { return m->Obj_FieldJournal; },
         [m] { return m->Obj_ButtonFieldJournal_OUT; }},
        {"encyclopedia", [m] { return m->Obj_ButtonBook_IN; }, [m] { return m->Obj_FieldBook; }, [m] { return m->Obj_ButtonBook_OUT; }},
    };
    for (bool byBackKey : {false, true}) {
        for (const Panel& p : panels) {
            SCOPED_TRACE(std::string(p.name) + (byBackKey ? " by the back key" : " by its button"));
            const bool nested = std::string(p.name) == "research purchase";
            if (nested) ASSERT_TRUE(Tap(m->Obj_ButtonFieldResearch_IN));
            ASSERT_TRUE(Tap(p.open()));
            EXPECT_TRUE(p.panel()->activeSelf());
            if (byBackKey) {
                BackKey();
            } else {
                ASSERT_TRUE(Tap(p.close()));
            }
            EXPECT_FALSE(p.panel()->activeSelf());
            if (nested) {
                EXPECT_TRUE(m->Obj_FieldResearch->activeSelf());
                BackKey();
                EXPECT_FALSE(m->Obj_FieldResearch->activeSelf());
            }
            EXPECT_FALSE(m->Obj_CanvasGameExit->activeSelf());
        }
    }

    // The journal detail and the encyclopedia's ability detail lie over their panels.
    ASSERT_TRUE(Tap(m->Obj_ButtonFieldJournal_IN));
    EXPECT_FALSE(TapObject(m->Array_JournalButton[2]));  // still locked
    ASSERT_TRUE(Tap(m->Array_JournalButton[1]));
    EXPECT_TRUE(m->Obj_FieldJournalShow->activeSelf());
    ASSERT_TRUE(Tap(m->Obj_ButtonFieldJournalShow_OUT));
    EXPECT_FALSE(m->Obj_FieldJournalShow->activeSelf());
    ASSERT_TRUE(Tap(m->Array_JournalButton[1]));
    BackKey();
    EXPECT_FALSE(m->Obj_FieldJournalShow->activeSelf());
    EXPECT_TRUE(m->Obj_FieldJournal->activeSelf());
    BackKey();
    EXPECT_FALSE(m->Obj_FieldJournal->activeSelf());
    BackKey();
    EXPECT_TRUE(m->Obj_CanvasGameExit->activeSelf());
    BackKey();
    EXPECT_FALSE(m->Obj_CanvasGameExit->activeSelf());
    ASSERT_TRUE(Tap(m->Obj_ButtonBook_IN));
    ASSERT_TRUE(Tap(m->Obj_ButtonBook_Ability));
    EXPECT_TRUE(m->Obj_FieldGroundBook_Ability->activeSelf());
    ASSERT_TRUE(Tap(m->Obj_FieldBook_Ability->transform().GetChild(0)->gameObject()));
    auto* unit = m->Obj_MainCamera->GetComponent<C_Battle_AllyUnit>();
    EXPECT_TRUE(unit->Obj_FieldAbilityDetail->activeSelf());
    ASSERT_TRUE(Tap(unit->Obj_ButtonAbilityDetailExit));
    EXPECT_FALSE(unit->Obj_FieldAbilityDetail->activeSelf());
    ASSERT_TRUE(Tap(m->Obj_FieldBook_Ability->transform().GetChild(0)->gameObject()));
    BackKey();
    EXPECT_FALSE(unit->Obj_FieldAbilityDetail->activeSelf());
    EXPECT_TRUE(m->Obj_FieldBook->activeSelf());

    // An artifact card opens the read-only artifact detail, which the back key closes first too.
    ASSERT_TRUE(Tap(m->Obj_ButtonBook_Artifact));
    ASSERT_EQ(m->Obj_FieldBook_Artifact->transform().childCount(), 2);  // its normal and reinforced forms
    auto* artifacts = m->Obj_MainCamera->GetComponent<V_ArtifactShow>();
    ASSERT_NE(artifacts, nullptr);
    ASSERT_TRUE(Tap(m->Obj_FieldBook_Artifact->transform().GetChild(1)->gameObject()));
    EXPECT_TRUE(artifacts->Obj_FieldArtifactDetailB->activeSelf());
    BackKey();
    EXPECT_FALSE(artifacts->Obj_FieldArtifactDetailB->activeSelf());
    EXPECT_TRUE(m->Obj_FieldBook->activeSelf());
    BackKey();
    EXPECT_FALSE(m->Obj_FieldBook->activeSelf());
}

}  // namespace
