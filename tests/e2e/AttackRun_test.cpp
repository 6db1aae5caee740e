#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/C_Battle_Manager.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"
#include "support/GameFixture.h"

#include <cstdio>

namespace {

using BM = C_Battle_Manager;
using DB = Z_Database;
using AU = C_Battle_AllyUnit;

struct AttackRun {
    float survival = 0.0f;
    int kills = 0;
    int levels = 0;
    float killReward = 0.0f;
    int magicBulletsFired = 0;
    float magicBulletDamage = 0.0f;
    float manaSeen = 0.0f;
};

class AttackE2E : public GameFixture {
protected:
    bool Tap(engine::GameObject* o) {
        auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
        if (!button || !button->interactable() || !o->activeInHierarchy()) return false;
        const engine::Vec3 p = o->transform().position();  // canvas pixels, origin bottom-left
        const auto next = engine::Time::frameCount() + 1;
        backend.Queue(next, {engine::InputKind::PointerDown, p.x, engine::kCanvasHeight - p.y});
        backend.Queue(next + 1, {engine::InputKind::PointerUp, p.x, engine::kCanvasHeight - p.y});
        Frames(3);
        return true;
    }

    // Start-up, the menu, and a battle of area 1 with the first class; the unit never moves and
    // takes the first card of every offer. With `attack` off its basic attack is kept stopped.
    AttackRun Play(std::uint64_t seed, bool attack) {
        AttackRun r;
        engine::Random::Seed(seed);
        engine::SceneManager::LoadSceneNow("A_Loading");
        EXPECT_TRUE(RunUntilScene("A_MainMenu", 2000));
        DB::Game_AreaID = 1;
        DB::Game_BattleClassID = 41;
        DB::List_AllyAbilityLearn = {41, 1};
        DB::Scene_Moving("C_BattleField", "");
        EXPECT_TRUE(RunUntilScene("C_BattleField", 10));
        Frames(1);
        engine::GameObject* cam = engine::SceneManager::Active().Find("Main Camera");
        BM* bm = cam ? cam->GetComponent<BM>() : nullptr;
        if (!bm) return r;
        auto* offer = cam->GetComponent<V_Ability_Manager>();
        const std::size_t bullets = BM::List_BulletAlly_Empty.size();
        for (int f = 0; f < 60 * 900 && !BM::Battle_IsEndFade; ++f) {
            if (!attack) bm->Script_AllyUnit->StopRoutine("Unit_DistanceAttack");
            if (DB::Scene_PresentAdd == "Ability" && offer && !offer->List_ObjAbility.empty() &&
                Tap(offer->List_ObjAbility.front())) {
                ++r.levels;
                continue;
            }
            const std::size_t out = bullets - std::min(bullets, BM::List_BulletAlly_Empty.size());
            r.magicBulletsFired = std::max(r.magicBulletsFired, static_cast<int>(out));
            r.manaSeen = std::max(r.manaSeen, DB::AllyUnitGlobal_ManaStock);
            Frames(1);
        }
        r.survival = DB::Game_SurvivalTime;
        r.kills = DB::Game_KillMonsterNum;
        r.killReward = BM::Kill_RewardPoint;
        r.magicBulletDamage = DB::Array_MagicDPS[1];
        return r;
    }
};

// The basic attack alone keeps a standing unit alive longer: it shoots the nearest enemies, they
// fall, and every kill pays its reward point share and its mana. One seeded run is too short for
// the survival to say much, so three seeds are summed.
TEST_F(AttackE2E, TheBasicAttackKillsAndPays) {
    // Golden values of the seeded runs: re-derive them only for an intended change of the run's
    // randomness or its rules.
    struct Seeded {
        std::uint64_t seed;
        int kills;
        float survivalWith, survivalWithout;
    };
    const Seeded seeds[] = {{777, 83, 60.0f, 39.0f}, {778, 76, 58.0f, 42.0f}, {779, 77, 59.0f, 38.0f}};
    float survivalWith = 0.0f, survivalWithout = 0.0f;
    for (const auto& [seed, kills, expectedWith, expectedWithout] : seeds) {
        SCOPED_TRACE(seed);
        const AttackRun withAttack = Play(seed, true);
        std::printf("seed %llu with the attack: survival %.0f s, kills %d, levels %d, mana %.0f, kill reward %.2f, damage %.0f\n",
                    static_cast<unsigned long long>(seed), withAttack.survival, withAttack.kills, withAttack.levels,
                    withAttack.manaSeen, withAttack.killReward, withAttack.magicBulletDamage);
        EXPECT_GT(withAttack.magicBulletsFired, 0);
        EXPECT_GT(withAttack.magicBulletDamage, 0.0f);
        EXPECT_EQ(withAttack.kills, kills);
        EXPECT_EQ(withAttack.survival, expectedWith);
        // Every kill pays the reward share of the first escalation band.
        float reward = 0.0f;
        for (int k = 0; k < withAttack.kills; ++k) reward += BM::Kill_RewardPointInc;
        EXPECT_EQ(withAttack.killReward, reward);
        EXPECT_EQ(withAttack.levels, 0) << "no level is filled this early";
        EXPECT_GT(withAttack.manaSeen, 0.0f) << "kills pay mana";
        survivalWith += withAttack.survival;

        // A new process with the same seed, the attack kept off.
        TearDown();
        SetUp();
        DB::Game_KillMonsterNum = 0;
        DB::Array_MagicDPS.fill(0.0f);
        BM::Kill_RewardPoint = 0.0f;
        const AttackRun without = Play(seed, false);
        std::printf("seed %llu without: survival %.0f s, kills %d, levels %d\n", static_cast<unsigned long long>(seed),
                    without.survival, without.kills, without.levels);
        EXPECT_EQ(without.magicBulletDamage, 0.0f);
        // Field mana balls still pay mana; only kills are the attack's.
        EXPECT_EQ(without.kills, 0);
        EXPECT_EQ(without.killReward, 0.0f);
        EXPECT_EQ(without.survival, expectedWithout);
        survivalWithout += without.survival;
        TearDown();
        SetUp();
        DB::Game_KillMonsterNum = 0;
        DB::Array_MagicDPS.fill(0.0f);
        BM::Kill_RewardPoint = 0.0f;
    }
    EXPECT_GT(survivalWith, survivalWithout);
}

}  // namespace
