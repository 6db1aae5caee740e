#include "game/progression/V_Ability_Manager.h"
#include "game/projectiles/AllyPools.h"
#include "game/projectiles/AttackFixture.h"
#include "game/projectiles/C_Battle_AllyArcaneRay.h"
#include "game/projectiles/C_Battle_AllyTornado.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using BM = C_Battle_Manager;
using DB = Z_Database;
using AU = C_Battle_AllyUnit;

// The attack id an object of `pool` carries while it is out, or 0.
int IdOf(BM::Pool& pool, engine::GameObject* o) {
    if (!o->activeSelf()) return 0;
    if (&pool == &BM::List_BulletArcaneRay_Empty) {
        auto* r = C_Battle_AllyArcaneRay::OfPooled(o);
        return r ? r->Apply_BulletID : 0;
    }
    if (&pool == &BM::List_Tornado_Empty) {
        auto* t = C_Battle_AllyTornado::OfPooled(o);
        return t ? t->Apply_TornadoID : 0;
    }
    if (&pool == &BM::List_ExplosionAlly_Thunder_Empty) {
        auto* e = C_Battle_AllyExplosion::OfPooled(o);
        return e ? e->Apply_ExplosionID : 0;
    }
    auto* b = C_Battle_AllyBullet::OfPooled(o);
    return b ? b->Apply_BulletID : 0;
}

class TargetedSpellsTest : public AttackFixture {
protected:
    // Whatever an earlier test learned is forgotten, and the recompute stops its routines.
    void SetUp() override {
        AttackFixture::SetUp();
        Forget();
    }
    void TearDown() override {
        Forget();
        AttackFixture::TearDown();
    }
    void Forget() {
        DB::List_AllyAbilityLearn = {41};
        V_Ability_Manager::RebuildStatVariables();
        if (unit) unit->StartInformation_A();
        if (unit) unit->StopRoutine("Unit_DistanceAttack");
    }
    // Learns the spell and traits and runs the whole recompute, as a card choice would.
    void Learn(int spell, const std::vector<int>& traits) {
        DB::List_AllyAbilityLearn = {41, spell};
        DB::List_AllyAbilityLearn.insert(DB::List_AllyAbilityLearn.end(), traits.begin(), traits.end());
        V_Ability_Manager::RebuildStatVariables();
        unit->StartInformation_A();
        unit->StopRoutine("Unit_DistanceAttack");
    }
    // Every attack id seen on the objects of `pool` over `seconds`.
    std::set<int> Seen(BM::Pool& pool, float seconds) {
        const std::vector<engine::GameObject*> all(pool.begin(), pool.end());
        std::set<int> ids;
        const double end = engine::Time::GameTimeExact() + seconds;
        while (engine::Time::GameTimeExact() + 1e-9 < end) {
            Frames(1);
            for (engine::GameObject* o : all)
                if (int id = IdOf(pool, o)) ids.insert(id);
        }
        return ids;
    }
    // The launches from `pool` frame by frame over `seconds`: one entry per frame that took
    // objects, with how many it took. The timings below keep returns out of those frames.
    std::vector<int> Bursts(BM::Pool& pool, float seconds) {
        std::vector<int> out;
        std::size_t prev = pool.size();
        const double end = engine::Time::GameTimeExact() + seconds;
        while (engine::Time::GameTimeExact() + 1e-9 < end) {
            Frames(1);
            if (pool.size() < prev) out.push_back(static_cast<int>(prev - pool.size()));
            prev = pool.size();
        }
        return out;
    }
    // Out of `pool` since `before` was taken.
    static int Out(const BM::Pool& pool, std::size_t before) { return static_cast<int>(before) - static_cast<int>(pool.size()); }
};

struct Variant {
    const char* name;
    int spell;
    std::vector<int> traits;
    const char* routine;
    BM::Pool* pool;
    int id;
};
void PrintTo(const Variant& v, std::ostream* os) { *os << v.name; }

