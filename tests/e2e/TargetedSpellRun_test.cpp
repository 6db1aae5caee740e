#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/io/Device.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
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
class SpellRunFixture : public GameFixture {
protected:
    bool stopAtFirstKill_ = true;
    // Pools watched during a run, and whether anything was taken from each.
    std::vector<BM::Pool*> watched_;
    std::vector<bool> launched_;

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
    void Play(const SpellRun& run, float seconds, const std::string& shot, int classId = 41) {
        engine::Random::Seed(4242);
        // Pictures of the field may be taken with the Korean texts too.
        const char* lang = std::getenv("EF_SPELL_SCREENSHOTS_LANG");
        if (!shot.empty() && lang && std::string(lang) == "ko")
            engine::Device::SetSystemLanguage(engine::SystemLanguage::Korean);
        engine::SceneManager::LoadSceneNow("A_Loading");
        ASSERT_TRUE(RunUntilScene("A_MainMenu", 2000));
        DB::Game_AreaID = 1;
        DB::Game_BattleClassID = classId;
        // The menu's own start: class, magic bullet, then the learned spell and traits, and the
        // stat rebuild that switches them on (with the class's own starting spells).
        DB::List_AllyAbilityLearn = {classId, 1};
        if (run.spell > 0) DB::List_AllyAbilityLearn.push_back(run.spell);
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
        std::vector<std::size_t> full;
        for (BM::Pool* pool : watched_) full.push_back(pool->size());
        launched_.assign(watched_.size(), false);
        int shotFrame = -1;
        float lastDps = 0.0f;
        bool shotTaken = false;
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
            for (std::size_t i = 0; i < watched_.size(); ++i)
                if (watched_[i]->size() < full[i]) launched_[i] = true;
            const float dps = run.magicId > 0 ? DB::Array_MagicDPS[static_cast<std::size_t>(run.magicId)] : 0.0f;
            if (dps > 0.0f && shotFrame < 0) shotFrame = f;
            // The picture: the first hit after ten seconds, when the field has filled.
            if (!shot.empty() && f >= 600 && dps > lastDps && !shotTaken) {
                backend.RequestScreenshot(shot, -1);
                backend.WriteScreenshot(engine::SceneManager::Active());
                shotTaken = true;
            }
            lastDps = dps;
            if (!shot.empty() && !shotTaken) continue;
            if (stopAtFirstKill_ && DB::Game_KillMonsterNum > 0 && shotFrame >= 0 && f > shotFrame) break;
        }
    }
};

class TargetedSpellE2E : public SpellRunFixture, public ::testing::WithParamInterface<SpellRun> {};

TEST_P(TargetedSpellE2E, CastsInABattleAndKills) {
    const SpellRun& run = GetParam();
    std::string shot;
    if (const char* dir = std::getenv("EF_SPELL_SCREENSHOTS")) {
        const char* lang = std::getenv("EF_SPELL_SCREENSHOTS_LANG");
        shot = std::string(dir) + "/" + run.name + (lang ? std::string("_") + lang : std::string()) + ".png";
    }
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

// The classes that start with these spells: each starting spell fires in the first battle of
// the class, with nothing learned on top of what the menu's start gives it, and a lone starting
// spell also books damage. (The class with every spell fills the field with them: its slow
// tornadoes fire but may find nobody left in their way.)
struct ClassRun {
    const char* name;
    int classId;
    std::vector<int> magicIds;
    std::vector<BM::Pool*> pools;
};
void PrintTo(const ClassRun& r, std::ostream* os) { *os << r.name; }

class StartingSpellE2E : public SpellRunFixture, public ::testing::WithParamInterface<ClassRun> {};

TEST_P(StartingSpellE2E, FiresInTheFirstBattle) {
    const ClassRun& c = GetParam();
    stopAtFirstKill_ = false;
    watched_ = c.pools;
    Play(SpellRun{c.name, 0, 0, {}}, 30.0f, {}, c.classId);
    for (std::size_t i = 0; i < c.pools.size(); ++i) EXPECT_TRUE(launched_[i]) << "magic id " << c.magicIds[i];
    if (c.magicIds.size() == 1) EXPECT_GT(DB::Array_MagicDPS[static_cast<std::size_t>(c.magicIds[0])], 0.0f);
}

INSTANTIATE_TEST_SUITE_P(ClassesWithTheseSpells, StartingSpellE2E,
                         ::testing::Values(ClassRun{"Pyromancer", 42, {7}, {&BM::List_BulletFireball_Empty}},
                                           ClassRun{"Stormcaller", 44, {5}, {&BM::List_ExplosionAlly_Thunder_Empty}},
                                           ClassRun{"Windcaller", 51, {12}, {&BM::List_Tornado_Empty}},
                                           ClassRun{"ArcMage", 52, {13}, {&BM::List_BulletElectric_Empty}},
                                           ClassRun{"Energist", 54, {16}, {&BM::List_EnergyBullet_Empty}},
                                           ClassRun{"RayMage", 56, {18}, {&BM::List_BulletArcaneRay_Empty}},
                                           ClassRun{"GrandMagister", 64, {5, 7, 12, 13, 16, 18},
                                                    {&BM::List_ExplosionAlly_Thunder_Empty, &BM::List_BulletFireball_Empty,
                                                     &BM::List_Tornado_Empty, &BM::List_BulletElectric_Empty,
                                                     &BM::List_EnergyBullet_Empty, &BM::List_BulletArcaneRay_Empty}}),
                         [](const ::testing::TestParamInfo<ClassRun>& i) { return std::string(i.param.name); });

}  // namespace
