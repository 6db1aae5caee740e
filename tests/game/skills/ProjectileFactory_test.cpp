#include "game/projectiles/AllyPools.h"
#include "game/projectiles/AttackFixture.h"

#include <cmath>
#include <set>
#include <tuple>
#include <vector>

namespace {

class ProjectileFactoryTest : public AttackFixture {
protected:
    void SetUp() override {
        AttackFixture::SetUp();
        unit->UnitApply_FireballDamage = 10.0f;
        unit->UnitApply_FireballArea = 2.0f;
        unit->UnitApply_FireballSize = 1.0f;
        unit->UnitApply_FireballMSpeed = 3.0f;
        unit->UnitApply_FireballPierceNum = 0.0f;
        unit->UnitApply_FireballAccuracyAim = 0.0f;
        unit->UnitApply_FireballSubNum = 0.0f;
    }
    void Create(int id, float x = 0.0f, float y = 5.0f, float p1 = 1.0f, float p2 = 1.0f, float sv = 1.0f) {
        unit->Bullet_Create(unit->Transform_ObjUnit, id, x, y, 10.0f, 0.0f, p1, p2, sv);
    }
    // The bullets a call launched from `pool`, in launch order.
    std::vector<C_Battle_AllyBullet*> Launched(BM::Pool& pool, std::size_t before) {
        std::vector<C_Battle_AllyBullet*> out;
        for (std::size_t k = 0; k + pool.size() < before; ++k) out.push_back(C_Battle_AllyBullet::OfPooled(taken_[k]));
        return out;
    }
    // Remembers the front of `pool` so Launched can name what a call took.
    void Watch(BM::Pool& pool) { taken_.assign(pool.begin(), pool.begin() + std::min<std::size_t>(8, pool.size())); }

