#include "game/projectiles/AllyPools.h"
#include "game/projectiles/C_Battle_BulletSmoke.h"
#include "game/projectiles/AttackFixture.h"

#include <cmath>

namespace {

class AllyBulletTest : public AttackFixture {
protected:
    // Magic bullets that deal 1 per hit and fly along +x from the unit at the origin.
    void SetUp() override {
        AttackFixture::SetUp();
        unit->UnitApply_MagicBulletDamage = 1.0f;
        unit->UnitApply_MagicBulletSize = 1.0f;
        unit->UnitApply_MagicBulletMSpeed = 12.0f;
        unit->UnitApply_MagicBulletAccuracyAim = 0.0f;
        unit->UnitApply_MagicBulletArea = 1.0f;
    }
    // Launches one bullet of `id` from the unit towards (x, y) and returns its component.
    C_Battle_AllyBullet* Fire(int id, float x = 10.0f, float y = 0.0f) {
        BM::Pool* pool = ally_pools::BulletPool(id);
        engine::GameObject* o = Front(*pool);
        unit->Bullet_Create(unit->Transform_ObjUnit, id, x, y, 10.0f, 0.0f, 1.0f, 1.0f, 1.0f);
        return o ? C_Battle_AllyBullet::OfPooled(o) : nullptr;
    }
};

// A bullet launched with pierce count n hits n + 1 enemies and then ends; each enemy it passes
// through is hit once although it touches the bullet over several steps.
TEST_F(AllyBulletTest, PierceCountDecidesHowManyEnemiesAreHit) {
    struct Case {
        float pierce;
        float hits;
        bool ended;
    };
    for (Case c : {Case{0.0f, 1.0f, true}, Case{1.0f, 2.0f, true}, Case{2.0f, 3.0f, true}, Case{5.0f, 3.0f, false}}) {
        SCOPED_TRACE(c.pierce);
        for (float x : {2.0f, 3.0f, 4.0f}) Dummy(x, 0.0f);
        unit->UnitApply_MagicBulletPierceNum = c.pierce;
        C_Battle_AllyBullet* b = Fire(1);
        ASSERT_NE(b, nullptr);
        Seconds(1.2f);
        EXPECT_EQ(Booked(1), c.hits);
        EXPECT_EQ(InPool(BM::List_BulletAlly_Empty, b->Obj_Bullet), c.ended);
        Seconds(2.0f);
        EXPECT_TRUE(InPool(BM::List_BulletAlly_Empty, b->Obj_Bullet)) << "the flight ends it in any case";
        for (int slot : std::vector<int>(BM::List_BattleUnitEnemy)) BM::EnemyAtSlot(slot)->Unit_Destroy_Simple();
        Z_Database::Array_MagicDPS.fill(0.0f);
    }
}

// A bullet that hits nothing moves 81 times, 0.02 s apart, and is put away at the 81st wait,
// transparent by then.
TEST_F(AllyBulletTest, AMissIsPutAwayAtTheEightyFirstWait) {
    C_Battle_AllyBullet* b = Fire(1);
    ASSERT_NE(b, nullptr);
    Frames(2 * 80);
    EXPECT_FALSE(InPool(BM::List_BulletAlly_Empty, b->Obj_Bullet));
    EXPECT_LE(b->SpriteRenderer_Bullet->color().a, 0.0f + 1e-4f);
    Frames(2);
    EXPECT_TRUE(InPool(BM::List_BulletAlly_Empty, b->Obj_Bullet));
    EXPECT_FALSE(b->Obj_Bullet->activeSelf());
    EXPECT_EQ(b->SpriteRenderer_Bullet->sprite(), Z_Database::Sprite_Trans);
}

// Type 1 sparks where the bullet is, type 10 on the struck enemy, other types make none.
TEST_F(AllyBulletTest, SparksFollowTheType) {
    struct Case {
        int id;
        bool spark;
        bool onEnemy;
    };
    for (Case c : {Case{1, true, false}, Case{10, true, true}, Case{3, false, false}}) {
        SCOPED_TRACE(c.id);
        C_Battle_EnemyUnit* e = Dummy(2.0f, 0.4f);
        const std::size_t sparks = BM::List_BulletHit_Empty.size();
        engine::GameObject* spark = Front(BM::List_BulletHit_Empty);
        C_Battle_AllyBullet* b = Fire(c.id, 5.0f, 1.0f);  // through the enemy
        for (int f = 0; f < 120 && Booked(1) == 0.0f; ++f) Frames(1);
        ASSERT_EQ(Booked(1), 1.0f);
        EXPECT_EQ(BM::List_BulletHit_Empty.size(), c.spark ? sparks - 1 : sparks);
        if (c.spark) {
            const engine::Vec3 at = spark->transform().position();
            const engine::Vec3 want = c.onEnemy ? e->Transform_ObjUnit->position() : b->Transform_ObjBullet->position();
            EXPECT_NEAR(at.x, want.x, 1e-4f);
            EXPECT_NEAR(at.y, want.y, 1e-4f);
            EXPECT_EQ(at.z, 10.0f);
        }
        Seconds(2.5f);
        e->Unit_Destroy_Simple();
        Z_Database::Array_MagicDPS.fill(0.0f);
    }
}

// A bullet with an explosion id leaves one blast per enemy hit, with the launch damage; the
// bullet itself adds a direct hit only in the fireball family.
TEST_F(AllyBulletTest, ExplosionIdsBlastAtEachHit) {
    unit->UnitApply_MagicBulletPierceNum = 5.0f;
    Dummy(2.0f, 0.0f);
    Dummy(4.0f, 0.0f);
    const std::size_t blasts = BM::List_ExplosionAlly_Empty.size();
    Fire(8);
    Seconds(0.8f);
    EXPECT_EQ(BM::List_ExplosionAlly_Empty.size(), blasts - 2);
    // Each enemy is hit by its own blast only: the blasts are 2 apart and reach 0.95 each way.
    EXPECT_EQ(Booked(1), 2.0f);

    Z_Database::Array_MagicDPS.fill(0.0f);
    AU::UnitApply_FireballDirectDamageRatio = 0.5f;
    unit->UnitApply_FireballDamage = 10.0f;
    unit->UnitApply_FireballSize = 1.0f;
    unit->UnitApply_FireballArea = 0.01f;
    unit->UnitApply_FireballMSpeed = 12.0f;
    unit->UnitApply_FireballPierceNum = 0.0f;
    unit->UnitApply_FireballAccuracyAim = 0.0f;
    Dummy(2.0f, -3.0f);
    unit->Bullet_Create(unit->Transform_ObjUnit, 6, 10.0f, -15.0f, 10.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    Seconds(1.0f);
    EXPECT_EQ(Booked(7), 5.0f) << "only the direct half: the blast is too small to reach";
}

// An enemy standing inside a type-36 energy bullet is hit when the bullet reaches it and then
// every 0.3 s, as the blinking re-arms the window.
TEST_F(AllyBulletTest, EnergyBulletCReArmsEveryThreeTenths) {
    Dummy(0.0f, 0.0f);  // under the launch point
    unit->UnitApply_EnergyBulletDamage = 1.0f;
    unit->UnitApply_EnergyBulletSize = 1.0f;
    unit->UnitApply_EnergyBulletMSpeed = 0.0f;
    AU::UnitApply_EnergyBulletTime = 40.0f;
    AU::UnitApply_EnergyBulletSplitRan = 0;
    AU::UnitApply_EnergyBulletPowerRan = 0;
    unit->Bullet_Create(unit->Transform_ObjUnit, 36, 5.0f, 0.0f, 10.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    Seconds(0.05f);
    EXPECT_EQ(Booked(16), 1.0f);
    Seconds(0.3f);
    EXPECT_EQ(Booked(16), 2.0f);
    Seconds(0.3f);
    EXPECT_EQ(Booked(16), 3.0f);
}

// An energy bullet of flight length 10 makes 8 to 12 steps; one that won its split roll makes
// 5 to 7 and turns into two children at 40 degrees to either side, with 0.8 of its size and
// speed and pierce 999.
TEST_F(AllyBulletTest, EnergyBulletFlightLengthAndSplit) {
    unit->UnitApply_EnergyBulletDamage = 1.0f;
    unit->UnitApply_EnergyBulletSize = 1.0f;
    unit->UnitApply_EnergyBulletMSpeed = 4.0f;
    AU::UnitApply_EnergyBulletTime = 10.0f;
    AU::UnitApply_EnergyBulletPowerRan = 0;
    for (int split : {0, 100}) {
        SCOPED_TRACE(split);
        AU::UnitApply_EnergyBulletSplitRan = split;
        for (int run = 0; run < 10; ++run) {
            const std::size_t before = BM::List_EnergyBullet_Empty.size();
            engine::GameObject* o = Front(BM::List_EnergyBullet_Empty);
            unit->Bullet_Create(unit->Transform_ObjUnit, 16, 5.0f, 0.0f, 10.0f, 0.0f, 1.0f, 1.0f, 1.0f);
            int steps = 0;
            while (!InPool(BM::List_EnergyBullet_Empty, o) && steps < 30) {
                Seconds(0.03f);
                ++steps;
            }
            if (split == 0) {
                EXPECT_GE(steps, 8);
                EXPECT_LE(steps, 12);
                EXPECT_EQ(BM::List_EnergyBullet_Empty.size(), before);
                continue;
            }
            EXPECT_GE(steps, 5);
            EXPECT_LE(steps, 7);
            ASSERT_EQ(BM::List_EnergyBullet_Empty.size(), before - 2) << "two children fly";
            Seconds(1.0f);
            EXPECT_EQ(BM::List_EnergyBullet_Empty.size(), before) << "children fly the full length and return";
        }
    }
}

// Split children: 0.8 of the parent's size and speed, pierce 999, at the parent's angle +-40,
// and no split of their own.
TEST_F(AllyBulletTest, SplitChildrenCarryTheParentsValues) {
    unit->UnitApply_EnergyBulletDamage = 3.0f;
    unit->UnitApply_EnergyBulletSize = 1.0f;
    unit->UnitApply_EnergyBulletMSpeed = 4.0f;
    AU::UnitApply_EnergyBulletTime = 10.0f;
    AU::UnitApply_EnergyBulletPowerRan = 0;
    AU::UnitApply_EnergyBulletSplitRan = 100;
    engine::GameObject* o = Front(BM::List_EnergyBullet_Empty);
    unit->Bullet_Create(unit->Transform_ObjUnit, 16, 5.0f, 0.0f, 10.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    C_Battle_AllyBullet* parent = C_Battle_AllyBullet::OfPooled(o);
    engine::GameObject* first = BM::List_EnergyBullet_Empty[0];
    engine::GameObject* second = BM::List_EnergyBullet_Empty[1];
    while (!InPool(BM::List_EnergyBullet_Empty, o)) Frames(1);
    for (auto [child, offset] : {std::pair{first, 40.0f}, std::pair{second, -40.0f}}) {
        C_Battle_AllyBullet* c = C_Battle_AllyBullet::OfPooled(child);
        ASSERT_TRUE(child->activeSelf());
        EXPECT_FLOAT_EQ(c->UnitApply_BulletSize, parent->UnitApply_BulletSize * 0.8f);
        EXPECT_FLOAT_EQ(c->UnitApply_BulletSpeed, parent->UnitApply_BulletSpeed * 0.8f);
        EXPECT_EQ(c->UnitApply_PierceNum, 999.0f);
        EXPECT_FALSE(c->EnergyBullet_SplitON);
        EXPECT_EQ(c->EnergyBullet_Time, 10.0f);
        EXPECT_NEAR(c->Transform_ObjBullet->eulerZ(), parent->BulletAngle + offset, 1e-3f);
    }
}

// Aiming: no spread gives the exact angle to the aim point plus the offset; a spread of 60
// stays within 12 degrees either side; a launch point on the aim point faces the offset.
TEST_F(AllyBulletTest, AimFollowsSpreadAndOffset) {
    unit->UnitApply_MagicBulletAccuracyAim = 0.0f;
    C_Battle_AllyBullet* b = Fire(1, 0.0f, 5.0f);
    EXPECT_NEAR(b->BulletAngle, 90.0f, 1e-4f);
    b->Bullet_Destroy();
    b->BulletAttack(1, 0, 1, 3.0f, 3.0f, 0.0f, 3.0f, 3.0f, 0.0f, 1.0f, 0.0f, 33.0f, 0, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f,
                    0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_NEAR(b->BulletAngle, 33.0f, 1e-4f);
    unit->UnitApply_MagicBulletAccuracyAim = 60.0f;
    float lo = 999.0f, hi = -999.0f;
    for (int k = 0; k < 200; ++k) {
        C_Battle_AllyBullet* s = Fire(1, 10.0f, 0.0f);
        lo = std::min(lo, s->BulletAngle);
        hi = std::max(hi, s->BulletAngle);
        s->Bullet_Destroy();
    }
    EXPECT_GE(lo, -12.0f);
    EXPECT_LE(hi, 12.0f);
    EXPECT_LT(lo, -8.0f);
    EXPECT_GT(hi, 8.0f);
}

// Putting a bullet away twice leaves it in its pool once; a type without a built flight goes
// straight back to its pool instead of staying out of it.
TEST_F(AllyBulletTest, ReturnsAreSafe) {
    C_Battle_AllyBullet* b = Fire(1);
    const std::size_t before = BM::List_BulletAlly_Empty.size();
    b->Bullet_Destroy();
    b->Bullet_Destroy();
    EXPECT_EQ(BM::List_BulletAlly_Empty.size(), before + 1);

    engine::GameObject* o = ally_pools::Take(BM::List_BulletTsunami_Empty);
    o->SetActive(true);
    C_Battle_AllyBullet* wave = C_Battle_AllyBullet::OfPooled(o);
    ASSERT_NE(wave, nullptr);
    wave->HomePool = &BM::List_BulletTsunami_Empty;
    wave->BulletAttack(99, 0, 9, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f,
                       0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_TRUE(InPool(BM::List_BulletTsunami_Empty, o));
}

// The smoke trail puts each puff at the bullet's position on the field, also for a star that
// flies as a child of the unit's hub.
TEST_F(AllyBulletTest, SmokeStandsWhereTheBulletIs) {
    unit->Transform_ObjUnit->setLocalPosition({4.0f, -2.0f, 10.0f});
    unit->UnitApply_FireballDamage = 1.0f;
    unit->UnitApply_FireballSize = 1.0f;
    unit->UnitApply_FireballMSpeed = 5.0f;
    AU::ConstellationTime = 100;
    engine::GameObject* star = Front(BM::List_BulletConstellation_Empty);
    engine::GameObject* puff = Front(BM::List_BulletSmoke_Empty);
    unit->Bullet_Create(unit->Transform_ObjUnit, 75, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    ASSERT_EQ(star->transform().parent(), &unit->Obj_UnitConstellationMid->transform());
    Seconds(0.1f);
    ASSERT_TRUE(puff->activeSelf());
    const engine::Vec3 p = puff->transform().position();
    const engine::Vec3 s = star->transform().position();
    EXPECT_NEAR(p.x, s.x, 0.3f);
    EXPECT_NEAR(p.y, s.y, 0.3f);
    EXPECT_GT(p.x, 1.0f) << "a local position would put it near the origin";
}

// An empty pool skips the effect and leaves the hit itself whole.
TEST_F(AllyBulletTest, EmptyEffectPoolsSkipOnlyTheEffect) {
    BM::Pool sparks;
    sparks.swap(BM::List_BulletHit_Empty);
    BM::Pool smoke;
    smoke.swap(BM::List_BulletSmoke_Empty);
    Dummy(2.0f, 0.0f);
    Fire(1);
    Seconds(1.0f);
    EXPECT_EQ(Booked(1), 1.0f);
    sparks.swap(BM::List_BulletHit_Empty);
    smoke.swap(BM::List_BulletSmoke_Empty);
}

}  // namespace
