#include "engine/physics/BoxCollider.h"
#include "game/projectiles/AttackFixture.h"
#include "game/skills/C_Battle_AllyUnit_Satellite.h"

#include <array>
#include <string>
#include <vector>

namespace {

struct Place {
    float x, y;
};

// The spirit formations as the rules write them, row n for n spirits.
const std::array<std::vector<Place>, 11> kFormations = {{
    {},
    {{0.0f, 0.55f}},
    {{-0.38f, 0.075f}, {0.38f, 0.075f}},
    {{-0.38f, 0.075f}, {0.38f, 0.075f}, {0.0f, 0.55f}},
    {{-0.38f, 0.075f}, {0.38f, 0.075f}, {-0.3f, 0.34f}, {0.3f, 0.34f}},
    {{-0.38f, 0.075f}, {0.38f, 0.075f}, {-0.24f, 0.343f}, {0.24f, 0.343f}, {0.0f, 0.55f}},
    {{-0.38f, 0.075f}, {0.38f, 0.075f}, {-0.24f, 0.343f}, {0.24f, 0.343f}, {-0.125f, 0.55f}, {0.125f, 0.55f}},
    {{-0.3f, -0.19f}, {0.3f, -0.19f}, {-0.38f, 0.075f}, {0.38f, 0.075f}, {-0.24f, 0.343f}, {0.24f, 0.343f}, {0.0f, 0.55f}},
    {{-0.3f, -0.3f}, {0.3f, -0.3f}, {-0.4f, 0.0f}, {0.4f, 0.0f}, {-0.33f, 0.31f}, {0.33f, 0.31f}, {-0.14f, 0.56f},
     {0.14f, 0.56f}},
    {{-0.22f, -0.47f}, {0.22f, -0.47f}, {-0.4f, -0.2f}, {0.4f, -0.2f}, {-0.48f, 0.109f}, {0.48f, 0.109f},
     {-0.3f, 0.403f}, {0.3f, 0.403f}, {0.0f, 0.6f}},
    {{-0.24f, -0.47f}, {0.24f, -0.47f}, {-0.42f, -0.2f}, {0.42f, -0.2f}, {-0.5f, 0.109f}, {0.5f, 0.109f},
     {-0.4f, 0.42f}, {0.4f, 0.42f}, {-0.18f, 0.65f}, {0.18f, 0.65f}},
}};

const std::array<std::vector<float>, 11> kRings = {{
    {},
    {0.0f},
    {0.0f, 180.0f},
    {0.0f, 120.0f, 240.0f},
    {0.0f, 90.0f, 180.0f, 270.0f},
    {0.0f, 72.0f, 144.0f, 216.0f, 288.0f},
    {0.0f, 60.0f, 120.0f, 180.0f, 240.0f, 300.0f},
    {0.0f, 51.428f, 102.857f, 154.285f, 205.714f, 257.142f, 308.571f},
    {0.0f, 45.0f, 90.0f, 135.0f, 180.0f, 225.0f, 270.0f, 315.0f},
    {0.0f, 40.0f, 80.0f, 120.0f, 160.0f, 200.0f, 240.0f, 280.0f, 320.0f},
    {0.0f, 36.0f, 72.0f, 108.0f, 144.0f, 180.0f, 216.0f, 252.0f, 288.0f, 324.0f},
}};

class CompanionsTest : public AttackFixture {
protected:
    void SetUp() override {
        AttackFixture::SetUp();
        DB::ResetAllyUnitVars();
        unit->StartInformation_A();
        unit->StopRoutine("Play_Regen");
    }
    void TearDown() override {
        DB::ResetAllyUnitVars();
        AttackFixture::TearDown();
    }
    std::string SpiritMotion(int k) { return std::string("Play_Spirit") + (k < 10 ? "0" : "") + std::to_string(k) + "_Motion"; }
    // A count as the stat rebuild would leave it: the skill learned and `n` in all.
    void Spirits(float n) {
        DB::AllyUnitVar_Spirit_P = 1.0f;
        DB::AllyUnitVar_SpiritNum = n - unit->UnitBase_SpiritNum;
        unit->StartInformation_A();
    }
    void Satellites(float n) {
        DB::AllyUnitVar_Satellite_P = 1.0f;
        DB::AllyUnitVar_SatelliteNum = n - unit->UnitBase_SatelliteNum;
        unit->StartInformation_A();
    }
    int ShownSpirits() {
        int n = 0;
        for (int k = 1; k <= 10; ++k) n += unit->Obj_UnitSpirit[static_cast<std::size_t>(k)]->activeSelf() ? 1 : 0;
        return n;
    }
    C_Battle_AllyUnit_Satellite* Satellite(int k) {
        return unit->Obj_UnitSatellite[static_cast<std::size_t>(k)]->GetComponent<C_Battle_AllyUnit_Satellite>();
    }
};

// Every count from 0 to 10 shows that many spirits at the places of its row; the rest stand at
// the centre. Running up and down the counts starts each idle routine once.
TEST_F(CompanionsTest, SpiritFormationsForEveryCount) {
    for (int n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 7, 6, 3, 0}) {
        SCOPED_TRACE(n);
        Spirits(static_cast<float>(n));
        ASSERT_EQ(unit->UnitApply_SpiritNum, static_cast<float>(n));
        EXPECT_EQ(ShownSpirits(), n);
        for (int k = 1; k <= 10; ++k) {
            const engine::Vec3 p = unit->Transform_ObjSpirit[static_cast<std::size_t>(k)]->localPosition();
            const Place want = k <= n ? kFormations[static_cast<std::size_t>(n)][static_cast<std::size_t>(k - 1)] : Place{0.0f, 0.0f};
            EXPECT_EQ(p.x, want.x) << k;
            EXPECT_EQ(p.y, want.y) << k;
            EXPECT_EQ(p.z, -1.0f) << k;
            EXPECT_EQ(unit->IsRoutineRunning(SpiritMotion(k)), k <= n) << k;
            EXPECT_EQ(unit->IsSpirit_P[static_cast<std::size_t>(k)], k <= n) << k;
        }
        EXPECT_EQ(unit->IsRoutineRunning("Play_Spirit_Attack"), n > 0);
    }
}

