/*
 * Launches one attack at a time through the unit's Bullet_Create and checks the values the
 * launched object carries. The fixture first gives each spell family its own stats, so an attack
 * that read another family's damage would show. Each test notes the object at the front of a pool,
 * calls Create, then looks that same object up through its component's OfPooled. The note has to
 * come before the call, because the launch takes the object out of the pool. The tests advance no
 * frames themselves, so the fields are read as the launch left them.
 */
#include "game/projectiles/AllyPools.h"
#include "game/projectiles/AttackFixture.h"
#include "game/projectiles/C_Battle_AllyArcaneRay.h"
#include "game/projectiles/C_Battle_AllyTornado.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using BM = C_Battle_Manager;
using AU = C_Battle_AllyUnit;

class TargetedSpellFactoryTest : public AttackFixture {
protected:
    // The base SetUp has to run first, since the lines after it write through unit.
    void SetUp() override {
        AttackFixture::SetUp();
        unit->UnitApply_ElectricDamage = 7.0f;
        unit->UnitApply_ElectricSize = 1.0f;
        AU::UnitApply_Electric_CriRan = 11;
        unit->UnitApply_ArcaneRayDamage = 8.0f;
        unit->UnitApply_ArcaneRaySize = 0.55f;
        unit->UnitApply_ArcaneRayTime = 0.032f;
        unit->UnitApply_ArcaneRayTimePowerValue = 0.1f;
        // A chance of 0 keeps the plain ray time of 0.032; the ray test raises it to 100 for one
        // id to get the power value 0.1.
        unit->UnitApply_ArcaneRayTimePowerRan = 0.0f;
        unit->UnitApply_ThunderDamage = 9.0f;
        unit->UnitApply_ThunderArea = 1.3f;
        unit->UnitApply_TornadoDamage = 5.0f;
        unit->UnitApply_TornadoSize = 1.0f;
        unit->UnitApply_TornadoSizeExpand = 0.01f;
        unit->UnitApply_TornadoMoveSpeed = 2.0f;
        unit->UnitApply_TornadoTime = 3.0f;
        unit->UnitApply_CriMultiplier = 1.5f;
    }
    // p1 and p2 are the power factors; left at 1 they do not scale the stats set in SetUp, so most
    // tests can compare against those directly.
    void Create(int id, float x, float y, float p1 = 1.0f, float p2 = 1.0f) {
        unit->Bullet_Create(unit->Transform_ObjUnit, id, x, y, 10.0f, 0.0f, p1, p2, 0.0f);
    }
    engine::Vec3 UnitAt() const { return unit->Transform_ObjUnit->position(); }
};

// Electric bolts: from the unit at depth 9.999, magic id 13, pierce 999, the spread of the
// kind, the size with its random factor (none for 57), and the chain start for 59.
TEST_F(TargetedSpellFactoryTest, ElectricBolts) {
    struct Case {
        int id;
        float spread;
        bool randomSize;
    };
    for (const Case& c : {Case{2, 900.0f, true}, Case{57, 60.0f, false}, Case{59, 900.0f, true}}) {
        SCOPED_TRACE(c.id);
        auto& pool = BM::List_BulletElectric_Empty;
        engine::GameObject* o = pool.front();
        Create(c.id, 3.0f, 0.0f);
        C_Battle_AllyBullet* b = C_Battle_AllyBullet::OfPooled(o);
        EXPECT_EQ(b->Apply_BulletID, c.id);
        EXPECT_EQ(b->Apply_MagicID, 13);
        EXPECT_EQ(b->UnitApply_FirstAttack, 7.0f);
        EXPECT_EQ(b->UnitApply_AccuracyAim, c.spread);
        EXPECT_EQ(b->UnitApply_PierceNum, 999.0f);
        EXPECT_EQ(b->UnitApply_CriRan, 11);
        EXPECT_EQ(b->UnitApply_CriMultiplier, 1.5f);
        EXPECT_EQ(b->ApplyPUnit_VectorX, UnitAt().x);
        if (c.id == 57) EXPECT_EQ(b->UnitApply_BulletSize, 1.0f);
        // With a base size of 1 the random factor must land between 0.92 * 0.8 = 0.736 and 1.15.
        if (c.id == 2) EXPECT_TRUE(b->UnitApply_BulletSize >= 0.92f * 0.8f && b->UnitApply_BulletSize <= 1.15f);
        // The else below pairs with this check for 59, so both 2 and 57 must carry 0.
        if (c.id == 59) EXPECT_TRUE(b->UnitApply_SpecialVar01 == 10.0f || b->UnitApply_SpecialVar01 == 20.0f ||
                                    b->UnitApply_SpecialVar01 == 30.0f);
        else
            EXPECT_EQ(b->UnitApply_SpecialVar01, 0.0f);
        // Ends this bolt before the next id is launched.
        b->Bullet_Destroy();
    }
}