class TraitVariantTest : public TargetedSpellsTest, public ::testing::WithParamInterface<Variant> {};

// Each spell and each of its traits: the switchboard runs the variant's routine, and what it
// launches carries the variant's id (and only that one).
TEST_P(TraitVariantTest, LaunchesItsBulletId) {
    const Variant& v = GetParam();
    Dummy(2.0f, 0.5f);
    Dummy(-1.5f, -2.0f);
    Learn(v.spell, v.traits);
    EXPECT_TRUE(unit->IsRoutineRunning(v.routine));
    const std::set<int> ids = Seen(*v.pool, 8.0f);
    EXPECT_EQ(ids, std::set<int>{v.id});
}

INSTANTIATE_TEST_SUITE_P(
    EveryVariant, TraitVariantTest,
    ::testing::Values(Variant{"Fireball", 7, {}, "Play_Fireball", &BM::List_BulletFireball_Empty, 6},
                      Variant{"Fireball420", 7, {420}, "Play_Fireball", &BM::List_BulletFireball_Empty, 52},
                      Variant{"Constellation421", 7, {421}, "Play_IsConstellation", &BM::List_BulletConstellation_Empty, 75},
                      Variant{"EnergyBullet", 16, {}, "Play_EnergyBullet", &BM::List_EnergyBullet_Empty, 16},
                      Variant{"EnergyBullet500", 16, {500}, "Play_EnergyBullet", &BM::List_EnergyBullet_Empty, 66},
                      Variant{"EnergyBullet501", 16, {501}, "Play_EnergyBullet", &BM::List_EnergyBullet_Empty, 36},
                      Variant{"Flare502", 16, {502}, "Play_Flare", &BM::List_EnergyBullet_Empty, 33},
                      Variant{"Thunder", 5, {}, "Play_ThunderA", &BM::List_ExplosionAlly_Thunder_Empty, 7},
                      Variant{"Thunder401", 5, {401}, "Play_ThunderA", &BM::List_ExplosionAlly_Thunder_Empty, 38},
                      Variant{"Thunder402", 5, {402}, "Play_ThunderC", &BM::List_ExplosionAlly_Thunder_Empty, 41},
                      Variant{"Thunder403", 5, {403}, "Play_ThunderA", &BM::List_ExplosionAlly_Thunder_Empty, 58},
                      Variant{"Electric", 13, {}, "Play_Electric", &BM::List_BulletElectric_Empty, 2},
                      Variant{"Electric473", 13, {473}, "Play_Electric", &BM::List_BulletElectric_Empty, 59},
                      Variant{"Superconductivity475", 13, {475}, "Play_Superconductivity", &BM::List_BulletElectric_Empty, 57},
                      Variant{"ArcaneRay", 18, {}, "Play_ArcaneRay", &BM::List_BulletArcaneRay_Empty, 4},
                      Variant{"ArcaneRay518", 18, {518}, "Play_ArcaneRay", &BM::List_BulletArcaneRay_Empty, 51},
                      Variant{"ArcaneRay519", 18, {519}, "Play_ArcaneRayMid_Rotation", &BM::List_BulletArcaneRay_Empty, 67},
                      Variant{"Electromagnetic520", 18, {520}, "Play_ArcaneRay_Electromagnetic", &BM::List_BulletArcaneRay_Empty, 40},
                      Variant{"Tornado", 12, {}, "Play_Tornado", &BM::List_Tornado_Empty, 13},
                      Variant{"Tornado465", 12, {465}, "Play_Tornado", &BM::List_Tornado_Empty, 60},
                      Variant{"Void466", 12, {466}, "Play_Void", &BM::List_Tornado_Empty, 39}),
    [](const ::testing::TestParamInfo<Variant>& i) { return std::string(i.param.name); });

