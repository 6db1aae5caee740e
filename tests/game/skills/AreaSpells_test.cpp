#include "engine/ui/Image.h"
#include "game/battle/C_Battle_Item.h"
#include "game/projectiles/AllyPools.h"
#include "game/projectiles/AttackFixture.h"
#include "game/projectiles/C_Battle_AllyMeteorLand.h"
#include "game/state/V_SoundManager.h"
#include "game/unit/V_JoyStickController.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// The unit's own routines, started by name on a quiet field; the launched objects are read
// back from their pools, whose k-th launch is the k-th object the pool held at the start.
class AreaSpellsTest : public AttackFixture {
protected:
    void SetUp() override {
        AttackFixture::SetUp();
        V_JoyStickController::_moveVector = {};
        V_JoyStickController::_moveVectorLast = {};
        AU::UnitApply_MeteorNum = 1.0f;
        AU::UnitApply_BlizzardSlowRatioNum = 0.0f;
        AU::UnitApply_IncinerateDamageMulSumNum_CastNum = 0.0f;
        AU::UnitApply_TsunamiFlowSpeed = 1.0f;
        AU::UnitApply_Meteor_CriRan = 0;
        AU::UnitApply_Tsunami_CriRan = 0;
        AU::UnitApply_Incinerate_CriRan = 0;
        AU::UnitApply_LavaField_CriRan = 0;
        AU::UnitApply_LavaFieldSizeExpandRatioNum = 0.0f;
        unit->UnitApply_CriMultiplier = 1.5f;
        sound = bm->Script_SoundManager;
    }
    void TearDown() override {
        AU::UnitApply_BlizzardSlowRatioNum = 0.0f;
        V_JoyStickController::_moveVector = {};
        V_JoyStickController::_moveVectorLast = {};
        AttackFixture::TearDown();
    }
    void Create(int id, float x = 0.0f, float y = 0.0f, float p1 = 1.0f, float p2 = 1.0f, float sv = 0.0f) {
        unit->Bullet_Create(unit->Transform_ObjUnit, id, x, y, 0.0f, 0.0f, p1, p2, sv);
    }
    template <typename T>
    static T* Launched(const BM::Pool& initial, std::size_t k) {
        return k < initial.size() ? T::OfPooled(initial[k]) : nullptr;
    }
    // Counts the launches from a pool, sampled every frame: its objects leave it front first
    // and come back at its end, so the k-th launch is the k-th object it held at the start.
    struct Launches {
        explicit Launches(const BM::Pool& p) : pool(&p), initial(p) {}
        std::size_t Count() {
            while (seen < initial.size() && !InPool(*pool, initial[seen])) ++seen;
            return seen;
        }
        const BM::Pool* pool;
        BM::Pool initial;
        std::size_t seen = 0;
    };
    // Runs `n` frames, sampling `l` after each.
    void Run(int n, Launches& l) {
        for (int f = 0; f < n; ++f) {
            Frames(1);
            l.Count();
        }
    }
    static std::size_t TakenFrom(const BM::Pool& initial, const BM::Pool& pool) {
        std::size_t n = 0;
        while (n < initial.size() && !InPool(pool, initial[n])) ++n;
        return n;
    }
    static int Q(float s) { return static_cast<int>(std::ceil(s * 60.0f - 1e-4f)); }
    V_SoundManager* sound = nullptr;
};

// Each trait picks its variant's bullet id, and a second recompute leaves it as it is.
TEST_F(AreaSpellsTest, TraitsPickBulletIds) {
    struct Row {
        int trait;
        int AU::*field;
        int id;
    };
    for (Row r : {Row{372, &AU::BulletID_IceNova, 35}, Row{373, &AU::BulletID_IceNova, 48},
                  Row{446, &AU::BulletID_Meteor, 32}, Row{448, &AU::BulletID_Meteor, 54},
                  Row{437, &AU::BulletID_Tsunami, 49}, Row{438, &AU::BulletID_Tsunami, 63},
                  Row{439, &AU::BulletID_Tsunami, 37}, Row{491, &AU::BulletID_Incinerate, 47},
                  Row{492, &AU::BulletID_Incinerate, 64}, Row{493, &AU::BulletID_Incinerate, 65},
                  Row{510, &AU::BulletID_Blizzard, 34}, Row{511, &AU::BulletID_Blizzard, 50}}) {
        SCOPED_TRACE(r.trait);
        const std::vector<int> kept = Z_Database::List_AllyAbilityLearn;
        unit->StartInformation_A();
        const int base = unit->*r.field;
        Z_Database::List_AllyAbilityLearn.push_back(r.trait);
        unit->StartInformation_A();
        EXPECT_EQ(unit->*r.field, r.id);
        unit->StartInformation_A();
        EXPECT_EQ(unit->*r.field, r.id);
        Z_Database::List_AllyAbilityLearn = kept;
        unit->StartInformation_A();
        EXPECT_EQ(unit->*r.field, base);
    }
}

