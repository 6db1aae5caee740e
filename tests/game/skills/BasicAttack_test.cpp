#include "game/projectiles/AttackFixture.h"
#include "game/skills/TargetScan.h"

#include <cmath>

namespace {

class BasicAttackTest : public AttackFixture {
protected:
    void SetUp() override {
        AttackFixture::SetUp();
        unit->UnitApply_ShootingRange = 17.0f;
        unit->UnitApply_MagicBulletNum = 1.0f;
        unit->UnitApply_MagicBulletShotNum = 1.0f;
        unit->UnitApply_MagicBulletTargetNum = 1.0f;
        unit->UnitApply_MagicBulletDSpeed = 0.1f;
        unit->UnitApply_MagicBulletASpeed = 10.0f;
        unit->UnitApply_MagicBulletAdditionalFireRan = 0.0f;
        unit->UnitApply_MagicBulletRandomRan = 0.0f;
        // Harmless bullets that pierce everything, so none comes back during a test.
        unit->UnitApply_MagicBulletDamage = 0.0f;
        unit->UnitApply_MagicBulletPierceNum = 999.0f;
        unit->UnitApply_MagicBulletSize = 1.0f;
        unit->UnitApply_MagicBulletMSpeed = 1.0f;
        unit->UnitApply_MagicBulletAccuracyAim = 0.0f;
        unit->BulletID_MagicBullet = 1;
    }
    std::size_t Fired() const { return before_ - BM::List_BulletAlly_Empty.size(); }
    void Attack(const char* routine = "Unit_DistanceAttack") {
        before_ = BM::List_BulletAlly_Empty.size();
        unit->StartRoutine(routine);
    }
    static void Priority(C_Battle_EnemyUnit* e, float w) {
        BM::List_TargetPriority_ObjEGUnit[static_cast<std::size_t>(e->gameObject()->nameInt() - 10000)] = w;
    }
    static engine::Transform* Body(C_Battle_EnemyUnit* e) { return e->Transform_ObjUnit; }