// Fixed values for the timing tests: short periods, no chance rolls, nothing strong.
class CastTest : public TargetedSpellsTest {
protected:
    void SetUp() override {
        TargetedSpellsTest::SetUp();
        unit->UnitApply_ShootingRange = 17.0f;
        unit->UnitApply_ThunderDamage = 1.0f;
        unit->UnitApply_ThunderArea = 1.0f;
        unit->UnitApply_ThunderPSpeed = 1.0f;
        unit->UnitApply_ThunderDoubleCastNum = 0;
        unit->BulletID_Thunder = 7;
        unit->UnitApply_FireballDamage = 10.0f;
        unit->UnitApply_FireballSize = 1.0f;
        unit->UnitApply_FireballArea = 1.0f;
        unit->UnitApply_FireballMSpeed = 0.1f;
        unit->UnitApply_FireballPierceNum = 999.0f;
        unit->UnitApply_FireballSubNum = 0.0f;
        unit->UnitApply_FireballPSpeed = 0.5f;
        unit->BulletID_Fireball = 6;
        unit->ApplySatanCondition = 0.0f;
        unit->UnitApply_TornadoPSpeed = 2.0f;
        unit->UnitApply_TornadoDelay = 0.2f;
        unit->UnitApply_TornadoCastPowerNum = 0;
        unit->UnitApply_TornadoAddCastRan = 0.0f;
        unit->UnitApply_TornadoTime = 0.5f;
        unit->UnitApply_TornadoSize = 1.0f;
        unit->UnitApply_TornadoDamage = 1.0f;
        AU::ApplyID_Tornado = 13;
        unit->UnitApply_ArcaneRayPSpeed = 1.0f;
        unit->UnitApply_ArcaneRayASpeed = 0.2f;
        unit->UnitApply_ArcaneRayPSpeedResetRan = 0.0f;
        unit->UnitApply_ArcaneRayTime = 0.032f;
        unit->UnitApply_ArcaneRayTimePowerRan = 0.0f;
        unit->BulletID_ArcaneRay = 4;
        unit->UnitApply_EnergyBulletPSpeed = 1.0f;
        unit->UnitApply_EnergyBulletDSpeed = 0.2f;
        unit->UnitApply_EnergyBulletFireNum = 3.0f;
        unit->BulletID_EnergyBullet = 16;
        unit->UnitApply_ElectricPSpeed = 1.0f;
        unit->UnitApply_ElectricNumMin = 1;
        unit->UnitApply_ElectricNumMax = 1;
        unit->UnitApply_ElectricAttackNum = 1;
        unit->BulletID_Electric = 2;
        AU::UnitApply_Thunder_CriRan = 0;
        AU::UnitApply_Tornado_CriRan = 0;
        AU::UnitApply_ArcaneRay_CriRan = 0;
        AU::UnitApply_Electric_CriRan = 0;
        DB::List_AllyAbilityLearn = {41};
    }
};

// Three strikes and one enemy within 18: it is struck three times in the same frame. Then the
// double cast of 2 gives n, n, 2n strikes; an enemy beyond 18 ends the cast after 0.1 s.
TEST_F(CastTest, ThunderStrikesAndDoubleCasts) {
    Dummy(3.0f, 0.0f);
    unit->UnitApply_ThunderNum = 3.0f;
    unit->UnitApply_ThunderDoubleCastNum = 2;
    unit->UnitApply_ThunderPSpeed = 2.0f;
    unit->StartRoutine("Play_ThunderA");
    EXPECT_EQ(Bursts(BM::List_ExplosionAlly_Thunder_Empty, 8.1f), (std::vector<int>{3, 3, 6, 3}));
}