// The meteor rows: a point near the caster (54 a little nearer), damage and area times the cast
// power, the meteor's crit chance, magic id 10.
TEST_F(AreaSpellsTest, MeteorRows) {
    unit->UnitApply_MeteorDamage = 20.0f;
    unit->UnitApply_MeteorArea = 1.5f;
    AU::UnitApply_Meteor_CriRan = 7;
    for (int id : {9, 32, 54}) {
        SCOPED_TRACE(id);
        const float reachX = id == 54 ? 2.45f : 2.625f;
        const float reachY = id == 54 ? 2.55f : 2.625f;
        for (int k = 0; k < 20; ++k) {
            engine::GameObject* o = Front(BM::List_ExplosionAlly_Meteor_Empty);
            Create(id, 0.0f, 0.0f, 1.5f);
            C_Battle_AllyExplosion* e = C_Battle_AllyExplosion::OfPooled(o);
            const engine::Vec3 p = o->transform().position();
            EXPECT_LE(std::fabs(p.x), reachX);
            EXPECT_LE(std::fabs(p.y), reachY);
            EXPECT_EQ(p.z, 10.0f);
            EXPECT_EQ(e->Apply_ExplosionID, id);
            EXPECT_EQ(e->Apply_MagicID, 10);
            EXPECT_EQ(e->UnitApply_Damage, 30.0f);
            EXPECT_EQ(e->UnitApply_ExplosionArea, 1.5f * 1.5f);
            EXPECT_EQ(e->UnitApply_CriRan, 7);
            EXPECT_EQ(e->UnitApply_CriMultiplier, 1.5f);
        }
        Seconds(2.0f);
    }
}

// The wave rows: where each starts and which way it runs, its power factors and size draw.
TEST_F(AreaSpellsTest, TsunamiRows) {
    unit->UnitApply_TsunamiDamage = 10.0f;
    unit->UnitApply_TsunamiSize = 1.0f;
    AU::ApplyFreezeTime = 0.75f;
    unit->Transform_ObjUnit->setPosition({1.0f, -1.0f, 10.0f});
    struct Row {
        int id;
        float sv;
        float dx, dy;  // the run's direction before the ring's jitter
        bool fromUnit;
    };
    for (Row r : {Row{14, 0.0f, 4.9f, -8.25f, false}, Row{37, 0.0f, 6.37f, -10.725f, false},
                  Row{49, 4.0f, 2.484f, 9.268f, false}, Row{63, 0.0f, 2.0f, 3.0f, true}}) {
        SCOPED_TRACE(r.id);
        engine::GameObject* o = Front(BM::List_BulletTsunami_Empty);
        Create(r.id, 3.0f, 2.0f, 2.0f, 1.5f, r.sv);
        C_Battle_AllyBullet* b = C_Battle_AllyBullet::OfPooled(o);
        EXPECT_EQ(b->Apply_BulletID, r.id);
        EXPECT_EQ(b->Apply_MagicID, 9);
        EXPECT_EQ(b->ApplyPUnit_VectorX, r.fromUnit ? 1.0f : 3.0f);
        EXPECT_EQ(b->ApplyPUnit_VectorY, r.fromUnit ? -1.0f : 2.0f);
        EXPECT_EQ(b->UnitApply_Attack, 20.0f);
        EXPECT_EQ(b->UnitApply_PierceNum, 999.0f);
        EXPECT_GE(b->UnitApply_BulletSize, 0.9f * 1.5f);
        EXPECT_LE(b->UnitApply_BulletSize, 1.1f * 1.5f);
        EXPECT_EQ(b->UnitApply_FreezeTime, r.id == 49 ? 0.75f : 0.0f);
        const float expected = std::atan2(r.dy, r.dx) * engine::kRad2Deg;
        // The ring pattern's target wanders by up to 2 on each axis: within 12 degrees here.
        EXPECT_NEAR(b->BulletAngle, expected, r.id == 49 ? 12.0f : 1e-3f);
        EXPECT_EQ(o->transform().position().z, 50.01f);
    }
    Seconds(3.0f);
}