// A count the table does not have (11 and more) is kept as written: the formation stays
// as it was, and the attack's turns past the tenth fire from the last spirit without a pose.
TEST_F(CompanionsTest, ACountPastTheTableLeavesTheFormation) {
    Spirits(4.0f);
    const int running = unit->RunningRoutineCount();
    for (float n : {11.0f, 12.0f}) {
        SCOPED_TRACE(n);
        Spirits(n);
        EXPECT_EQ(unit->UnitApply_SpiritNum, n);
        EXPECT_EQ(ShownSpirits(), 4);
        EXPECT_EQ(unit->Transform_ObjSpirit[3]->localPosition().x, -0.3f);
        EXPECT_EQ(unit->RunningRoutineCount(), running);
    }
}

// The traits choose the spirit bullet, the look and the shot count; the familiar keeps only
// spirit 1, at (0, 0.55), with fifteen shots per spirit counted.
TEST_F(CompanionsTest, TraitsChooseTheSpiritVariant) {
    struct Case {
        int trait;
        int bulletId;
        float firstDelay;
    };
    for (Case c : {Case{0, 19, 0.18f}, Case{383, 31, 0.18f}, Case{384, 56, 0.5f}, Case{385, 43, 0.1f}}) {
        SCOPED_TRACE(c.trait);
        DB::List_AllyAbilityLearn = {41, 1, 3};
        if (c.trait) DB::List_AllyAbilityLearn.push_back(c.trait);
        Spirits(3.0f);
        EXPECT_EQ(unit->BulletID_Spirit, c.bulletId);
        EXPECT_EQ(unit->SpiritMotionFirstDelay, c.firstDelay);
        EXPECT_EQ(unit->Apply_SpiritFireNum, c.trait == 385 ? 45.0f : 1.0f);
    }
    EXPECT_TRUE(unit->IsFamiliar_P);
    EXPECT_EQ(ShownSpirits(), 1);
    EXPECT_EQ(unit->Transform_ObjSpirit[1]->localPosition().y, 0.55f);
    EXPECT_FALSE(unit->IsRoutineRunning("Play_Spirit_Attack"));
    EXPECT_TRUE(unit->IsRoutineRunning("Play_Familiar_Attack"));
}

