/*
 * Plays the same seeded battle with and without heap made ready beforehand and compares text dumps
 * of what was built and how the first minute went. A second test reaches the battle through the
 * ability scene's fade and checks that the preparation is pending until the build. The preparation
 * is state shared by the whole process, so it has to be settled before a test ends.
 */
#include "tests/game/battle/BattleFixture.h"

#include "engine/core/HeapAhead.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/scenes/BattleFieldAhead.h"

#include <cstring>
#include <sstream>
#include <string>
#include <typeinfo>
#include <unordered_map>

namespace {

using BM = C_Battle_Manager;

// Everything the battle's first frame built, in build order (object names, switches, places,
// component kinds), and which of those objects each pool holds in which order.
std::string BuiltBattle() {
    std::ostringstream out;
    // Maps each object to its build number, so that addresses, which may differ between two runs,
    // stay out of the text.
    std::unordered_map<const engine::GameObject*, int> index;
    int next = 0;
    // Writes a float as its bit pattern (1.0 gives 1065353216), because the stream's default six
    // digits would hide small differences.
    auto bits = [](float f) {
        std::uint32_t u = 0;
        std::memcpy(&u, &f, sizeof u);
        return u;
    };
    // Takes itself as a parameter in order to recurse. A parent is numbered before its children,
    // so the numbers follow the tree from the top down.
    auto walk = [&](auto&& self, const engine::GameObject* o, int depth) -> void {
        index[o] = next++;
        const engine::Vec3 p = o->transform().localPosition();
        out << depth << ' ' << o->name() << ' ' << o->activeSelf() << ' ' << bits(p.x) << ',' << bits(p.y) << ','
            << bits(p.z);
        // The type names depend on the compiler, which does no harm here: both dumps come from the
        // same process.
        for (const auto& c : o->components()) out << ' ' << typeid(*c).name() << c->enabled();
        out << '\n';
        for (const engine::Transform* child : o->transform().children()) self(self, child->gameObject(), depth + 1);
    };
    for (const engine::GameObject* root : engine::SceneManager::Active().roots()) walk(walk, root, 0);
    const BM::Pool* pools[] = {
        &BM::List_BattleUnitEnemy_Empty, &BM::List_BattleUnitEnemySpecial_Empty, &BM::List_BattleUnitEnemyVoid_Empty,
        &BM::List_BulletHit_Empty, &BM::List_BulletFire_Empty, &BM::List_BulletSmoke_Empty, &BM::List_ExplosionEnemy_Empty,
        &BM::List_BulletAlly_Empty, &BM::List_BulletFireball_Empty, &BM::List_BulletConstellation_Empty,
        &BM::List_BulletElectric_Empty, &BM::List_BulletBallLightning_Empty, &BM::List_BulletArcaneRay_Empty,
        &BM::List_BulletTsunami_Empty, &BM::List_ExplosionAlly_Empty, &BM::List_ExplosionAlly_Thunder_Empty,
        &BM::List_ExplosionAlly_Meteor_Empty, &BM::List_ExplosionAlly_Blizzard_Empty, &BM::List_ExplosionAlly_Ghost_Empty,
        &BM::List_ExplosionAlly_GravityOrb_Empty, &BM::List_ExplosionAlly_HpBallBomb_Empty,
        &BM::List_ExplosionAlly_LevelUp_Empty, &BM::List_IceNova_Empty, &BM::List_Tornado_Empty, &BM::List_MeteorLand_Empty,
        &BM::List_Incinerate_Empty, &BM::List_EnergyBullet_Empty, &BM::List_SpiritBullet_Empty,
        &BM::List_DestroyField_Empty, &BM::List_Gaebolg_Empty, &BM::List_TextEffect_Empty};
    // Gives -1 for an object outside the active scene's tree. Usable only after the walk has
    // filled the index.
    auto at = [&](const engine::GameObject* o) {
        auto it = index.find(o);
        return it == index.end() ? -1 : it->second;
    };
    for (const BM::Pool* pool : pools) {
        out << "pool " << pool->size() << ':';
        for (const engine::GameObject* o : *pool) out << ' ' << at(o);
        out << '\n';
    }
    for (const auto* list : {&BM::List_Item_Enemy, &BM::List_Item_MagicCircle, &BM::List_AbilitySheet_Empty}) {
        out << "list " << list->size() << ':';
        for (const engine::GameObject* o : *list) out << ' ' << at(o);
        out << '\n';
    }
    return out.str();
}

// A seeded run's figures a minute in: kills, clock, the unit's HP and where the live bodies are.
std::string RunFigures() {
    std::ostringstream out;
    out << Z_Database::Game_KillMonsterNum << ' ' << Z_Database::Game_SurvivalTime << ' ' << C_Battle_AllyUnit::Unit_Hp << ' '
        << BM::List_BattleUnitEnemy.size();
    for (int slot : BM::List_BattleUnitEnemy) {
        // The live list holds slot numbers, which index the table of transforms; the order of the
        // list therefore shows in the text too.
        const engine::Vec3 p = BM::List_Transform_ObjEGUnit[static_cast<std::size_t>(slot)]->position();
        out << ' ' << p.x << ',' << p.y;
    }
    return out.str();
}

class BattleHeapAheadTest : public BattleFixture {
protected:
    void TearDown() override {
        // Runs even when a failed assertion ended the test early, so no pending preparation
        // reaches the next one.
        engine::HeapAhead::Settle();
        BattleFixture::TearDown();
    }