    std::size_t before_ = 0;
};

// The target distance weighs the x-y distance by the priority: at 0.6, an enemy 20 away
// (10 + 12 = 22) is nearer than one at 13 with priority 1 (23). Ties go to the earlier enemy
// of the roster; taken enemies come after the others, then round again.
TEST_F(BasicAttackTest, TargetChoice) {
    C_Battle_EnemyUnit* near = Dummy(13.0f, 0.0f);
    C_Battle_EnemyUnit* far = Dummy(0.0f, 20.0f);
    Priority(far, 0.6f);
    TargetScan scan;
    ASSERT_TRUE(scan.Scan({0.0f, 0.0f, 10.0f}));
    auto d = [](C_Battle_EnemyUnit* e, float w) {
        const engine::Vec3 p = e->Transform_ObjUnit->position();
        return p.z + (std::fabs(p.x) + std::fabs(p.y)) * w;
    };
    EXPECT_FLOAT_EQ(scan.DistanceAt(0), d(near, 1.0f));
    EXPECT_FLOAT_EQ(scan.DistanceAt(1), d(far, 0.6f));
    EXPECT_NEAR(scan.DistanceAt(0), 23.0f, 0.2f);
    EXPECT_NEAR(scan.DistanceAt(1), 22.0f, 0.2f);
    int pick = scan.PickNearest();
    EXPECT_EQ(scan.Body(pick), Body(far));
    scan.Take(pick);
    pick = scan.PickNearest();
    EXPECT_EQ(scan.Body(pick), Body(near));
    scan.Take(pick);
    EXPECT_EQ(scan.Body(scan.PickNearest()), Body(far)) << "all taken: the same order again";

    C_Battle_EnemyUnit* twin = Dummy(-13.0f, 0.0f);
    Priority(far, 1.0f);
    ASSERT_TRUE(scan.Scan({0.0f, 0.0f, 10.0f}));
    EXPECT_EQ(scan.Body(scan.PickNearest()), Body(near)) << "a tie goes to the earlier in the roster";
    (void)twin;
}

// One enemy in range and three targets: the volley fires target number x shot number shots, all
// at that enemy; an enemy out of range draws no shot; no enemy, no shot.
TEST_F(BasicAttackTest, VolleysAtTheNearest) {
    struct Case {
        float range;
        float targets, shots;
        std::size_t fired;
    };
    for (Case c : {Case{17.0f, 3.0f, 2.0f, 6u}, Case{17.0f, 4.0f, 2.0f, 6u}, Case{11.9f, 3.0f, 2.0f, 0u}}) {
        SCOPED_TRACE(c.targets);
        C_Battle_EnemyUnit* e = Dummy(2.0f, 0.0f);
        unit->UnitApply_ShootingRange = c.range;
        unit->UnitApply_MagicBulletTargetNum = c.targets;
        unit->UnitApply_MagicBulletShotNum = c.shots;
        engine::GameObject* first = Front(BM::List_BulletAlly_Empty);
        Attack();
        Seconds(0.5f);
        EXPECT_EQ(Fired(), c.fired);
        if (c.fired > 0) EXPECT_NEAR(C_Battle_AllyBullet::OfPooled(first)->BulletAngle, 0.0f, 1e-3f);
        unit->StopRoutine("Unit_DistanceAttack");
        e->Unit_Destroy_Simple();
    }
    Attack();
    Seconds(0.5f);
    EXPECT_EQ(Fired(), 0u);
}

// Two enemies A (nearer) and B: the three targets are A, B, A.
TEST_F(BasicAttackTest, ThreeTargetsFromOneScan) {
    Dummy(2.0f, 0.0f);
    Dummy(0.0f, 3.0f);
    unit->UnitApply_MagicBulletTargetNum = 3.0f;
    std::vector<engine::GameObject*> shots(BM::List_BulletAlly_Empty.begin(), BM::List_BulletAlly_Empty.begin() + 3);
    Attack();
    Seconds(0.2f);
    ASSERT_EQ(Fired(), 3u);
    EXPECT_NEAR(C_Battle_AllyBullet::OfPooled(shots[0])->BulletAngle, 0.0f, 1e-3f);
    EXPECT_NEAR(C_Battle_AllyBullet::OfPooled(shots[1])->BulletAngle, 90.0f, 1e-3f);
    EXPECT_NEAR(C_Battle_AllyBullet::OfPooled(shots[2])->BulletAngle, 0.0f, 1e-3f);
}

// With the extra-volley chance at 100 and two volleys, an attack fires four volleys with three
// waits between them; at 0, two volleys with one wait.
TEST_F(BasicAttackTest, ExtraVolleys) {
    Dummy(2.0f, 0.0f);
    unit->UnitApply_MagicBulletNum = 2.0f;
    unit->UnitApply_MagicBulletDSpeed = 0.2f;
    for (auto [chance, volleys] : {std::pair{100.0f, 4u}, std::pair{0.0f, 2u}}) {
        SCOPED_TRACE(chance);
        unit->UnitApply_MagicBulletAdditionalFireRan = chance;
        Attack();
        EXPECT_EQ(Fired(), 1u) << "the first volley fires inside the start";
        // Each wait of 0.2 s takes 12 or 13 frames; look half-way between volleys.
        Frames(12 * (static_cast<int>(volleys) - 1) - 6);
        EXPECT_EQ(Fired(), volleys - 1);
        Frames(12);
        EXPECT_EQ(Fired(), volleys);
        Frames(30);
        EXPECT_EQ(Fired(), volleys) << "then the rest";
        unit->StopRoutine("Unit_DistanceAttack");
        Seconds(3.0f);  // every bullet back in its pool: 81 waits of two frames each
    }
}

// The shot kind swap: at chance 100 every shot becomes one of the unit's four other kinds, and a
// swapped fireball brings no extra shots.
TEST_F(BasicAttackTest, KindSwapUsesTheUnitsBulletIds) {
    Dummy(2.0f, 0.0f);
    unit->UnitApply_MagicBulletRandomRan = 100.0f;
    unit->UnitApply_MagicBulletShotNum = 12.0f;
    unit->BulletID_Fireball = 52;
    unit->BulletID_Spirit = 52;
    unit->BulletID_EnergyBullet = 16;
    unit->BulletID_Electric = 16;
    unit->UnitApply_FireballDamage = 0.0f;
    unit->UnitApply_FireballSize = 1.0f;
    unit->UnitApply_FireballMSpeed = 1.0f;
    unit->UnitApply_FireballPierceNum = 999.0f;
    unit->UnitApply_FireballSubNum = 3.0f;
    unit->UnitApply_EnergyBulletDamage = 0.0f;
    unit->UnitApply_EnergyBulletSize = 1.0f;
    AU::UnitApply_EnergyBulletTime = 100.0f;
    AU::UnitApply_EnergyBulletSplitRan = 0;
    const std::size_t fireballs = BM::List_BulletFireball_Empty.size();
    const std::size_t energy = BM::List_EnergyBullet_Empty.size();
    Attack();
    Seconds(0.6f);
    EXPECT_EQ(Fired(), 0u) << "no plain magic bullet";
    const std::size_t f = fireballs - BM::List_BulletFireball_Empty.size();
    const std::size_t e = energy - BM::List_EnergyBullet_Empty.size();
    EXPECT_EQ(f + e, 12u);
    EXPECT_GT(f, 0u);
    EXPECT_GT(e, 0u);
}

// The wild shot fires with no enemy alive, every shot of an attack at one point a unit away.
TEST_F(BasicAttackTest, WildShotFiresAtOnePoint) {
    unit->UnitApply_MagicBulletTargetNum = 2.0f;
    unit->UnitApply_MagicBulletShotNum = 2.0f;
    std::vector<engine::GameObject*> shots(BM::List_BulletAlly_Empty.begin(), BM::List_BulletAlly_Empty.begin() + 4);
    Attack("Play_WildShot");
    Seconds(0.3f);
    ASSERT_EQ(Fired(), 4u);
    const float a = C_Battle_AllyBullet::OfPooled(shots[0])->BulletAngle;
    for (engine::GameObject* s : shots) EXPECT_NEAR(C_Battle_AllyBullet::OfPooled(s)->BulletAngle, a, 1e-3f);
}

}  // namespace