// Three spirits fire in turn at the nearest enemy, spirit 1 first, each shot followed by the
// DSpeed wait and the cycle by the ASpeed rest; the power chain climbs 1, 1.1, ... 1.6, then 1.
TEST_F(CompanionsTest, SpiritsFireInTurnWithThePowerChain) {
    Dummy(3.0f, 0.0f);
    DB::AllyUnitVar_SpiritFirePowerUpRatio = 10.0f;
    DB::AllyUnitVar_SpiritAdditionalFireRan = -100.0f;
    std::vector<engine::GameObject*> next(BM::List_SpiritBullet_Empty.begin(), BM::List_SpiritBullet_Empty.end());
    Spirits(3.0f);
    const float d = unit->UnitApply_SpiritDSpeed, a = unit->UnitApply_SpiritASpeed;
    Seconds(3.0f * (3.0f * d + a) + 0.05f);
    // Nine shots, from spirits 1, 2, 3, 1, 2, 3 ...; bullets go out in pool order.
    std::vector<float> damage;
    for (std::size_t i = 0; i < 9; ++i) {
        C_Battle_AllyBullet* b = C_Battle_AllyBullet::OfPooled(next[i]);
        ASSERT_EQ(b->Apply_BulletID, 19) << i;
        const engine::Vec3 spirit = unit->Transform_ObjSpirit[i % 3 + 1]->position();
        EXPECT_NEAR(b->ApplyPUnit_VectorX, spirit.x, 1e-5f) << i;
        damage.push_back(b->UnitApply_FirstAttack / unit->UnitApply_SpiritDamage);
    }
    const std::vector<float> chain = {1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.0f, 1.1f};
    for (std::size_t i = 0; i < 9; ++i) EXPECT_NEAR(damage[i], chain[i], 1e-5f) << i;
}

// An extra volley repeats the spirit's volley once after its own wait; never twice in a turn.
TEST_F(CompanionsTest, AnExtraVolleyComesOncePerTurn) {
    Dummy(3.0f, 0.0f);
    DB::AllyUnitVar_SpiritAdditionalFireRan = 100.0f;
    std::vector<engine::GameObject*> next(BM::List_SpiritBullet_Empty.begin(), BM::List_SpiritBullet_Empty.end());
    Spirits(1.0f);
    Frames(1);
    EXPECT_EQ(C_Battle_AllyBullet::OfPooled(next[0])->Apply_BulletID, 19);
    EXPECT_EQ(C_Battle_AllyBullet::OfPooled(next[1])->Apply_BulletID, 0);
    Seconds(unit->SpiritAdditionalFireDSpeed);
    EXPECT_EQ(C_Battle_AllyBullet::OfPooled(next[1])->Apply_BulletID, 19);
    Seconds(unit->UnitApply_SpiritDSpeed - 2.0f / 60.0f);
    EXPECT_EQ(C_Battle_AllyBullet::OfPooled(next[2])->Apply_BulletID, 0) << "the turn ends after two shots";
}

// The spirits' range is measured from the unit: an enemy at exactly the range is in it.
TEST_F(CompanionsTest, SpiritRangeIncludesItsBorder) {
    for (float extra : {0.0f, 0.25f}) {
        SCOPED_TRACE(extra);
        // Target distance = depth 10 + the x-y distance.
        C_Battle_EnemyUnit* e = Dummy(unit->UnitApply_ShootingRange_Spirit - 10.0f + extra, 0.0f);
        engine::GameObject* first = Front(BM::List_SpiritBullet_Empty);
        Spirits(1.0f);
        Seconds(0.2f);
        EXPECT_EQ(C_Battle_AllyBullet::OfPooled(first)->Apply_BulletID == 19, extra == 0.0f);
        Spirits(0.0f);
        e->Unit_Destroy_Simple();
    }
}