// The flame rows: 65 launches three flames at 0, +40 and -40 degrees without spread; 47 carries
// the flame's number in the cast; all carry the stacking tag.
TEST_F(AreaSpellsTest, IncinerateRows) {
    unit->UnitApply_IncinerateDamage = 5.0f;
    unit->UnitApply_IncinerateSize = 1.0f;
    unit->UnitApply_IncinerateBSpeed = 2.0f;
    unit->Apply_IncinerateNum = 7;
    const BM::Pool initial = BM::List_Incinerate_Empty;
    Create(65, 5.0f, 0.0f);
    Create(47, 5.0f, 0.0f);
    ASSERT_EQ(TakenFrom(initial, BM::List_Incinerate_Empty), 4u);
    const float angles[] = {0.0f, 40.0f, -40.0f};
    for (std::size_t k = 0; k < 3; ++k) {
        auto* b = Launched<C_Battle_AllyBullet>(initial, k);
        EXPECT_EQ(b->Apply_BulletID, 65);
        EXPECT_EQ(b->BulletAngle, angles[k]);
        EXPECT_EQ(b->UnitApply_SpecialVar04, 10015.0f);
    }
    auto* flame47 = Launched<C_Battle_AllyBullet>(initial, 3);
    EXPECT_EQ(flame47->UnitApply_SpecialVar01, 7.0f);
    EXPECT_EQ(flame47->UnitApply_SpecialVar04, 10015.0f);
    EXPECT_EQ(flame47->Apply_MagicID, 15);
    Seconds(1.0f);
}

// The lava field lays ground patch 4 near the caster with the applied lava values, plays its
// sound, and an empty patch pool skips it.
TEST_F(AreaSpellsTest, LavaFieldRow) {
    unit->UnitApply_LavaFieldDamage = 12.0f;
    unit->UnitApply_LavaFieldSize = 1.4f;
    unit->UnitApply_LavaFieldTime = 2.5f;
    unit->UnitApply_LavaFieldHitDamageRatioNum = 0.3f;
    unit->LavaField_SpecialVar01 = 62;
    AU::UnitApply_LavaField_CriRan = 9;
    engine::GameObject* o = Front(BM::List_MeteorLand_Empty);
    sound->ApplySoundNum = 0;
    Create(62);
    EXPECT_EQ(sound->ApplySoundNum, 62);
    C_Battle_AllyMeteorLand* p = C_Battle_AllyMeteorLand::OfPooled(o);
    const engine::Vec3 at = o->transform().position();
    EXPECT_LE(std::fabs(at.x), 3.3f);
    EXPECT_LE(std::fabs(at.y), 5.5f);
    EXPECT_GE(at.z, 50.091f);
    EXPECT_LE(at.z, 50.0941f);
    EXPECT_EQ(p->Apply_MeteorLand_ID, 4);
    EXPECT_EQ(p->Apply_MagicID, 20);
    EXPECT_EQ(p->ApplyMeteorLand_Attack, 12.0f);
    EXPECT_EQ(p->ApplyMeteorLand_CriRan, 9);
    EXPECT_EQ(p->ApplyMeteorLand_CriMultiplier, 1.5f);
    EXPECT_EQ(p->ApplyMeteorLand_Size, 1.4f);
    EXPECT_EQ(p->ApplyMeteorLand_Time, 2.5f);
    EXPECT_EQ(p->ApplyMeteorLand_SpecialVar01, 62.0f);
    EXPECT_EQ(p->ApplyMeteorLand_SpecialVar02, 0.3f);

    BM::Pool kept;
    kept.swap(BM::List_MeteorLand_Empty);
    Create(62);
    EXPECT_TRUE(BM::List_MeteorLand_Empty.empty());
    kept.swap(BM::List_MeteorLand_Empty);
}

