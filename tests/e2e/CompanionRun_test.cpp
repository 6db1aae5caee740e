#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/battle/C_Battle_EnemyUnit.h"
#include "game/battle/C_Battle_Manager.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"
#include "support/GameFixture.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using BM = C_Battle_Manager;
using DB = Z_Database;
using AU = C_Battle_AllyUnit;

// A battle of area 1 with the first class whose learned list and equipped artifacts hold one
// preset; the unit stands still and takes the first card of every offer.
struct Preset {
    const char* name;
    std::vector<int> learned;    // after the class and the magic bolt
    std::vector<int> artifacts;  // equipment slots 1, 2, ...
    bool wounded = false;        // starts at half HP
    // A stat no card or artifact gives (the hydra zone's), set again after every stat rebuild.
    float hydra = 0.0f;
    // Kept out of harm's way, for presets that need more than the half minute a unit standing
    // still lasts.
    bool guarded = false;
};

struct Seen {
    float hpGained = 0.0f;      // HP regained between two frames, summed, outside level-ups
    int stunnedEnemies = 0;     // most enemies stunned at once
    bool springOut = false, bellOut = false, satelliteShown = false, spiritShown = false, zoneShown = false;
    float booked[60] = {};      // damage by magic id at the end
};

class CompanionE2E : public GameFixture {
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

    Seen Play(const Preset& preset, float seconds, const char* screenshot = nullptr) {
        Seen s;
        engine::Random::Seed(404);
        // The start-up runs once per process; later runs come back through the menu.
        engine::SceneManager::LoadSceneNow(DB::Game_IsStart ? "A_MainMenu" : "A_Loading");
        EXPECT_TRUE(RunUntilScene("A_MainMenu", 2000));
        DB::Game_AreaID = 1;
        DB::Game_BattleClassID = 41;
        DB::List_AllyAbilityLearn = {41, 1};
        for (int id : preset.learned) DB::List_AllyAbilityLearn.push_back(id);
        DB::List_ArtifactEquip.assign(20, 0);
        for (std::size_t k = 0; k < preset.artifacts.size(); ++k) DB::List_ArtifactEquip[k + 1] = preset.artifacts[k];
        V_Ability_Manager::RebuildStatVariables();
        DB::Scene_Moving("C_BattleField", "");
        EXPECT_TRUE(RunUntilScene("C_BattleField", 10));
        Frames(1);
        engine::GameObject* cam = engine::SceneManager::Active().Find("Main Camera");
        BM* bm = cam ? cam->GetComponent<BM>() : nullptr;
        if (!bm) return s;
        auto* offer = cam->GetComponent<V_Ability_Manager>();
        AU* unit = bm->Script_AllyUnit;
        // Wounded, so that healing shows.
        if (preset.wounded) {
            AU::Unit_Hp = std::nearbyint(0.5f * AU::UnitApply_HpMax);
            unit->Unit_StatBar();
        }
        float lastHp = AU::Unit_Hp;
        const double end = engine::Time::GameTimeExact() + seconds;
        while (engine::Time::GameTimeExact() < end && !BM::Battle_IsEndFade) {
            if (DB::Scene_PresentAdd == "Ability" && offer && !offer->List_ObjAbility.empty() &&
                Tap(offer->List_ObjAbility.front())) {
                lastHp = AU::Unit_Hp;
                continue;
            }
            if (preset.guarded) AU::IsDivine = true;
            if (preset.hydra != 0.0f && DB::AllyUnitVar_HydraHpRatio != preset.hydra) {
                DB::AllyUnitVar_HydraHpRatio = preset.hydra;
                unit->StartInformation_A();
            }
            Frames(1);
            if (AU::Unit_Hp > lastHp && AU::Unit_IsLive) s.hpGained += AU::Unit_Hp - lastHp;
            lastHp = AU::Unit_Hp;
            int stunned = 0;
            for (int slot : BM::List_BattleUnitEnemy)
                if (C_Battle_EnemyUnit* e = BM::EnemyAtSlot(slot); e && e->IsStun) ++stunned;
            s.stunnedEnemies = std::max(s.stunnedEnemies, stunned);
            s.springOut = s.springOut || unit->Obj_SpringGround_Stun->activeSelf();
            s.bellOut = s.bellOut || unit->Obj_EnemyDeathTimeGround_Destroy->activeSelf();
            s.satelliteShown = s.satelliteShown || unit->Obj_UnitSatellite[1]->activeSelf();
            s.spiritShown = s.spiritShown || unit->Obj_UnitSpirit[1]->activeSelf();
            s.zoneShown = s.zoneShown || unit->Obj_ElectricZone->activeSelf();
        }
        for (int id = 0; id < 60; ++id) s.booked[id] = DB::Array_MagicDPS[static_cast<std::size_t>(id)];
        std::printf("%s: HP regained %.0f, most stunned %d, spirit %.0f, satellite %.0f, zone %.0f, spear %.0f, hydra %.0f\n",
                    preset.name, s.hpGained, s.stunnedEnemies, s.booked[3], s.booked[4], s.booked[8], s.booked[57],
                    s.booked[56]);
        // Set EF_COMPANION_SHOT to a folder to keep a picture of the last frame of each run.
        if (const char* dir = std::getenv("EF_COMPANION_SHOT"); dir && screenshot) {
            backend.RequestScreenshot(std::string(dir) + "/" + screenshot, -1);
            backend.WriteScreenshot(engine::SceneManager::Active());
        }
        return s;
    }