// The ring formations: n satellites at even angles, turned 2.88 degrees per step the main way.
TEST_F(CompanionsTest, SatelliteRingsForEveryCount) {
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 4, 0}) {
        SCOPED_TRACE(n);
        Satellites(static_cast<float>(n));
        for (int k = 1; k <= 10; ++k) {
            EXPECT_EQ(unit->Obj_UnitSatellite[static_cast<std::size_t>(k)]->activeSelf(), k <= n) << k;
            if (k <= n)
                EXPECT_EQ(unit->Transform_Center_UnitSatellite[static_cast<std::size_t>(k)]->localEulerZ(),
                          kRings[static_cast<std::size_t>(n)][static_cast<std::size_t>(k - 1)])
                    << k;
        }
        EXPECT_EQ(unit->IsRoutineRunning("Play_SatelliteMid_Rotation"), n > 0);
    }
}

// The hub turns by the step angle every step time; with a step time pushed below 0.02 s the time
// stays 0.02 and the angle grows instead.
TEST_F(CompanionsTest, HubStepsAndItsFloor) {
    Satellites(4.0f);
    EXPECT_EQ(unit->SatelliteRotationVar, 2.88f);
    EXPECT_EQ(unit->Transform_ObjSatelliteMid->localEulerZ(), 0.0f);
    Seconds(unit->UnitApply_SatelliteSpeed + 0.001f);
    EXPECT_EQ(unit->Transform_ObjSatelliteMid->localEulerZ(), -2.88f);
    // A speed factor that brings the step time to 0.01 s.
    DB::AllyUnitVar_SatelliteSpeedRatioU = (unit->UnitBase_SatelliteSpeed / 0.01f - 1.0f) * 100.0f;
    unit->StartInformation_A();
    EXPECT_EQ(unit->UnitApply_SatelliteSpeed, 0.02f);
    EXPECT_NEAR(unit->SatelliteRotationVar, 2.88f * (1.0f + 0.01f / unit->UnitBase_SatelliteSpeed), 1e-4f);
}

// The fused satellite: one large satellite whose damage is the ring's x (1 + 1.225 n), rounded,
// hitting an enemy inside it once every 0.32 s.
TEST_F(CompanionsTest, FusedSatelliteDamageAndPulse) {
    DB::List_AllyAbilityLearn = {41, 1, 4, 394};
    Satellites(5.0f);
    EXPECT_EQ(AU::ApplyID_Satellite, 7);
    EXPECT_TRUE(unit->Obj_UnitSatellite[1]->activeSelf());
    for (int k = 2; k <= 10; ++k) EXPECT_FALSE(unit->Obj_UnitSatellite[static_cast<std::size_t>(k)]->activeSelf());
    const float k = unit->UnitApply_SatelliteSize * 0.2f * 1.225f * 5.0f;
    EXPECT_EQ(unit->Transform_ObjSatellite[1]->localPosition().x, -0.35f * k - 2.55f);

    // Stand an enemy where the satellite is and stop the hub so it stays there.
    unit->StopRoutine("Play_SatelliteMid_Rotation_NuclearFusion");
    AU::UnitApply_SatelliteDamage = 1.0f;
    AU::UnitApply_Satellite_CriRan = 0;
    const engine::Vec3 at = unit->Transform_ObjSatellite[1]->position();
    Dummy(at.x, at.y);
    Seconds(0.96f + 0.01f);
    EXPECT_EQ(Booked(4), 3.0f) << "windows at 0, 0.32 and 0.64 s";
}