// Trait 403: every cast is one strike, and each strike the cast would have had (the double cast
// included) adds 20 area points to it; the recompute shows the area of an undoubled cast.
TEST_F(TargetedSpellsTest, Trait403StrikesOnceWithTwentyAreaPointsPerStrikeItReplaces) {
    Dummy(3.0f, 0.0f);
    Learn(5, {403});
    ASSERT_EQ(DB::AllyUnitVar_ThunderAreaU, 0.0f);
    ASSERT_EQ(DB::AllyUnitVar_ThunderAreaD, 0.0f);
    ASSERT_EQ(unit->UnitApply_MagicAreaRatio, 1.0f);
    const float base = unit->UnitBase_ThunderArea;
    const float strikes = unit->UnitApply_ThunderNum;
    auto area = [base](float n) { return base * (100.0f + 20.0f * n) / 10000.0f; };
    EXPECT_FLOAT_EQ(unit->UnitApply_ThunderArea, area(strikes));

    unit->UnitApply_ThunderDoubleCastNum = 1;
    unit->UnitApply_ThunderPSpeed = 1.0f;
    std::vector<int> bursts;
    std::vector<float> areas;
    BM::Pool& pool = BM::List_ExplosionAlly_Thunder_Empty;
    std::size_t prev = pool.size();
    const double end = engine::Time::GameTimeExact() + 7.5;
    while (engine::Time::GameTimeExact() < end) {
        Frames(1);
        if (pool.size() < prev) {
            bursts.push_back(static_cast<int>(prev - pool.size()));
            areas.push_back(unit->UnitApply_ThunderArea);
        }
        prev = pool.size();
    }
    ASSERT_GE(bursts.size(), 3u);
    for (std::size_t k = 0; k < bursts.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(bursts[k], 1);
        // Casts alternate plain and doubled, the first plain.
        EXPECT_FLOAT_EQ(areas[k], area(k % 2 == 0 ? strikes : 2.0f * strikes));
    }
}

// Thunder reaches enemies within a target distance of 18 only (height 10 plus 8 across).
TEST_F(CastTest, ThunderReachesEighteen) {
    Dummy(8.5f, 0.0f);
    unit->UnitApply_ThunderNum = 1.0f;
    const std::size_t before = BM::List_ExplosionAlly_Thunder_Empty.size();
    unit->StartRoutine("Play_ThunderA");
    Seconds(3.5f);
    EXPECT_EQ(Out(BM::List_ExplosionAlly_Thunder_Empty, before), 0);
    Dummy(7.5f, 0.0f);
    Seconds(1.5f);
    EXPECT_GE(Out(BM::List_ExplosionAlly_Thunder_Empty, before), 1);
}

// Cast power 1: every second fireball is strong (factors 1, 2, 1, 2); 0: always 1.
TEST_F(CastTest, FireballCastPower) {
    struct Case {
        int power;
        std::vector<float> factors;
    };
    for (const Case& c : {Case{1, {1, 2, 1, 2}}, Case{0, {1, 1, 1, 1}}}) {
        SCOPED_TRACE(c.power);
        unit->StopRoutine("Play_Fireball");
        Dummy(3.0f, 0.0f);
        unit->UnitApply_FireballCastPowerNum = c.power;
        auto& pool = BM::List_BulletFireball_Empty;
        const std::vector<engine::GameObject*> order(pool.begin(), pool.begin() + 4);
        unit->StartRoutine("Play_Fireball");
        Seconds(1.6f);
        std::vector<float> got;
        for (engine::GameObject* o : order)
            got.push_back(C_Battle_AllyBullet::OfPooled(o)->UnitApply_FirstAttack / unit->UnitApply_FireballDamage);
        EXPECT_EQ(got, c.factors);
    }
}

// Play_Satan starts after every 5th fireball cast, counted after the cast's period.
TEST_F(CastTest, SatanCountsFireballCasts) {
    int satan = 0;
    unit->DefineRoutine("Play_Satan", [&satan]() -> engine::Routine {
        ++satan;
        co_return;
    });
    unit->SatanConditionNum = 0;
    unit->ApplySatanCondition = 5.0f;
    Dummy(3.0f, 0.0f);
    unit->StartRoutine("Play_Fireball");
    Seconds(2.45f);
    EXPECT_EQ(satan, 0) << "five casts, the fifth period not over";
    Seconds(0.1f);
    EXPECT_EQ(satan, 1);
    Seconds(2.5f);
    EXPECT_EQ(satan, 2);
}

