#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/io/Device.h"
#include "engine/ui/Button.h"
#include "game/battle/C_Battle_Manager.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"
#include "support/GameFixture.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using BM = C_Battle_Manager;
using DB = Z_Database;
using AU = C_Battle_AllyUnit;

struct SpellRun {
    const char* name;
    int spell;                // ability id learned
    int magicId;              // where its damage is booked
    std::vector<int> traits;  // learned with it
};

void PrintTo(const SpellRun& r, std::ostream* os) { *os << r.name; }

// Each spell alone, then with each of its traits.
const SpellRun kRuns[] = {
    {"Fireball", 7, 7, {}},
    {"FireballBlastVariant", 7, 7, {420}},
    {"Constellation", 7, 7, {421}},
    {"EnergyBullet", 16, 16, {}},
    {"EnergyBulletBounce", 16, 16, {500}},
    {"EnergyBulletLong", 16, 16, {501}},
    {"Flare", 16, 16, {502}},
    {"Thunder", 5, 5, {}},
    {"ThunderRecast", 5, 5, {401}},
    {"ThunderOrbital", 5, 5, {402}},
    {"ThunderWide", 5, 5, {403}},
    {"Electric", 13, 13, {}},
    {"ElectricChain", 13, 13, {473}},
    {"Superconductivity", 13, 13, {475}},
    {"ArcaneRay", 18, 18, {}},
    {"ArcaneRayTwin", 18, 18, {518}},
    {"ArcaneRayHyperBeam", 18, 18, {519}},
    {"ArcaneRayElectromagnetic", 18, 18, {520}},
    {"Tornado", 12, 12, {}},
    {"TornadoBallLightning", 12, 12, {465}},
    {"Void", 12, 12, {466}},
};

// A real battle from the menu with the first class, the spell (and its traits) learned, the
// basic attack kept stopped and the unit kept from harm, so only the spell kills.
class TargetedSpellE2E : public GameFixture, public ::testing::WithParamInterface<SpellRun> {
protected:
    bool Tap(engine::GameObject* o) {
        auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
        if (!button || !button->interactable() || !o->activeInHierarchy()) return false;
        const engine::Vec3 p = o->transform().position();
        const auto next = engine::Time::frameCount() + 1;
        backend.Queue(next, {engine::InputKind::PointerDown, p.x, engine::kCanvasHeight - p.y});
        backend.Queue(next + 1, {engine::InputKind::PointerUp, p.x, engine::kCanvasHeight - p.y});
        Frames(3);
        return true;
    }

    // Plays until the spell has killed or `seconds` of battle have passed; with a screenshot
    // folder set, writes a picture of the field a moment after the spell first hits.
    void Play(const SpellRun& run, float seconds, const std::string& shot) {
        engine::Random::Seed(4242);
        engine::SceneManager::LoadSceneNow("A_Loading");
        ASSERT_TRUE(RunUntilScene("A_MainMenu", 2000));
        DB::Game_AreaID = 1;
        DB::Game_BattleClassID = 41;
        // The menu's own start: class, magic bullet, then the learned spell and traits, and the
        // stat rebuild that switches them on.
        DB::List_AllyAbilityLearn = {41, 1, run.spell};
        for (int t : run.traits) DB::List_AllyAbilityLearn.push_back(t);
        engine::GameObject* menuCam = engine::SceneManager::Active().Find("Main Camera");
        ASSERT_NE(menuCam, nullptr);
        auto* start = menuCam->GetComponent<V_Ability_Manager>();
        ASSERT_NE(start, nullptr);
        start->Start_Ability();
        ASSERT_TRUE(RunUntilScene("C_BattleField", 200));
        DB::Array_MagicDPS.fill(0.0f);
        DB::Game_KillMonsterNum = 0;
        Frames(1);
        engine::GameObject* cam = engine::SceneManager::Active().Find("Main Camera");
        ASSERT_NE(cam, nullptr);
        BM* bm = cam->GetComponent<BM>();
        auto* offer = cam->GetComponent<V_Ability_Manager>();
        int shotFrame = -1;
        const int frames = static_cast<int>(seconds * 60.0f);
        for (int f = 0; f < frames && !BM::Battle_IsEndFade; ++f) {
            bm->Script_AllyUnit->StopRoutine("Unit_DistanceAttack");
            AU::IsDivine = true;
            // No level-up offers, so nothing else is learned on the way.
            DB::AllyUnitGlobal_Level = 100;
            if (DB::Scene_PresentAdd == "Ability" && offer && !offer->List_ObjAbility.empty() &&
                Tap(offer->List_ObjAbility.front()))
                continue;
            Frames(1);
            if (std::getenv("EF_DBG") && f % 60 == 0)
                std::printf("f %d t %.1f P thunder %.0f elec %.0f run %d %d active %d scene %s\n", f, DB::Game_SurvivalTime,
                            bm->Script_AllyUnit->UnitApply_Thunder_P, bm->Script_AllyUnit->UnitApply_Electric_P,
                            bm->Script_AllyUnit->IsRoutineRunning("Play_ThunderA"),
                            bm->Script_AllyUnit->IsRoutineRunning("Play_Electric"),
                            bm->Script_AllyUnit->gameObject()->activeInHierarchy(), DB::Scene_PresentAdd.c_str());
            if (shotFrame < 0 && DB::Array_MagicDPS[static_cast<std::size_t>(run.magicId)] > 0.0f) shotFrame = f + 12;
            if (f == shotFrame && !shot.empty()) {
                backend.RequestScreenshot(shot, -1);
                backend.WriteScreenshot(engine::SceneManager::Active());
            }
            if (DB::Game_KillMonsterNum > 0 && shotFrame >= 0 && f > shotFrame) break;
        }
    }
};

TEST_P(TargetedSpellE2E, CastsInABattleAndKills) {
    const SpellRun& run = GetParam();
    std::string shot;
    if (const char* dir = std::getenv("EF_SPELL_SCREENSHOTS")) shot = std::string(dir) + "/" + run.name + ".png";
    Play(run, 90.0f, shot);
    const float damage = DB::Array_MagicDPS[static_cast<std::size_t>(run.magicId)];
    std::printf("%s: damage %.0f, kills %d at %.1f s;", run.name, damage, DB::Game_KillMonsterNum, DB::Game_SurvivalTime);
    for (std::size_t m = 0; m < DB::Array_MagicDPS.size(); ++m)
        if (DB::Array_MagicDPS[m] > 0.0f) std::printf(" [%zu] %.0f", m, DB::Array_MagicDPS[m]);
    std::printf("\n");
    EXPECT_GT(damage, 0.0f);
    EXPECT_GT(DB::Game_KillMonsterNum, 0);
    // The basic attack was kept stopped: its magic id booked nothing.
    EXPECT_EQ(DB::Array_MagicDPS[1], 0.0f);
}

INSTANTIATE_TEST_SUITE_P(EverySpell, TargetedSpellE2E, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<SpellRun>& i) { return std::string(i.param.name); });

}  // namespace