// The fused satellite's damage is the ring satellite's x (1 + 1.225 n), rounded half to even.
TEST_F(CompanionsTest, FusedDamageOfTheWorkedCase) {
    DB::List_AllyAbilityLearn = {41, 1, 4, 394};
    Satellites(2.0f);
    const float ring = unit->BUnitApply_SatelliteDamage;
    DB::List_AllyAbilityLearn = {41, 1, 4};
    unit->StartInformation_A();
    EXPECT_EQ(ring, std::nearbyint(unit->BUnitApply_SatelliteDamage * (1.0f + 1.225f * 2.0f)));
}

// An ordinary satellite hits an enemy pressed against it once; the hit sound plays at most four
// times per re-arm; an empty explosion pool skips the blast of an exploding satellite.
TEST_F(CompanionsTest, OrdinarySatelliteHitsOncePerTouch) {
    Satellites(1.0f);
    unit->StopRoutine("Play_SatelliteMid_Rotation");
    AU::UnitApply_SatelliteDamage = 1.0f;
    AU::UnitApply_Satellite_CriRan = 0;
    const engine::Vec3 at = unit->Transform_ObjSatellite[1]->position();
    Dummy(at.x, at.y);
    Seconds(1.0f);
    EXPECT_EQ(Booked(4), 1.0f);
}

TEST_F(CompanionsTest, AnEmptyExplosionPoolSkipsTheBlast) {
    DB::AllyUnitVar_SatelliteExplosionAreaNum = 100.0f;
    Satellites(1.0f);
    ASSERT_GT(AU::UnitApply_SatelliteExplosionArea, 0.0f);
    EXPECT_EQ(AU::ApplyID_Satellite, 5);
    unit->StopRoutine("Play_SatelliteMid_Rotation");
    BM::Pool saved;
    saved.swap(BM::List_ExplosionAlly_Empty);
    const engine::Vec3 at = unit->Transform_ObjSatellite[1]->position();
    C_Battle_EnemyUnit* e = Dummy(at.x, at.y);
    Seconds(0.1f);
    EXPECT_EQ(Booked(4), 0.0f);
    EXPECT_TRUE(e->Unit_IsLive);
    EXPECT_EQ(Satellite(1)->List_EnemyUnitID_Damage.size(), 0u) << "re-armed after its attack frame";
    saved.swap(BM::List_ExplosionAlly_Empty);
}

// The two rings of trait 393 hold the same count and turn opposite ways.
TEST_F(CompanionsTest, TwoRingsTurnOppositeWays) {
    DB::List_AllyAbilityLearn = {41, 1, 4, 393};
    Satellites(3.0f);
    EXPECT_EQ(AU::ApplyID_Satellite, 6);
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(unit->Obj_UnitSatelliteb[static_cast<std::size_t>(k)]->activeSelf(), k <= 3) << k;
    Seconds(0.5f);
    EXPECT_LT(unit->Transform_ObjSatelliteMid->localEulerZ(), 0.0f);
    EXPECT_GT(unit->Transform_ObjSatelliteMidBack->localEulerZ(), 0.0f);
    EXPECT_EQ(unit->Transform_ObjSatelliteMid->localEulerZ(), -unit->Transform_ObjSatelliteMidBack->localEulerZ());
}

// Trait 392 halves the step and swings an extra step; both of its routines step the main hub,
// so the first period turns it twice the halved angle.
TEST_F(CompanionsTest, AntiGravitySwingsTheMainHub) {
    DB::List_AllyAbilityLearn = {41, 1, 4, 392};
    Satellites(2.0f);
    EXPECT_EQ(unit->SatelliteRotationVar, 1.44f);
    EXPECT_FALSE(unit->IsRoutineRunning("Play_SatelliteMid_Rotation"));
    EXPECT_EQ(unit->SatellitePosition_Z, -2.0f * 1.44f);
    unit->StartInformation_A();
    EXPECT_EQ(unit->SatellitePosition_Z, -2.0f * 1.44f) << "not started twice";
}

}  // namespace