    void TearDown() override {
        DB::List_ArtifactEquip.assign(20, 0);
        GameFixture::TearDown();
    }
};

// The passive artifacts in a real battle: the regeneration charms heal, the spring stuns crowds,
// the bell puts out its kill area, the spear and the wand strike.
TEST_F(CompanionE2E, PassiveArtifactsActInBattle) {
    const Preset p{"passives", {29}, {107, 117, 119, 120, 121, 122, 134, 137, 138, 123}, true};
    // Long enough for the slow first walkers to reach the unit and crowd it.
    const Seen s = Play(p, 120.0f, "passives.png");
    EXPECT_GT(s.hpGained, 0.0f);
    EXPECT_TRUE(s.springOut);
    EXPECT_GE(s.stunnedEnemies, 2);
    EXPECT_TRUE(s.bellOut);
    EXPECT_GT(s.booked[57], 0.0f) << "the spear";
}

// Pandora and the Enchantress cast full spells on their own, evolution raises the maximum HP
// every minute, and the hydra zone shrinks whatever walks into it.
TEST_F(CompanionE2E, ArtifactCastsEvolutionAndHydra) {
    const Preset p{"artifact casts", {30}, {135, 136}, false, -2000.0f, true};
    const Seen s = Play(p, 80.0f);
    // Meteors 10, tsunami 9, ice nova 2, energy bullets 16, lava field 20: whichever were drawn.
    EXPECT_GT(s.booked[2] + s.booked[9] + s.booked[10] + s.booked[16] + s.booked[20], 0.0f);
    EXPECT_GE(AU::ApplyEvolutionTime, 1);
    EXPECT_GT(s.booked[56], 0.0f) << "the hydra zone's points";
}

// Each companion kind, plain and with its traits, fires and hits in a real battle.
TEST_F(CompanionE2E, EveryCompanionKindHits) {
    struct Case {
        Preset preset;
        int magicId;
    };
    const Case cases[] = {
        {{"spirits", {3, 3, 3}, {}}, 3},
        {{"rapid spirits", {3, 3, 383}, {}}, 3},
        {{"striking spirits", {3, 3, 384}, {}}, 3},
        {{"familiar", {3, 3, 385}, {}}, 3},
        {{"satellites", {4, 4, 4}, {}}, 4},
        {{"two rings", {4, 4, 393}, {}}, 4},
        {{"fused satellite", {4, 4, 394}, {}}, 4},
        {{"swinging satellites", {4, 4, 392}, {}}, 4},
        {{"electric zone", {8, 8}, {}}, 8},
        {{"fire ring", {8, 8, 427}, {}}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset.name);
        // The first walkers need about half a minute to reach the unit.
        const Seen s = Play(c.preset, 60.0f);
        EXPECT_GT(s.booked[c.magicId], 0.0f);
    }
}

// Spirits, satellites and the zone together, for the picture of a battle with all three.
TEST_F(CompanionE2E, AllCompanionsTogether) {
    const Preset p{"all companions", {3, 3, 3, 3, 4, 4, 4, 8, 8}, {}};
    const Seen s = Play(p, 20.0f, "companions.png");
    EXPECT_TRUE(s.spiritShown);
    EXPECT_TRUE(s.satelliteShown);
    EXPECT_TRUE(s.zoneShown);
    EXPECT_GT(s.booked[3], 0.0f);
    // The zone hits what comes within a unit of the player and the satellites what comes within
    // their orbit; with the spirits clearing the slow first walkers at range, that may be nobody
    // (their own cases above show their hits).
}

}  // namespace