// Arcane rays: under the ray hub, magic id 18, the plain damage and size, the ray time or its
// power value by the roll; 51 launches two rays turned 180 apart with one shared time.
TEST_F(TargetedSpellFactoryTest, ArcaneRays) {
    for (int id : {4, 40, 51, 67}) {
        SCOPED_TRACE(id);
        auto& pool = BM::List_BulletArcaneRay_Empty;
        // Copies two pointers because 51 takes two objects and the pool shrinks during the launch;
        // the pool must hold at least two here.
        const std::vector<engine::GameObject*> front(pool.begin(), pool.begin() + 2);
        unit->UnitApply_ArcaneRayTimePowerRan = id == 67 ? 100.0f : 0.0f;
        const std::size_t before = pool.size();
        // Aims straight up from the unit, which is why the ray's angle is expected to be 90
        // degrees.
        Create(id, UnitAt().x, UnitAt().y + 3.0f);
        EXPECT_EQ(before - pool.size(), id == 51 ? 2u : 1u);
        C_Battle_AllyArcaneRay* r = C_Battle_AllyArcaneRay::OfPooled(front[0]);
        EXPECT_EQ(r->Apply_BulletID, id);
        EXPECT_EQ(r->Apply_MagicID, 18);
        EXPECT_EQ(r->UnitApply_Attack, 8.0f);
        EXPECT_EQ(r->UnitApply_BulletSize, 0.55f);
        EXPECT_EQ(r->UnitApply_ArcaneRayTime, id == 67 ? 0.1f : 0.032f);
        EXPECT_EQ(front[0]->transform().parent(), &unit->Obj_UnitArcaneRayMid->transform());
        EXPECT_NEAR(r->Transform_ObjBullet->eulerZ(), 90.0f, 1e-3f);
        if (id == 51) {
            C_Battle_AllyArcaneRay* second = C_Battle_AllyArcaneRay::OfPooled(front[1]);
            EXPECT_EQ(second->UnitApply_AccuracyAimPlus, 180.0f);
            EXPECT_EQ(second->UnitApply_ArcaneRayTime, r->UnitApply_ArcaneRayTime);
        }
    }
}

// Thunder: magic id 5, the thunder damage and area; 7, 38 and 58 on the aim point, 41 near the
// unit whatever the aim; 38 draws 0, 1 or 2 follow-up strikes.
TEST_F(TargetedSpellFactoryTest, ThunderStrikes) {
    for (int id : {7, 38, 41, 58}) {
        SCOPED_TRACE(id);
        auto& pool = BM::List_ExplosionAlly_Thunder_Empty;
        engine::GameObject* o = pool.front();
        Create(id, 6.0f, -2.0f);
        C_Battle_AllyExplosion* e = C_Battle_AllyExplosion::OfPooled(o);
        EXPECT_EQ(e->Apply_ExplosionID, id);
        EXPECT_EQ(e->Apply_MagicID, 5);
        EXPECT_EQ(e->UnitApply_Damage, 9.0f);
        EXPECT_EQ(e->UnitApply_ExplosionArea, 1.3f);
        const engine::Vec3 p = o->transform().position();
        EXPECT_EQ(p.z, 10.0f);
        if (id == 41) {
            // The strike for 41 is random, so only its largest offset from the unit is checked,
            // 3.1 across and 4.5 up or down.
            EXPECT_LE(std::fabs(p.x - UnitAt().x), 3.1f);
            EXPECT_LE(std::fabs(p.y - UnitAt().y), 4.5f);
        } else {
            EXPECT_EQ(p.x, 6.0f);
            EXPECT_EQ(p.y, -2.0f);
        }
        const float sv = e->UnitApply_SpecialVar01;
        if (id == 38)
            EXPECT_TRUE(sv == 0.0f || sv == 1.0f || sv == 2.0f) << sv;
        else
            EXPECT_EQ(sv, 0.0f);
    }
}

// Tornadoes: magic id 12, damage times the first power factor and size times the second, the
// kind's spread and depth.
TEST_F(TargetedSpellFactoryTest, Tornadoes) {
    struct Case {
        int id;
        float spread;
        float zLow, zHigh;  // of the placement, relative to the unit for 13 and 60
    };
    const float z0 = UnitAt().z;
    // Depths are absolute by now: 13 has one exact value, while 39 and 60 may fall anywhere in a
    // band 0.0031 deep, for 39 from 50.0159 to 50.019.
    for (const Case& c : {Case{13, 120.0f, z0 - 0.001f, z0 - 0.001f}, Case{39, 120.0f, 50.02f - 0.0041f, 50.02f - 0.001f},
                          Case{60, 180.0f, z0 - 0.0041f, z0 - 0.001f}}) {
        SCOPED_TRACE(c.id);
        auto& pool = BM::List_Tornado_Empty;
        engine::GameObject* o = pool.front();
        // The factors differ so that swapping them would show: damage 5 * 2 = 10 and size 1 * 3 =
        // 3, against 15 and 2 the other way round.
        Create(c.id, 4.0f, 0.0f, 2.0f, 3.0f);
        C_Battle_AllyTornado* t = C_Battle_AllyTornado::OfPooled(o);
        EXPECT_EQ(t->Apply_TornadoID, c.id);
        EXPECT_EQ(t->Apply_MagicID, 12);
        EXPECT_EQ(t->BUnitApply_Attack, 10.0f);
        EXPECT_EQ(t->UnitApply_TornadoSize, 3.0f);
        EXPECT_EQ(t->UnitApply_AccuracyAim, c.spread);
        EXPECT_EQ(t->UnitApply_TornadoTime, 3.0f);
        const float z = o->transform().position().z;
        // The 1e-4 margin absorbs float rounding, which matters most for 13, whose two bounds are
        // equal.
        EXPECT_GE(z, c.zLow - 1e-4f);
        EXPECT_LE(z, c.zHigh + 1e-4f);
    }
}

}  // namespace