    std::vector<engine::GameObject*> taken_;
};

std::size_t TotalPooled() {
    std::set<C_Battle_Manager::Pool*> pools;
    for (int id = 1; id <= 77; ++id) {
        if (C_Battle_Manager::Pool* p = ally_pools::BulletPool(id)) pools.insert(p);
        if (C_Battle_Manager::Pool* p = ally_pools::ExplosionPool(id)) pools.insert(p);
    }
    std::size_t n = 0;
    for (C_Battle_Manager::Pool* p : pools) n += p->size();
    return n;
}

// Ids outside 1 to 75, ids without a kind and the kinds still to come leave every pool as it
// was and draw no random number.
TEST_F(ProjectileFactoryTest, IdsWithoutAKindDoNothing) {
    for (int id : {0, 76, -3, 5, 11, 20, 42, 55, 61, 72}) {
        SCOPED_TRACE(id);
        const std::size_t before = TotalPooled();
        engine::Random::Seed(5);
        Create(id, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f);
        const float next = engine::Random::Value();
        engine::Random::Seed(5);
        EXPECT_EQ(next, engine::Random::Value());
        EXPECT_EQ(TotalPooled(), before);
    }
}

// The magic-bullet rows: id 1 carries the unit's values; 3 pierces everything, 8 explodes with
// the magic-bullet area, 10 differs by its id alone.
TEST_F(ProjectileFactoryTest, MagicBulletRows) {
    unit->UnitApply_MagicBulletDamage = 7.0f;
    unit->UnitApply_MagicBulletSize = 1.3f;
    unit->UnitApply_MagicBulletMSpeed = 9.0f;
    unit->UnitApply_MagicBulletPierceNum = 2.0f;
    unit->UnitApply_MagicBulletArea = 1.6f;
    unit->UnitApply_CriMultiplier = 2.5f;
    AU::UnitApply_MagicBullet_CriRan = 12;
    struct Row {
        int id;
        int explosion;
        float pierce;
        float area;
    };
    for (Row r : {Row{1, 0, 2.0f, 0.0f}, Row{3, 0, 999.0f, 0.0f}, Row{8, 8, 2.0f, 1.6f}, Row{10, 0, 2.0f, 0.0f}}) {
        SCOPED_TRACE(r.id);
        Watch(BM::List_BulletAlly_Empty);
        const std::size_t before = BM::List_BulletAlly_Empty.size();
        Create(r.id);
        auto shots = Launched(BM::List_BulletAlly_Empty, before);
        ASSERT_EQ(shots.size(), 1u);
        C_Battle_AllyBullet* b = shots[0];
        EXPECT_EQ(b->Apply_BulletID, r.id);
        EXPECT_EQ(b->Apply_ExplosionID, r.explosion);
        EXPECT_EQ(b->Apply_MagicID, 1);
        EXPECT_EQ(b->UnitApply_Attack, 7.0f);
        EXPECT_EQ(b->UnitApply_PierceNum, r.pierce);
        EXPECT_EQ(b->UnitApply_ExplosionArea, r.area);
        EXPECT_EQ(b->UnitApply_BulletSpeed, 9.0f);
        EXPECT_EQ(b->UnitApply_CriRan, 12);
        EXPECT_EQ(b->UnitApply_CriMultiplier, 2.5f);
        EXPECT_NEAR(b->Transform_ObjBullet->position().z, 10.0f - 0.001f, 1e-5f);
        b->Bullet_Destroy();
    }
}

// Fireball extras: none with a special value, then one per whole unit of the sub-count, at
// +25, -25 and then straight; the extras deal half, reach half and are 0.6 the size.
TEST_F(ProjectileFactoryTest, FireballExtraShots) {
    struct Case {
        float special;
        float subNum;
        std::vector<float> offsets;
    };
    for (const Case& c : {Case{1.0f, 5.0f, {0.0f}}, Case{0.0f, 0.99f, {0.0f}}, Case{0.0f, 1.0f, {0.0f, 25.0f}},
                          Case{0.0f, 2.5f, {0.0f, 25.0f, -25.0f}}, Case{0.0f, 3.0f, {0.0f, 25.0f, -25.0f, 0.0f}}}) {
        SCOPED_TRACE(c.subNum);
        unit->UnitApply_FireballSubNum = c.subNum;
        Watch(BM::List_BulletFireball_Empty);
        const std::size_t before = BM::List_BulletFireball_Empty.size();
        Create(6, 5.0f, 0.0f, 2.0f, 1.0f, c.special);
        auto shots = Launched(BM::List_BulletFireball_Empty, before);
        ASSERT_EQ(shots.size(), c.offsets.size());
        for (std::size_t k = 0; k < shots.size(); ++k) {
            EXPECT_NEAR(shots[k]->BulletAngle, c.offsets[k], 1e-4f);
            const float share = k == 0 ? 1.0f : 0.5f;
            EXPECT_FLOAT_EQ(shots[k]->UnitApply_Attack, 10.0f * share * 2.0f) << "cast power doubles";
            EXPECT_FLOAT_EQ(shots[k]->UnitApply_ExplosionArea, 2.0f * share * 2.0f);
            EXPECT_FLOAT_EQ(shots[k]->UnitApply_BulletSize, (k == 0 ? 1.0f : 0.6f) * 2.0f);
        }
        for (C_Battle_AllyBullet* b : shots) b->Bullet_Destroy();
    }
}

// Fireball 52 and the stars ignore the cast power; star extras keep the fireball spread, and a
// star's main shot and its extras all land on one local point of the hub.
TEST_F(ProjectileFactoryTest, Fireball52AndStarsIgnoreCastPower) {
    unit->UnitApply_FireballSubNum = 2.0f;
    Watch(BM::List_BulletFireball_Empty);
    std::size_t before = BM::List_BulletFireball_Empty.size();
    Create(52, 5.0f, 0.0f, 3.0f, 1.0f, 0.0f);
    auto shots = Launched(BM::List_BulletFireball_Empty, before);
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_FLOAT_EQ(shots[0]->UnitApply_Attack, 10.0f);
    EXPECT_FLOAT_EQ(shots[1]->UnitApply_BulletSize, 0.5f);
    EXPECT_FLOAT_EQ(shots[2]->UnitApply_ExplosionArea, 1.0f);

    unit->UnitApply_FireballAccuracyAim = 0.0f;
    Watch(BM::List_BulletConstellation_Empty);
    before = BM::List_BulletConstellation_Empty.size();
    Create(75, 100.0f, 100.0f, 3.0f, 1.0f, 0.0f);
    shots = Launched(BM::List_BulletConstellation_Empty, before);
    ASSERT_EQ(shots.size(), 3u);
    const float landing = shots[0]->BulletAngle;
    EXPECT_NEAR(shots[1]->BulletAngle, landing + 25.0f, 1e-3f);
    EXPECT_NEAR(shots[2]->BulletAngle, landing - 25.0f, 1e-3f);
    for (C_Battle_AllyBullet* b : shots) {
        EXPECT_EQ(b->Transform_ObjBullet->parent(), &unit->Obj_UnitConstellationMid->transform());
        EXPECT_LT(b->Transform_ObjBullet->localPosition().Magnitude(), 0.1f) << "launched from the hub, one step on";
        EXPECT_EQ(b->Apply_ExplosionID, 75);
        EXPECT_EQ(b->Apply_MagicID, 7);
    }
    EXPECT_FLOAT_EQ(shots[0]->UnitApply_Attack, 10.0f);
}

// The energy bullet's power roll: at chance 100 both factors are 2 whatever the caller gives;
// at 0 the caller's factors apply.
TEST_F(ProjectileFactoryTest, EnergyBulletPowerRoll) {
    unit->UnitApply_EnergyBulletDamage = 4.0f;
    unit->UnitApply_EnergyBulletSize = 1.0f;
    unit->UnitApply_EnergyBulletMSpeed = 2.0f;
    AU::UnitApply_EnergyBulletSplitRan = 0;
    for (int chance : {100, 0}) {
        AU::UnitApply_EnergyBulletPowerRan = chance;
        Watch(BM::List_EnergyBullet_Empty);
        const std::size_t before = BM::List_EnergyBullet_Empty.size();
        Create(16, 5.0f, 0.0f, 3.0f, 0.5f, 1.0f);
        auto shots = Launched(BM::List_EnergyBullet_Empty, before);
        ASSERT_EQ(shots.size(), 1u);
        const float f1 = chance == 100 ? 2.0f : 3.0f, f2 = chance == 100 ? 2.0f : 0.5f;
        EXPECT_FLOAT_EQ(shots[0]->UnitApply_Attack, 4.0f * f1);
        EXPECT_GE(shots[0]->UnitApply_BulletSize, f2 * 0.5f - 1e-5f);
        EXPECT_LE(shots[0]->UnitApply_BulletSize, f2 * 1.2f + 1e-5f);
        EXPECT_EQ(shots[0]->UnitApply_PierceNum, 999.0f);
        shots[0]->Bullet_Destroy();
    }
}

// Three novas of id 35 after the cast routine set the count to 0 carry 0, 1 and 2 and leave 3.
TEST_F(ProjectileFactoryTest, IceNova35CountsItsNovas) {
    unit->IceNovaAreaNum = 0.0f;
    std::vector<float> carried;
    for (int k = 0; k < 3; ++k) {
        engine::GameObject* o = Front(BM::List_IceNova_Empty);
        Create(35, 2.0f, 3.0f);
        C_Battle_AllyExplosion* e = C_Battle_AllyExplosion::OfPooled(o);
        carried.push_back(e->UnitApply_SpecialVar01);
        EXPECT_EQ(o->transform().position(), (engine::Vec3{2.0f, 3.0f, 50.03f}));
    }
    EXPECT_EQ(carried, (std::vector<float>{0.0f, 1.0f, 2.0f}));
    EXPECT_EQ(unit->IceNovaAreaNum, 3.0f);
}

// The destroy field takes its magic id from the special value and stands on its hub; with its
// pool empty, nothing happens. Any launch from an empty pool is skipped.
TEST_F(ProjectileFactoryTest, DestroyFieldAndEmptyPools) {
    engine::GameObject* o = Front(BM::List_DestroyField_Empty);
    Create(53, 0.0f, 0.0f, 1.0f, 1.0f, 6.0f);
    C_Battle_AllyExplosion* e = C_Battle_AllyExplosion::OfPooled(o);
    EXPECT_EQ(e->Apply_MagicID, 6);
    EXPECT_EQ(o->transform().parent(), &unit->Obj_UnitDestroyFieldMid->transform());

    for (auto [pool, id] : {std::pair{&BM::List_DestroyField_Empty, 53}, std::pair{&BM::List_BulletAlly_Empty, 1},
                            std::pair{&BM::List_ExplosionAlly_Blizzard_Empty, 17}}) {
        BM::Pool saved;
        saved.swap(*pool);
        Create(id);
        EXPECT_TRUE(pool->empty());
        saved.swap(*pool);
    }
}

// Blizzards fall around the unit within their offsets, at depth 10, freezing for the unit's
// freeze time; 50 falls nearer with a varied area and no freeze.
TEST_F(ProjectileFactoryTest, BlizzardPlacement) {
    unit->UnitApply_BlizzardArea = 1.0f;
    AU::ApplyFreezeTime = 1.5f;
    for (auto [id, dx, dy] : {std::tuple{17, 2.72f, 3.45f}, std::tuple{34, 2.72f, 3.45f}, std::tuple{50, 1.8f, 1.9f}}) {
        for (int k = 0; k < 10; ++k) {
            engine::GameObject* o = Front(BM::List_ExplosionAlly_Blizzard_Empty);
            Create(id);
            const engine::Vec3 p = o->transform().position();
            EXPECT_LE(std::fabs(p.x), dx + 1e-4f);
            EXPECT_LE(std::fabs(p.y), dy + 1e-4f);
            EXPECT_EQ(p.z, 10.0f);
            C_Battle_AllyExplosion* e = C_Battle_AllyExplosion::OfPooled(o);
            EXPECT_EQ(e->UnitApply_FreezeTime, id == 50 ? 0.0f : 1.5f);
            EXPECT_EQ(e->Apply_MagicID, 17);
            if (id == 50) {
                EXPECT_GE(e->UnitApply_ExplosionArea, 0.85f - 1e-5f);
                EXPECT_LE(e->UnitApply_ExplosionArea, 1.15f + 1e-5f);
            }
            e->Explosion_Destroy();
        }
    }
}

}  // namespace
