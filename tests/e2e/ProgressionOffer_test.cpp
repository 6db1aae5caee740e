// A real run from the menu: the run start learns the class and fades into the battle; kills fill
// the mana bar; the level-up offer pauses the battle (game time stands, real-time waits run); a
// tap takes a card, which changes the stats and the unit's applied values, and play resumes.
// The second test plays a seeded run that always takes the first card and records the levels.

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/battle/C_Battle_Manager.h"
#include "game/progression/AbilityTable.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/progression/V_Artifact_Manager.h"
#include "game/progression/X_Select_Ability.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"
#include "support/GameFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <cstdlib>

namespace {

using BM = C_Battle_Manager;
using DB = Z_Database;
using AU = C_Battle_AllyUnit;
using VA = V_Ability_Manager;

// The applied level of each spell, to see the unit's recompute follow the stat rebuild.
float AU::*const kAppliedLevel[21] = {
    nullptr,           &AU::UnitApply_MagicBullet_P, &AU::UnitApply_IceNova_P,      &AU::UnitApply_Spirit_P,
    &AU::UnitApply_Satellite_P, &AU::UnitApply_Thunder_P, &AU::UnitApply_Shield_P,  &AU::UnitApply_Fireball_P,
    &AU::UnitApply_ElectricZone_P, &AU::UnitApply_Tsunami_P, &AU::UnitApply_Meteor_P, &AU::UnitApply_Ghost_P,
    &AU::UnitApply_Tornado_P,  &AU::UnitApply_Electric_P, &AU::UnitApply_Armageddon_P, &AU::UnitApply_Incinerate_P,
    &AU::UnitApply_EnergyBullet_P, &AU::UnitApply_Blizzard_P, &AU::UnitApply_ArcaneRay_P, &AU::UnitApply_MagicCircle_P,
    &AU::UnitApply_LavaField_P,
};

class ProgressionE2E : public GameFixture {
protected:
    void Tap(engine::GameObject* target) {
        const engine::Vec3 c = target->transform().position();
        const float x = c.x, y = engine::kCanvasHeight - c.y;
        const std::int64_t f = engine::Time::frameCount();
        backend.Queue(f + 1, {engine::InputKind::PointerDown, x, y});
        backend.Queue(f + 2, {engine::InputKind::PointerUp, x, y});
        Frames(3);
    }

    // Start-up, the menu, and the run start of the first class in area 1.
    bool StartRun(std::uint64_t seed) {
        engine::Random::Seed(seed);
        engine::SceneManager::LoadSceneNow("A_Loading");
        if (!RunUntilScene("A_MainMenu", 2000)) return false;
        DB::Game_AreaID = 1;
        DB::Game_BattleClassID = 41;
        DB::List_AllyAbilityLearn = {41, 1};
        VA* menu = engine::SceneManager::Active().Find("Main Camera")->GetComponent<VA>();
        if (!menu) return false;
        menu->Start_Ability();
        if (!RunUntilScene("C_BattleField", 200)) return false;
        Frames(1);
        engine::GameObject* cam = engine::SceneManager::Active().Find("Main Camera");
        manager = cam->GetComponent<VA>();
        return manager != nullptr;
    }

    bool OfferOpen() const { return manager->Obj_CanvasAbility && manager->Obj_CanvasAbility->activeSelf(); }

    // Takes card `index` (or the first one), and option 1 when it opens the trait offer.
    int TakeCard(int index) {
        for (int f = 0; f < 60 && !VA::Ability_SelectON; ++f) Frames(1);
        auto* card = manager->List_ObjAbility[static_cast<std::size_t>(index)]->GetComponent<X_Select_Ability>();
        const int id = card->Apply_AbilityID;
        Tap(card->gameObject());
        if (manager->Obj_CanvasAbilityCh->activeSelf()) {
            Tap(manager->Array_ButtonAbilityCh[1]);
            Tap(manager->Obj_ButtonAbilityCh_Decision);
        }
        return id;
    }