    struct Battle {
        std::string built, figures;
    };
    // A fresh process state, the same seed, the battle entered and played for a minute.
    Battle Play(bool heapMadeReady) {
        // Calls the base version by name, which skips the settling in this class's own TearDown.
        // The SetUp after it seeds the random numbers again, without which the two runs could not
        // be compared.
        BattleFixture::TearDown();
        BattleFixture::SetUp();
        // Has to come before the battle is entered, as the build is what uses the heap.
        if (heapMadeReady) PrepareBattleFieldHeap();
        EnterBattle();
        Battle b;
        // Taken before the minute is played, since play moves bodies and changes the pools.
        b.built = BuiltBattle();
        Seconds(60.0f);
        b.figures = RunFigures();
        return b;
    }
};

}  // namespace

// The heap made ready before the build changes nothing the battle builds or plays.
TEST_F(BattleHeapAheadTest, ABattleOnReadyHeapBuildsAndPlaysAsWithout) {
    // The plain run goes first, so the settled bytes read below belong to the prepared one.
    const Battle plain = Play(false);
    const Battle ready = Play(true);
    EXPECT_FALSE(engine::HeapAhead::Pending());
    EXPECT_EQ(engine::HeapAhead::LastSettledBytes(), kBattleFieldHeapAhead);
    // Two battles without a fight would agree too easily. The count is the second run's, as each
    // setup resets it to 0.
    ASSERT_GT(Z_Database::Game_KillMonsterNum, 0) << "the minute should have seen fighting";
    // Compared as a plain condition so that a failure does not print two whole scene dumps.
    EXPECT_TRUE(plain.built == ready.built) << "the built battle differs";
    EXPECT_EQ(plain.figures, ready.figures);
}

// The fade towards the battle makes the heap ready; the battle's build takes it.
TEST_F(BattleHeapAheadTest, TheFadeTowardsTheBattleMakesTheHeapReadyForItsBuild) {
    engine::GameObject* o = engine::CreateObject("Main Camera");
    auto* abilities = o->AddComponent<V_Ability_Manager>();
    abilities->SceneMove_BattleField();
    // Already pending before a single frame of the fade has run.
    EXPECT_TRUE(engine::HeapAhead::Pending());
    // The limit of 120 frames is about two seconds.
    ASSERT_TRUE(RunUntilScene("C_BattleField", 120));
    EXPECT_FALSE(engine::HeapAhead::Pending());
    EXPECT_EQ(engine::HeapAhead::LastSettledBytes(), kBattleFieldHeapAhead);
}