namespace {

// The factory's rows for the spirit bullets and the spear: pool, magic id, spread, pierce, size
// and speed as launched, and where each starts.
TEST_F(CompanionsTest, FactoryRowsOfSpiritBulletsAndSpear) {
    unit->UnitApply_SpiritDamage = 40.0f;
    unit->UnitApply_SpiritBulletSize = 1.25f;
    unit->UnitApply_SpiritBulletMSpeed = 9.0f;
    AU::UnitApply_Spirit_CriRan = 7;
    unit->UnitApply_CriRan = 3;
    struct Case {
        int id;
        int magicId;
        float spread;
        float attack, size, speed;
        int criRan;
        bool atAim;  // placed at the aim point rather than at the launching body
    };
    const float aimX = 2.0f, aimY = 1.0f;
    const Case cases[] = {
        {19, 3, 10.0f, 40.0f * 2.0f, 1.25f * 0.5f, 9.0f, 7, false},
        {31, 3, 10.0f, 40.0f * 2.0f, 1.25f * 0.5f, 9.0f, 7, false},
        {43, 3, 900.0f, 40.0f * 2.0f, 1.25f * 0.5f, 9.0f, 7, false},
        {56, 3, 900.0f, 40.0f * 2.0f, 1.25f * 0.5f, 9.0f, 7, true},
        {69, 57, 30.0f, unit->ApplyGaebolg_Damage, 1.0f, 0.067f, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        BM::Pool& pool = c.id == 69 ? BM::List_Gaebolg_Empty : BM::List_SpiritBullet_Empty;
        engine::GameObject* o = Front(pool);
        unit->Bullet_Create(unit->Transform_ObjUnit, c.id, aimX, aimY, 10.0f, 0.0f, 2.0f, 0.5f, 0.0f);
        C_Battle_AllyBullet* b = C_Battle_AllyBullet::OfPooled(o);
        ASSERT_EQ(b->Apply_BulletID, c.id);
        EXPECT_EQ(b->Apply_MagicID, c.magicId);
        EXPECT_EQ(b->UnitApply_AccuracyAim, c.spread);
        EXPECT_EQ(b->UnitApply_FirstAttack, c.attack);
        EXPECT_EQ(b->UnitApply_BulletSize, c.size);
        EXPECT_EQ(b->UnitApply_BulletSpeed, c.speed);
        EXPECT_EQ(b->UnitApply_CriRan, c.criRan);
        EXPECT_EQ(b->UnitApply_PierceNum, 999.0f);
        if (c.atAim) {
            EXPECT_EQ(b->Transform_ObjBullet->position().x, aimX);
            EXPECT_EQ(b->Transform_ObjBullet->position().y, aimY);
        }
        if (c.id != 69) EXPECT_EQ(b->Transform_ObjBullet->position().z, 9.999f);
    }
}

}  // namespace

namespace {

// The familiar with two spirits counted: a stream of thirty untargeted shots, each followed by
// the shortened DSpeed wait, then the lengthened rest; no enemy needed.
TEST_F(CompanionsTest, FamiliarStreamsItsVolley) {
    DB::List_AllyAbilityLearn = {41, 1, 3, 385};
    DB::AllyUnitVar_SpiritAdditionalFireRan = -100.0f;
    std::vector<engine::GameObject*> pool(BM::List_SpiritBullet_Empty.begin(), BM::List_SpiritBullet_Empty.end());
    auto shots = [&pool] {
        int n = 0;
        for (engine::GameObject* o : pool) n += C_Battle_AllyBullet::OfPooled(o)->Apply_BulletID == 43 ? 1 : 0;
        return n;
    };
    Spirits(2.0f);
    ASSERT_EQ(unit->Apply_SpiritFireNum, 30.0f);
    EXPECT_EQ(shots(), 1) << "the first shot at once";
    // Each wait of under 0.034 s takes two frames: thirty shots in thirty waits.
    ASSERT_LE(unit->UnitApply_SpiritDSpeed, 2.0f / 60.0f);
    Frames(2 * 29);
    EXPECT_EQ(shots(), 30);
    Frames(2 + 60);
    EXPECT_EQ(shots(), 30) << "resting";
    ASSERT_GT(unit->UnitApply_SpiritASpeed, 1.1f);
}

}  // namespace