    bool ArtifactChoiceOpen() const {
        auto* choice = manager->Obj_MainCamera ? manager->Obj_MainCamera->GetComponent<V_Artifact_Manager>() : nullptr;
        return choice && choice->Obj_CanvasArtifact && choice->Obj_CanvasArtifact->activeSelf();
    }
    // The drawn artifact goes into the first empty slot, or in place as its upgrade; with every
    // slot taken it is left.
    void TakeArtifact() {
        auto* choice = manager->Obj_MainCamera->GetComponent<V_Artifact_Manager>();
        auto* equip = choice->Obj_Button_ArtifactSelect->GetComponent<engine::Button>();
        for (int k = 1; k <= V_Artifact_Manager::kSlots && !equip->interactable(); ++k)
            if (V_Artifact_Manager::SlotValue(k) == 0) Tap(choice->Obj_Artifact_Equip[static_cast<std::size_t>(k)]);
        Tap(equip->interactable() ? choice->Obj_Button_ArtifactSelect : choice->Obj_Button_ArtifactDiscard_S);
    }

    VA* manager = nullptr;
};

TEST_F(ProgressionE2E, KillsFillTheBarAndATappedCardChangesTheUnit) {
    ASSERT_TRUE(StartRun(20261227));
    EXPECT_EQ(DB::List_AllyAbilityLearn[2], 331) << "the run start learned the experiment";
    // Keep the unit alive: this test is about the offer, not survival.
    float lastFill = 0.0f;
    bool barMoved = false;
    for (int f = 0; f < 60 * 240 && !OfferOpen(); ++f) {
        AU::IsDivine = true;
        Frames(1);
        const float fill = manager->Img_ManaBar_Front->fillAmount();
        barMoved = barMoved || (fill > lastFill && DB::Game_KillMonsterNum > 0);
        lastFill = fill;
    }
    ASSERT_TRUE(OfferOpen()) << "no level filled in four minutes; kills " << DB::Game_KillMonsterNum;
    EXPECT_GT(DB::Game_KillMonsterNum, 0);
    EXPECT_TRUE(barMoved);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    const double gameTime = engine::Time::GameTimeExact();
    const float survival = DB::Game_SurvivalTime;
    const std::string shot = (std::filesystem::current_path() / "ProgressionOffer_screenshot.png").string();
    backend.RequestScreenshot(shot, engine::Time::frameCount() + 25);
    Frames(30);
    EXPECT_TRUE(backend.screenshotWritten());
    EXPECT_EQ(engine::Time::GameTimeExact(), gameTime) << "game time stands while the offer is open";
    EXPECT_EQ(DB::Game_SurvivalTime, survival);
    EXPECT_TRUE(VA::Ability_SelectON) << "the real-time tap block has run out";

    // Prefer a spell card that learns a level, so the applied level shows the change; best a new
    // spell, since the applied level is the skill's on switch (0 or 1).
    int pick = 0;
    bool newSpell = false;
    for (std::size_t i = 0; i < manager->List_ObjAbility.size(); ++i) {
        auto* card = manager->List_ObjAbility[i]->GetComponent<X_Select_Ability>();
        if (!IsSpellId(card->Apply_AbilityID) || card->Apply_AbilityChLevel != 0) continue;
        const bool isNew = SpellLevel(card->Apply_AbilityID) == 0.0f;
        if (newSpell && !isNew) continue;
        pick = static_cast<int>(i);
        newSpell = isNew;
    }
    auto* chosen = manager->List_ObjAbility[static_cast<std::size_t>(pick)]->GetComponent<X_Select_Ability>();
    const int id = chosen->Apply_AbilityID;
    const bool spell = IsSpellId(id) && chosen->Apply_AbilityChLevel == 0;
    AU* unit = manager->Obj_AllyUnit->GetComponent<AU>();
    const float levelBefore = spell ? SpellLevel(id) : 0.0f;
    const float appliedBefore = spell ? unit->*kAppliedLevel[id] : 0.0f;
    const std::size_t learnedBefore = DB::List_AllyAbilityLearn.size();

    EXPECT_EQ(TakeCard(pick), id);
    EXPECT_FALSE(OfferOpen());
    EXPECT_EQ(DB::AllyUnitGlobal_Level, 2);
    EXPECT_EQ(DB::List_AllyAbilityLearn.size(), learnedBefore + 1);
    if (spell) {
        EXPECT_EQ(DB::List_AllyAbilityLearn.back(), id);
        EXPECT_EQ(SpellLevel(id), levelBefore + 1.0f);
        EXPECT_EQ(unit->*kAppliedLevel[id], std::min(appliedBefore + 1.0f, 1.0f)) << "the unit re-derived its values";
    }
    EXPECT_EQ(DB::AllyUnitGlobal_ManaCost, 120.0f * 1.12f + 50.0f) << "the cost of level 2";
    EXPECT_GT(engine::Time::timeScale(), 0.0f);
    Frames(30);
    EXPECT_GT(engine::Time::GameTimeExact(), gameTime) << "play resumed";
}

// Area 1, the first class, a seeded run that always takes the first card while the stick walks
// the unit round a wide circle (so it meets the mana balls and does not stand in the crowd): the
// levels reached by 1, 3 and 5 minutes and how long it survives, printed for the balance note.
TEST_F(ProgressionE2E, FirstCardRunLevels) {
    ASSERT_TRUE(StartRun(7));
    int levelAt[3] = {0, 0, 0};
    const float marks[3] = {60.0f, 180.0f, 300.0f};
    int previous = DB::AllyUnitGlobal_Level;
    bool pressed = false;
    float angle = 0.0f;
    auto pointer = [&](engine::InputKind kind, float x, float y) {
        backend.Queue(engine::Time::frameCount() + 1, {kind, x, y});
    };
    for (int f = 0; f < 60 * 1200 && BM::Battle_IsPlay && !BM::Battle_IsEndFade; ++f) {
        if (OfferOpen() && DB::Scene_PresentAdd == "Ability" && VA::Ability_SelectON && !manager->List_ObjAbility.empty()) {
            if (pressed) {
                pointer(engine::InputKind::PointerUp, 360.0f, 1000.0f);
                Frames(1);
                pressed = false;
            }
            TakeCard(0);
            continue;
        }
        if (DB::Scene_PresentAdd == "Artifact" && ArtifactChoiceOpen()) {
            if (pressed) {
                pointer(engine::InputKind::PointerUp, 360.0f, 1000.0f);
                Frames(1);
                pressed = false;
            }
            TakeArtifact();
            continue;
        }
        if (!OfferOpen() && engine::Time::timeScale() > 0.0f) {
            // Press only once nothing covers the stick (the opening's fade, the revival's cover).
            engine::GameObject* under = engine::EventSystem::Raycast(engine::EventSystem::ToUi(360.0f, 1000.0f));
            if (!pressed && under && under->name() == "Obj_JoyStickClickGround") {
                pointer(engine::InputKind::PointerDown, 360.0f, 1000.0f);
                pressed = true;
            } else {
                angle += 6.2831853f / 2400.0f;
                pointer(engine::InputKind::PointerMove, 360.0f + 120.0f * std::cos(angle), 1000.0f + 120.0f * std::sin(angle));
            }
        }
        Frames(1);
        ASSERT_GE(DB::AllyUnitGlobal_Level, previous) << "levels never go down";
        previous = DB::AllyUnitGlobal_Level;
        if (std::getenv("EF_PROGRESS_TRACE") && engine::Time::frameCount() % 600 == 0)
            std::printf("t %.1f hp %.0f/%.0f kills %d mana %.1f/%.1f level %d live %zu\n", DB::Game_SurvivalTime, AU::Unit_Hp,
                        AU::UnitApply_HpMax, DB::Game_KillMonsterNum, DB::AllyUnitGlobal_ManaStock,
                        DB::AllyUnitGlobal_ManaCost, DB::AllyUnitGlobal_Level, BM::List_BattleUnitEnemy.size());
        for (int m = 0; m < 3; ++m)
            if (levelAt[m] == 0 && DB::Game_SurvivalTime >= marks[m]) levelAt[m] = DB::AllyUnitGlobal_Level;
    }
    std::printf("levels by 1, 3, 5 min: %d %d %d; survived %.0f s; kills %d; final level %d\n", levelAt[0], levelAt[1],
                levelAt[2], DB::Game_SurvivalTime, DB::Game_KillMonsterNum, DB::AllyUnitGlobal_Level);
    std::printf("learned:");
    for (int id : DB::List_AllyAbilityLearn) std::printf(" %d", id);
    std::printf("\n");
    EXPECT_GT(DB::Game_KillMonsterNum, 0);
}

}  // namespace