// Two tornadoes a cast and a sure extra: casts of three, the delay apart, then the period.
TEST_F(CastTest, TornadoExtraCast) {
    Dummy(3.0f, 0.0f);
    unit->UnitApply_TornadoNum = 2.0f;
    unit->UnitApply_TornadoAddCastRan = 100.0f;
    unit->UnitApply_TornadoTime = 0.0f;
    unit->StartRoutine("Play_Tornado");
    // After the period: three single launches 0.2 s apart (12 frames, 13 once quantised), then
    // nothing until the period has passed again.
    std::vector<int> frames;
    std::size_t prev = BM::List_Tornado_Empty.size();
    for (int f = 1; f <= 60 * 5; ++f) {
        Frames(1);
        if (BM::List_Tornado_Empty.size() < prev) frames.push_back(f);
        prev = BM::List_Tornado_Empty.size();
    }
    ASSERT_EQ(frames.size(), 6u);
    EXPECT_EQ(frames[1] - frames[0], 12);
    EXPECT_EQ(frames[2] - frames[1], 12);
    EXPECT_EQ(frames[3] - frames[2], 120) << "the period";
    EXPECT_EQ(frames[4] - frames[3], 12);
}

// A tornado reaches 25: the nearest at a target distance of 24 is cast at, though beyond the
// shooting range.
TEST_F(CastTest, TornadoReachesPastTheShootingRange) {
    Dummy(14.0f, 0.0f);
    const std::size_t before = BM::List_Tornado_Empty.size();
    unit->UnitApply_TornadoNum = 1.0f;
    unit->StartRoutine("Play_Tornado");
    Seconds(2.05f);
    EXPECT_EQ(Out(BM::List_Tornado_Empty, before), 1);
}

// Two rays and one enemy: both go to it, the ray gap apart.
TEST_F(CastTest, ArcaneRaysShareTheScan) {
    Dummy(3.0f, 0.0f);
    unit->UnitApply_ArcaneRayNum = 2;
    auto& pool = BM::List_BulletArcaneRay_Empty;
    const std::size_t before = pool.size();
    unit->StartRoutine("Play_ArcaneRay");
    Seconds(1.0f);
    EXPECT_EQ(Out(pool, before), 1);
    Seconds(0.18f);
    EXPECT_EQ(Out(pool, before), 1);
    Seconds(0.04f);
    EXPECT_EQ(Out(pool, before), 2);
}

// Three shots and no enemy: three re-checks of 0.1 s fire nothing, then the period again.
TEST_F(CastTest, EnergyBulletWithoutEnemies) {
    auto& pool = BM::List_EnergyBullet_Empty;
    const std::size_t before = pool.size();
    unit->StartRoutine("Play_EnergyBullet");
    Seconds(1.3f);
    EXPECT_EQ(Out(pool, before), 0);
    Dummy(3.0f, 0.0f);
    Seconds(0.95f);
    EXPECT_EQ(Out(pool, before), 0) << "still in the period that follows the empty cast";
    Seconds(0.2f);
    EXPECT_EQ(Out(pool, before), 1);
}

// Superconductivity has no range: a lone enemy far away is struck.
TEST_F(CastTest, SuperconductivityIgnoresTheRange) {
    Dummy(40.0f, 0.0f);
    unit->BulletID_Electric = 57;
    auto& pool = BM::List_BulletElectric_Empty;
    const std::size_t before = pool.size();
    unit->StartRoutine("Play_Superconductivity");
    Seconds(1.05f);
    EXPECT_EQ(Out(pool, before), 1);
}