// Ice nova 35 while walking: three novas 0.33 s apart where the cast began, the area counter
// rising 0, 1, 2; the next period starts after the third wait.
TEST_F(AreaSpellsTest, ChainNovaStaysWhereTheCastBegan) {
    unit->BulletID_IceNova = 35;
    unit->UnitApply_IceNovaPSpeed = 1.0f;
    unit->Transform_ObjUnit->setPosition({1.0f, 2.0f, 10.0f});
    Launches novas(BM::List_IceNova_Empty);
    const BM::Pool& initial = novas.initial;
    unit->StartRoutine("Play_IceNova");
    Run(Q(1.0f), novas);
    ASSERT_EQ(novas.Count(), 1u);
    unit->Transform_ObjUnit->setPosition({4.0f, -2.0f, 10.0f});
    Run(2 * Q(0.33f), novas);
    ASSERT_EQ(novas.Count(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        auto* e = Launched<C_Battle_AllyExplosion>(initial, k);
        EXPECT_EQ(e->UnitApply_SpecialVar01, static_cast<float>(k));
        EXPECT_EQ(initial[k]->transform().position(), (engine::Vec3{1.0f, 2.0f, 50.03f}));
    }
    EXPECT_EQ(unit->IceNovaAreaNum, 3.0f);
    Run(Q(0.33f) + Q(1.0f) - 1, novas);
    EXPECT_EQ(novas.Count(), 3u);
    Run(1, novas);
    EXPECT_EQ(novas.Count(), 4u);
    unit->StopRoutine("Play_IceNova");
}

// Meteor with three per cast, a sure extra cast and cast power 1: 3 meteors 0.125 s apart,
// 0.33 s, 3 more, then the period; the casts alternate factors 1 and 1.5, the extra one counted.
TEST_F(AreaSpellsTest, MeteorCastPowerAndExtraCast) {
    AU::UnitApply_MeteorNum = 3.0f;
    unit->UnitApply_MeteorAddCastRan = 100.0f;
    unit->UnitApply_MeteorCastPowerNum = 1;
    unit->UnitApply_MeteorPSpeed = 2.0f;
    unit->UnitApply_MeteorDamage = 10.0f;
    Launches meteors(BM::List_ExplosionAlly_Meteor_Empty);
    const BM::Pool& initial = meteors.initial;
    unit->StartRoutine("Play_Meteor");
    std::vector<int> at;
    for (int f = 1; f <= 60 * 7; ++f) {
        Frames(1);
        for (std::size_t n = meteors.Count(); at.size() < n;) at.push_back(f);
    }
    unit->StopRoutine("Play_Meteor");
    ASSERT_GE(at.size(), 12u);
    const int m = Q(0.125f), extra = Q(0.33f), period = Q(2.0f);
    const std::vector<int> gaps = {m, m, extra, m, m, period, m, m, extra, m, m};
    for (std::size_t k = 0; k < gaps.size(); ++k) EXPECT_EQ(at[k + 1] - at[k], gaps[k]) << "after meteor " << k + 1;
    EXPECT_EQ(at[0], period);
    const float powers[] = {1.0f, 1.5f, 1.0f, 1.5f};
    for (std::size_t k = 0; k < 12; ++k)
        EXPECT_EQ(Launched<C_Battle_AllyExplosion>(initial, k)->UnitApply_Damage, 10.0f * powers[k / 3]) << k;
}

// Tsunami periods grow by the sum ratio over four casts and start again; with cast power 1 and
// spray power 2 a strong cast's waves are (2, 1.5), (2, 1.5), (3, 2.25), (2, 1.5).
TEST_F(AreaSpellsTest, TsunamiPeriodSumAndPowers) {
    unit->UnitApply_TsunamiPSpeed = 4.0f;
    unit->UnitApply_TsunamiPSpeedSumRatio = 1.1f;
    unit->UnitApply_TsunamiNum = 0.0f;
    unit->StartRoutine("Play_Tsunami");
    std::vector<int> casts;
    for (int f = 1; f <= 60 * 40 && casts.size() < 7; ++f) {
        sound->ApplySoundNum = 0;
        Frames(1);
        if (sound->ApplySoundNum == 14) casts.push_back(f);
    }
    unit->StopRoutine("Play_Tsunami");
    ASSERT_EQ(casts.size(), 7u);
    float ratio = 1.0f;
    std::vector<int> waits = {Q(4.0f)};
    for (int k = 1; k <= 6; ++k) {
        ratio = k == 5 ? 1.0f : ratio * 1.1f;
        waits.push_back(Q(0.8f) + Q(4.0f * ratio));
    }
    EXPECT_EQ(casts[0], waits[0]);
    for (std::size_t k = 1; k < 7; ++k) EXPECT_EQ(casts[k] - casts[k - 1], waits[k]) << "cast " << k;

    unit->UnitApply_TsunamiNum = 4.0f;
    unit->UnitApply_TsunamiCastPowerNum = 1;
    unit->UnitApply_TsunamiSprayPowerNum = 2;
    unit->UnitApply_TsunamiPSpeed = 1.0f;
    unit->UnitApply_TsunamiPSpeedSumRatio = 1.0f;
    unit->UnitApply_TsunamiDamage = 10.0f;
    unit->UnitApply_TsunamiSize = 1.0f;
    Launches waves(BM::List_BulletTsunami_Empty);
    const BM::Pool& initial = waves.initial;
    unit->StartRoutine("Play_Tsunami");
    Run(60 * 6, waves);
    unit->StopRoutine("Play_Tsunami");
    ASSERT_GE(waves.Count(), 8u);
    const float attacks[] = {10.0f, 10.0f, 15.0f, 10.0f, 20.0f, 20.0f, 30.0f, 20.0f};
    for (std::size_t k = 0; k < 8; ++k)
        EXPECT_EQ(Launched<C_Battle_AllyBullet>(initial, k)->UnitApply_Attack, attacks[k]) << "wave " << k;
}

// Incinerate with four flames: the flames carry 1, 2, 3, 4 (flame 47 shows it), the count is 0
// between casts, and the cast marker grows by 0.0001 at the start and after every cast.
TEST_F(AreaSpellsTest, IncinerateCountsItsFlames) {
    unit->BulletID_Incinerate = 47;
    unit->UnitApply_IncinerateFireNum = 4.0f;
    unit->UnitApply_IncinerateASpeed = 0.1f;
    unit->UnitApply_IncineratePSpeed = 1.0f;
    Launches flames(BM::List_Incinerate_Empty);
    const BM::Pool& initial = flames.initial;
    unit->StartRoutine("Play_Incinerate");
    EXPECT_EQ(AU::UnitApply_IncinerateDamageMulSumNum_CastNum, 0.0001f);
    Run(Q(1.0f) + 4 * Q(0.1f), flames);
    EXPECT_EQ(unit->Apply_IncinerateNum, 0);
    EXPECT_EQ(AU::UnitApply_IncinerateDamageMulSumNum_CastNum, 0.0001f + 0.0001f);
    unit->StopRoutine("Play_Incinerate");
    ASSERT_EQ(flames.Count(), 4u);
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_EQ(Launched<C_Battle_AllyBullet>(initial, k)->UnitApply_SpecialVar01, static_cast<float>(k + 1));
}

// The falls' sounds: the blizzard sounds every fall but the very first of the routine; the blaze
// sounds on falls 3, 5, 7 ... counted across casts.
TEST_F(AreaSpellsTest, BlizzardAndBlazeFallSounds) {
    struct Row {
        const char* routine;
        int bulletId;
        const char* type;
        int clip;
        std::vector<int> sounded;  // fall numbers from 1 over three casts of three falls
    };
    for (const Row& r : {Row{"Play_Blizzard", 17, "Etc", 13, {2, 3, 4, 5, 6, 7, 8, 9}},
                         Row{"Play_Blaze", 50, "Explosion", 50, {3, 5, 7, 9}}}) {
        SCOPED_TRACE(r.routine);
        unit->BulletID_Blizzard = r.bulletId;
        unit->SoundID_BlizzardFall = 13;
        unit->UnitApply_BlizzardNum = 3.0f;
        unit->UnitApply_BlizzardASpeed = 0.1f;
        unit->UnitApply_BlizzardPSpeed = 0.5f;
        Launches blizzards(BM::List_ExplosionAlly_Blizzard_Empty);
        std::vector<int> sounded;
        sound->ApplySoundNum = 0;
        unit->StartRoutine(r.routine);
        std::size_t falls = 0;
        for (int f = 0; f < 300 && falls < 9; ++f) {
            const std::size_t n = blizzards.Count();
            // The blast's own sound (34 and up) plays later; a fall's sound plays with the fall.
            for (; falls < n; ++falls)
                if (sound->ApplySoundNum == r.clip) sounded.push_back(static_cast<int>(falls + 1));
            sound->ApplySoundNum = 0;
            if (falls < 9) Frames(1);
        }
        unit->StopRoutine(r.routine);
        EXPECT_EQ(sounded, r.sounded);
        Seconds(2.0f);
    }
}

// The cold season: with slow 0.1 and a cast of 2.5 s, every enemy gets a stack at the cast start
// and at 1 s and 2 s, walks at 0.9, 0.8, 0.7, and is back to full speed at the first tick after
// the cast end; the tint fades in and out. With slow 0 no season runs.
TEST_F(AreaSpellsTest, ColdSeasonSlowsWhileItSnows) {
    C_Battle_EnemyUnit* e = Dummy(0.0f, 6.0f);
    AU::UnitApply_BlizzardSlowRatioNum = 0.1f;
    unit->UnitApply_BlizzardNum = 5.0f;
    unit->UnitApply_BlizzardASpeed = 0.5f;
    unit->UnitApply_BlizzardPSpeed = 0.5f;
    unit->StartRoutine("Play_Blizzard");
    // The next period is long, so no second cast starts a season of its own.
    unit->UnitApply_BlizzardPSpeed = 10.0f;
    Frames(Q(0.5f));
    EXPECT_TRUE(unit->IsColdSeasonPlay);
    EXPECT_EQ(e->UnitApply_MoveSpeed_Buff, 0.9f);
    EXPECT_TRUE(unit->Obj_EffectGround_ColdSeason->activeSelf());
    Frames(Q(1.0f));
    EXPECT_EQ(e->UnitApply_MoveSpeed_Buff, 1.0f - 0.1f * 2.0f);
    Frames(Q(1.0f));
    EXPECT_EQ(e->UnitApply_MoveSpeed_Buff, 1.0f - 0.1f * 3.0f);
    EXPECT_EQ(unit->SpriteRenderer_EffectGround_ColdSeason->color().a, 0.006f * 10.0f);
    Frames(Q(0.5f) + 1);
    EXPECT_FALSE(unit->IsColdSeasonPlay);
    Frames(Q(0.5f));
    EXPECT_EQ(e->UnitApply_MoveSpeed_Buff, 1.0f);
    EXPECT_EQ(e->ColdSeason_SlowStackNum, 0);
    unit->StopRoutine("Play_Blizzard");
    Seconds(1.0f);
    EXPECT_FALSE(unit->Obj_EffectGround_ColdSeason->activeSelf());

    AU::UnitApply_BlizzardSlowRatioNum = 0.0f;
    unit->UnitApply_BlizzardPSpeed = 0.5f;
    unit->StartRoutine("Play_Blizzard");
    Frames(Q(0.5f) + 1);
    EXPECT_TRUE(unit->IsColdSeasonPlay);
    EXPECT_FALSE(unit->IsRoutineRunning("Play_ColdSeason"));
    EXPECT_FALSE(unit->Obj_EffectGround_ColdSeason->activeSelf());
    unit->StopRoutine("Play_Blizzard");
}

// A blizzard stopped in the middle of a cast (the switch to the blaze) leaves no season, tint
// or falls between casts running: all end at the season's next tick.
TEST_F(AreaSpellsTest, BlizzardStoppedMidCastLeavesNothing) {
    C_Battle_EnemyUnit* e = Dummy(0.0f, 6.0f);
    AU::UnitApply_BlizzardSlowRatioNum = 0.2f;
    unit->IsEternalWinter_P = true;
    unit->UnitApply_BlizzardNum = 10.0f;
    unit->UnitApply_BlizzardASpeed = 0.5f;
    unit->UnitApply_BlizzardPSpeed = 0.5f;
    unit->StartRoutine("Play_Blizzard");
    Seconds(1.6f);
    ASSERT_TRUE(unit->IsColdSeasonPlay);
    EXPECT_GT(e->ColdSeason_SlowStackNum, 0);
    unit->StopRoutine("Play_Blizzard");
    Seconds(2.2f);
    EXPECT_FALSE(unit->IsColdSeasonPlay);
    EXPECT_EQ(e->ColdSeason_SlowStackNum, 0);
    EXPECT_EQ(e->UnitApply_MoveSpeed_Buff, 1.0f);
    EXPECT_FALSE(unit->IsRoutineRunning("Play_ColdSeason"));
    EXPECT_FALSE(unit->IsRoutineRunning("Play_EternalWinterA"));
    EXPECT_FALSE(unit->Obj_EffectGround_ColdSeason->activeSelf());
    const std::size_t pooled = BM::List_ExplosionAlly_Blizzard_Empty.size();
    Seconds(1.0f);
    EXPECT_EQ(BM::List_ExplosionAlly_Blizzard_Empty.size(), pooled) << "no falls after the stop";
}

// Two casts whose seasons overlap (a period under 1 s): both routines add stacks every second
// until each sees the cast over.
TEST_F(AreaSpellsTest, OverlappingSeasonsStack) {
    C_Battle_EnemyUnit* e = Dummy(0.0f, 6.0f);
    AU::UnitApply_BlizzardSlowRatioNum = 0.05f;
    unit->UnitApply_BlizzardNum = 1.0f;
    unit->UnitApply_BlizzardASpeed = 0.2f;
    unit->UnitApply_BlizzardPSpeed = 0.3f;
    unit->StartRoutine("Play_Blizzard");
    // Casts start every 0.5 s (0.2 of falls, 0.3 of period); each season ticks once a second
    // and the older ones are still in their wait when the next cast sets the flag again.
    Seconds(3.0f);
    EXPECT_GT(e->ColdSeason_SlowStackNum, 3);
    unit->StopRoutine("Play_Blizzard");
    Seconds(1.2f);
    EXPECT_EQ(e->ColdSeason_SlowStackNum, 0);
}

// Magic circle with f = 0.5 and a fireball period snapshot of 2 s: 1 s during the phase, 2 s
// after it; f exactly 1 leaves the periods alone. Each phase drops 1 to N items, at most 10.
TEST_F(AreaSpellsTest, MagicCirclePhases) {
    unit->UnitApply_MagicCirclePSpeed = 1.0f;
    unit->UnitApply_MagicCircleTime = 1.0f;
    unit->BUnitApply_FireballPSpeed = 2.0f;
    unit->UnitApply_FireballPSpeed = 2.0f;
    unit->UnitApply_MagicCircleManaBallCreateNum = 25;
    for (float f : {0.5f, 1.0f}) {
        SCOPED_TRACE(f);
        unit->UnitApply_MagicCirclePSpeedEffectNum = f;
        unit->UnitApply_FireballPSpeed = 7.0f;  // a value only an untouched period keeps
        unit->StartRoutine("Play_MagicCircle");
        Frames(Q(1.0f));
        EXPECT_TRUE(unit->MagicCirclePlayON);
        EXPECT_TRUE(unit->Obj_MagicCircleMid->activeSelf());
        EXPECT_EQ(unit->UnitApply_FireballPSpeed, f == 1.0f ? 7.0f : 1.0f);
        int shown = 0;
        for (engine::GameObject* o : BM::List_Item_MagicCircle) shown += o->activeSelf() ? 1 : 0;
        EXPECT_GE(shown, 1);
        EXPECT_LE(shown, 10);
        Frames(Q(1.0f));
        EXPECT_FALSE(unit->MagicCirclePlayON);
        EXPECT_FALSE(unit->Obj_MagicCircleMid->activeSelf());
        EXPECT_EQ(unit->UnitApply_FireballPSpeed, f == 1.0f ? 7.0f : 2.0f);
        unit->StopRoutine("Play_MagicCircle");
        for (engine::GameObject* o : BM::List_Item_MagicCircle) o->SetActive(false);
    }
}

// Ghost with a 45 s cooldown and a 2 s form: the bar empties over 45 s, the form runs about
// 2.1 s with the bar filling back, then the next cooldown begins; the end blast only with an
// area above 0.
TEST_F(AreaSpellsTest, GhostCooldownAndForm) {
    for (float area : {0.0f, 1.0f}) {
        SCOPED_TRACE(area);
        unit->UnitApply_Ghost_P = 1.0f;
        unit->UnitApply_GhostPSpeed = 45.0f;
        unit->UnitApply_GhostTime = 2.0f;
        unit->UnitApply_GhostExplosionArea = area;
        const std::size_t blasts = BM::List_ExplosionAlly_Ghost_Empty.size();
        unit->StartRoutine("Play_Ghost");
        Seconds(22.5f);
        EXPECT_NEAR(unit->Img_CooltimeBarF_Ghost->fillAmount(), 0.5f, 0.01f);
        EXPECT_FALSE(AU::IsGhostProgress);
        // 450 steps of 0.1 s (six frames each), give or take one for the float32 sum of the steps.
        int cooldown = Q(22.5f);
        for (; !AU::IsGhostProgress && cooldown < 60 * 50; ++cooldown) Frames(1);
        EXPECT_GE(cooldown, 449 * 6);
        EXPECT_LE(cooldown, 451 * 6);
        EXPECT_EQ(unit->BoxCollider_ObjUnit->center, (engine::Vec3{0.0f, 0.0f, 8.0f}));
        EXPECT_TRUE(unit->Obj_GhostEffectGround->activeSelf());
        EXPECT_EQ(V_JoyStickController::UnitAlly_MoveSpeedBonus, AU::UnitApply_MoveSpeed * unit->UnitApply_GhostSpeed);
        // The form's steps run while their sum has not passed 2 s: 20 or 21 of them.
        int form = 0;
        float highest = 0.0f;
        for (; AU::IsGhostProgress && form < 60 * 5; ++form) {
            highest = std::max(highest, unit->Img_CooltimeBarF_Ghost->fillAmount());
            Frames(1);
        }
        EXPECT_GE(form, 20 * 6);
        EXPECT_LE(form, 21 * 6);
        EXPECT_GT(highest, 0.9f);
        EXPECT_FALSE(AU::IsGhostProgress);
        EXPECT_EQ(unit->BoxCollider_ObjUnit->center, (engine::Vec3{}));
        EXPECT_FALSE(unit->Obj_GhostEffectGround->activeSelf());
        EXPECT_EQ(V_JoyStickController::UnitAlly_MoveSpeedBonus, 0.0f);
        EXPECT_EQ(BM::List_ExplosionAlly_Ghost_Empty.size(), area > 0.0f ? blasts - 1 : blasts);
        EXPECT_TRUE(unit->IsRoutineRunning("Play_Ghost"));
        EXPECT_GT(unit->Img_CooltimeBarF_Ghost->fillAmount(), 0.95f);
        unit->StopRoutine("Play_Ghost");
        Seconds(1.5f);
    }
}

// Eternal winter: learned when the blizzard starts, falls come at once and every 0.28 s until the
// first cast; the cast stops them and its end starts them again for the period.
TEST_F(AreaSpellsTest, EternalWinterFillsThePeriods) {
    Z_Database::List_AllyAbilityLearn.push_back(507);
    unit->IsEternalWinter_P = true;
    unit->BulletID_Blizzard = 17;
    unit->UnitApply_BlizzardNum = 2.0f;
    unit->UnitApply_BlizzardASpeed = 0.2f;
    unit->UnitApply_BlizzardPSpeed = 1.0f;
    Launches falls(BM::List_ExplosionAlly_Blizzard_Empty);
    unit->StartRoutine("Play_Blizzard");
    EXPECT_EQ(falls.Count(), 1u) << "the first fall comes with the start";
    EXPECT_TRUE(unit->IsRoutineRunning("Play_EternalWinterA"));
    // 0.28 s is 17 frames: falls at 0, 17, 34 and 51 before the cast at 60.
    Run(Q(1.0f) - 1, falls);
    EXPECT_EQ(falls.Count(), 4u);
    Run(1, falls);
    EXPECT_EQ(falls.Count(), 5u) << "the cast's first fall";
    EXPECT_FALSE(unit->IsRoutineRunning("Play_EternalWinterA"));
    Run(2 * Q(0.2f), falls);
    EXPECT_EQ(falls.Count(), 7u) << "the cast's second fall and the period's first";
    EXPECT_TRUE(unit->IsRoutineRunning("Play_EternalWinterA"));
    unit->StopRoutine("Play_Blizzard");
    Run(Q(0.28f) + 1, falls);
    EXPECT_EQ(falls.Count(), 7u) << "none once the blizzard is stopped";
    EXPECT_FALSE(unit->IsRoutineRunning("Play_EternalWinterA"));
}

// The lava field lays its patches 0.21 s apart after its period, the last one waited too.
TEST_F(AreaSpellsTest, LavaFieldCastsItsPatches) {
    unit->UnitApply_LavaFieldNum = 3.0f;
    unit->UnitApply_LavaFieldPSpeed = 1.0f;
    unit->UnitApply_LavaFieldSize = 1.0f;
    unit->UnitApply_LavaFieldTime = 0.5f;
    Launches patches(BM::List_MeteorLand_Empty);
    unit->StartRoutine("Play_LavaField");
    Run(Q(1.0f) - 1, patches);
    EXPECT_EQ(patches.Count(), 0u);
    Run(1, patches);
    EXPECT_EQ(patches.Count(), 1u);
    Run(2 * Q(0.21f), patches);
    EXPECT_EQ(patches.Count(), 3u);
    Run(Q(0.21f) + Q(1.0f) - 1, patches);
    EXPECT_EQ(patches.Count(), 3u);
    Run(1, patches);
    EXPECT_EQ(patches.Count(), 4u);
    unit->StopRoutine("Play_LavaField");
    EXPECT_EQ(C_Battle_AllyMeteorLand::OfPooled(patches.initial[0])->Apply_MeteorLand_ID, 4);
}

// Flames and wave 63 follow the unit and the stick: with the stick released, toward the last
// walking direction, and at the unit itself when the stick was never moved. (The joystick
// rewrites the current direction every frame from the pointer, so a test cannot set it.)
TEST_F(AreaSpellsTest, WalkingDirectionAimsFlamesAndTorrents) {
    struct Row {
        engine::Vec3 now, last;
        float angle;
    };
    unit->UnitApply_IncinerateFireNum = 1.0f;
    unit->UnitApply_IncinerateASpeed = 0.5f;
    unit->UnitApply_IncineratePSpeed = 0.1f;
    unit->BulletID_Incinerate = 65;  // no spread, so the heading is the aim
    unit->UnitApply_TsunamiNum = 1.0f;
    unit->UnitApply_TsunamiPSpeed = 0.1f;
    unit->BulletID_Tsunami = 63;
    for (Row r : {Row{{}, {0.0f, 1.0f, 0.0f}, 90.0f}, Row{{}, {-1.0f, 0.0f, 0.0f}, 180.0f}, Row{{}, {}, 0.0f}}) {
        SCOPED_TRACE(r.angle);
        V_JoyStickController::_moveVector = r.now;
        V_JoyStickController::_moveVectorLast = r.last;
        unit->Transform_ObjUnit->setPosition({1.0f, 1.0f, 10.0f});
        Launches flames(BM::List_Incinerate_Empty);
        Launches waves(BM::List_BulletTsunami_Empty);
        unit->StartRoutine("Play_Incinerate");
        unit->StartRoutine("Play_Tsunami");
        Run(Q(0.1f) + 1, flames);
        // The torrent's cast begins 0.8 s after its period.
        Run(Q(0.8f) + 1, waves);
        unit->StopRoutine("Play_Incinerate");
        unit->StopRoutine("Play_Tsunami");
        ASSERT_GE(flames.Count(), 1u);
        ASSERT_EQ(waves.Count(), 1u);
        EXPECT_EQ(C_Battle_AllyBullet::OfPooled(flames.initial[0])->BulletAngle, r.angle);
        EXPECT_EQ(C_Battle_AllyBullet::OfPooled(waves.initial[0])->BulletAngle, r.angle);
        Seconds(2.5f);
    }
}

}  // namespace