// Extreme counts in one instant stop at the pool: the call returns, the frame goes on.
TEST_F(CastTest, ExtremeCountsStopAtThePool) {
    unit->UnitApply_ElectricNumMin = 2000000000;
    unit->UnitApply_ElectricNumMax = 2000000000;
    unit->UnitApply_ElectricPSpeed = 0.0f;
    unit->StartRoutine("Play_Electric");
    Frames(2);
    EXPECT_TRUE(BM::List_BulletElectric_Empty.empty());

    unit->UnitApply_FireballSubNum = 1e9f;
    unit->Bullet_Create(unit->Transform_ObjUnit, 6, 3.0f, 0.0f, 10.0f, 0.0f, 1.0f, 1.0f, 0.0f);
    EXPECT_TRUE(BM::List_BulletFireball_Empty.empty());

    // The basic attack's volley at an extreme target count with single shots: the frame ends.
    Dummy(3.0f, 0.0f);
    unit->UnitApply_ShootingRange = 17.0f;
    unit->UnitApply_MagicBulletNum = 1.0f;
    unit->UnitApply_MagicBulletShotNum = 1.0f;
    unit->UnitApply_MagicBulletTargetNum = 2e9f;
    unit->UnitApply_MagicBulletASpeed = 1.0f;
    unit->BulletID_MagicBullet = 1;
    const std::size_t bullets = BM::List_BulletAlly_Empty.size();
    unit->StartRoutine("Unit_DistanceAttack");
    Frames(2);
    EXPECT_EQ(bullets - BM::List_BulletAlly_Empty.size(), 3u) << "three targets aimed at, the rest only counted";
}

// A stat sum beyond the int range becomes the largest count that fits, not undefined
// arithmetic; NaN counts as 0.
TEST_F(TargetedSpellsTest, ExtremeStatSumsBecomeBoundedCounts) {
    DB::AllyUnitVar_FireballCastPowerNum = 1e20f;
    DB::AllyUnitVar_ThunderDoubleCastNum = -1e20f;
    DB::AllyUnitVar_TornadoCastPowerNum = std::nanf("");
    unit->StartInformation_A();
    EXPECT_EQ(unit->UnitApply_FireballCastPowerNum, 2147483520);
    EXPECT_EQ(unit->UnitApply_ThunderDoubleCastNum, -2147483520);
    EXPECT_EQ(unit->UnitApply_TornadoCastPowerNum, 0);
}

// Reversed bounds of the bolt count are drawn as the engine draws them: between the two.
TEST_F(CastTest, ReversedElectricCountBounds) {
    unit->UnitApply_ElectricNumMin = 3;
    unit->UnitApply_ElectricNumMax = 2;
    auto& pool = BM::List_BulletElectric_Empty;
    const std::size_t before = pool.size();
    unit->StartRoutine("Play_Electric");
    Seconds(1.02f);
    const int n = Out(pool, before);
    EXPECT_TRUE(n == 2 || n == 3) << n;
}

// Many chain links within 0.1 s make one chain sound.
TEST_F(CastTest, ChainSoundOncePerTenthOfASecond) {
    unit->SpecialValue_ChainLightningSoundNum = 0;
    // A sound counts as playing from its start until its clip has run: here no clip, so a
    // frame, whatever an earlier test loaded; what played before settles first.
    auto& clip = DB::SoundList_BulletFire[59];
    auto& length = DB::LSoundList_BulletFire[59];
    const auto savedClip = clip;
    const float savedLength = length;
    clip = nullptr;
    length = 0.0f;
    Frames(3);
    const int playing = BM::SoundEffectLimitNum_BulletFire;
    unit->ChainLightning_Sound();
    unit->ChainLightning_Sound();
    EXPECT_EQ(BM::SoundEffectLimitNum_BulletFire, playing + 1);
    Frames(3);
    unit->ChainLightning_Sound();
    EXPECT_EQ(BM::SoundEffectLimitNum_BulletFire, playing) << "within 0.1 s: no second sound";
    Seconds(0.12f);
    EXPECT_EQ(unit->SpecialValue_ChainLightningSoundNum, 0);
    unit->ChainLightning_Sound();
    EXPECT_EQ(BM::SoundEffectLimitNum_BulletFire, playing + 1) << "a link after 0.1 s sounds again";
    clip = savedClip;
    length = savedLength;
}

}  // namespace
