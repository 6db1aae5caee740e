#include "game/projectiles/AllyPools.h"
#include "game/projectiles/AttackFixture.h"

#include <cmath>

namespace {

class WavesFlamesTest : public AttackFixture {
protected:
    void SetUp() override {
        AttackFixture::SetUp();
        AU::UnitApply_TsunamiFlowSpeed = 1.0f;
        AU::UnitApply_IncinerateSpreadPowerLvNum = 0;
        Z_Database::AllyUnitVar_IncinerateRangeRatio = 0.0f;
    }
    void TearDown() override {
        AU::UnitApply_IncinerateSpreadPowerLvNum = 0;
        AttackFixture::TearDown();
    }
    // A bullet of `id` from its pool, started from `from` toward `to` with magic id 40.
    C_Battle_AllyBullet* Shot(int id, engine::Vec3 from, engine::Vec3 to, float attack = 1.0f, float size = 1.0f,
                              float speed = 0.0f, float sv1 = 0.0f) {
        BM::Pool* pool = ally_pools::BulletPool(id);
        engine::GameObject* o = ally_pools::Take(*pool);
        o->transform().setPosition(from);
        o->SetActive(true);
        C_Battle_AllyBullet* b = C_Battle_AllyBullet::OfPooled(o);
        b->BulletAttack(id, 0, 40, from.x, from.y, from.z, to.x, to.y, to.z, attack, 0.0f, 0.0f, 0, 1.0f, 999.0f,
                        1.0f, size, speed, sv1, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
        return b;
    }
    // Frames until the bullet is back in its pool (at most `limit`).
    int LifeFrames(C_Battle_AllyBullet* b, int limit = 400) {
        BM::Pool* pool = ally_pools::BulletPool(b->Apply_BulletID);
        for (int f = 1; f <= limit; ++f) {
            Frames(1);
            if (InPool(*pool, b->Obj_Bullet)) return f;
        }
        return -1;
    }
    // Frames of a wait of s seconds at 60 frames a second.
    static int Q(float s) { return static_cast<int>(std::ceil(s * 60.0f - 1e-4f)); }
};

// Each wave's frames: waves of the first kind live 3 D + 1.24 s and stop hitting after their
// seventh frame; wave 63 opens its window only after six rising steps and lives 3 D + 0.76 s.
// Counted in frames, as the quantised waits run.
TEST_F(WavesFlamesTest, WaveLifetimes) {
    for (int id : {14, 37, 49, 63}) {
        SCOPED_TRACE(id);
        C_Battle_AllyBullet* b = Shot(id, {0.0f, 5.0f, 50.01f}, {4.9f, -3.25f, 50.01f});
        const float D = b->TsunamiDelayRan;
        EXPECT_GE(D, id == 37 ? 0.2f : 0.15f);
        EXPECT_LE(D, 0.35f);
        EXPECT_EQ(b->BoxCollider_ObjBullet->enabled(), id != 63);
        EXPECT_EQ(b->Transform_ObjBullet->localScale(), (engine::Vec3{0.93f, 0.93f, 1.0f}));
        const int expected = id == 63 ? 3 * Q(D) + Q(0.14f) + Q(0.12f) + 5 * Q(0.1f)
                                      : Q(D + 0.18f) + 2 * Q(D) + 4 * Q(0.16f) + Q(0.15f) + Q(0.14f) + Q(0.13f);
        EXPECT_EQ(LifeFrames(b), expected);
    }
}

// Wave 63 cannot hit for its first six rising steps, though it shows; then it can.
TEST_F(WavesFlamesTest, Wave63RisesBeforeItHits) {
    AU::UnitApply_TsunamiFlowSpeed = 0.0f;
    // Launched at the enemy's point; the starting shift moves it by up to 1.5 on both axes and 3
    // back along the heading, so aim along x and put the enemy where it ends up.
    engine::Random::Seed(3);
    C_Battle_AllyBullet* b = Shot(63, {3.0f, 5.0f, 50.01f}, {9.0f, 5.0f, 50.01f});
    const engine::Vec3 p = b->Transform_ObjBullet->position();
    EXPECT_FLOAT_EQ(p.x - p.y, 3.0f - 5.0f - 3.0f);
    Dummy(p.x, p.y);
    Frames(6 * 2);
    EXPECT_EQ(Booked(40), 0.0f);
    EXPECT_FALSE(b->BoxCollider_ObjBullet->enabled());
    Frames(3);
    EXPECT_TRUE(b->BoxCollider_ObjBullet->enabled());
    EXPECT_EQ(Booked(40), 1.0f);
}

// With no flow the waves stay where they are but still fade; with flow they roll along their
// heading by 0.295 to 0.315 per step of 0.03 s (two frames; ten or eleven steps in 20 frames,
// by where the launch falls in its frame).
TEST_F(WavesFlamesTest, FlowMovesWaves) {
    for (float flow : {0.0f, 1.0f}) {
        SCOPED_TRACE(flow);
        AU::UnitApply_TsunamiFlowSpeed = flow;
        C_Battle_AllyBullet* b = Shot(14, {0.0f, 5.0f, 50.01f}, {10.0f, 5.0f, 50.01f});
        const float x0 = b->Transform_ObjBullet->position().x;
        Frames(2 * 10);
        const float moved = b->Transform_ObjBullet->position().x - x0;
        if (flow == 0.0f) {
            EXPECT_EQ(moved, 0.0f);
        } else {
            EXPECT_GE(moved, 10.0f * 0.295f - 1e-4f);
            EXPECT_LE(moved, 11.0f * 0.315f + 1e-4f);
        }
        EXPECT_LT(b->SpriteRenderer_Bullet->color().a, 1.0f);
        LifeFrames(b);
    }
}

// A flame's damage rises on frames 3, 5, 7 and 8 by the spread power's factor, and it lives
// 6 W + 0.14 s; at level 0 it keeps its damage.
TEST_F(WavesFlamesTest, FlameGrowsWithSpreadPower) {
    struct Row {
        int level;
        float damageUp;
    };
    for (Row r : {Row{0, 1.0f}, Row{1, 1.074f}, Row{2, 1.107f}}) {
        SCOPED_TRACE(r.level);
        AU::UnitApply_IncinerateSpreadPowerLvNum = r.level;
        C_Battle_AllyBullet* b = Shot(15, {0.0f, 5.0f, 9.999f}, {1.0f, 5.0f, 9.999f}, 10.0f, 1.0f, 3.0f);
        EXPECT_EQ(b->Incinerate_SpreadPower_Damage, r.damageUp);
        EXPECT_EQ(b->BulletAniDeley, 0.05f);
        const int frames = 6 * Q(0.05f) + 2 * Q(0.04f) + 2 * Q(0.03f);
        Frames(frames - 1);
        EXPECT_EQ(b->UnitApply_Attack, 10.0f * r.damageUp * r.damageUp * r.damageUp * r.damageUp);
        EXPECT_EQ(b->BulletSizeUpRatio, 1.01f);
        EXPECT_EQ(b->UnitApply_BulletSpeed, 1.5f);
        Frames(1);
        EXPECT_TRUE(InPool(BM::List_Incinerate_Empty, b->Obj_Bullet));
    }
}

// Flame 47 takes its tint, damage and size from its number in the cast; 65 is tinted violet
// and narrower.
TEST_F(WavesFlamesTest, FlameLooksByNumber) {
    struct Row {
        int id;
        float number, colorR, damage, scaleX, scaleY;
    };
    for (Row r : {Row{15, 0.0f, 1.0f, 1.0f, 0.77f, 0.77f}, Row{47, 4.0f, 1.0f, 1.0f, 0.77f, 0.77f},
                  Row{47, 5.0f, 0.825f, 1.75f, 0.77f * 1.125f, 0.77f * 1.125f},
                  Row{47, 17.0f, 0.65f, 2.5f, 0.77f * 1.25f, 0.77f * 1.25f},
                  Row{47, 18.0f, 0.475f, 3.25f, 0.77f * 1.375f, 0.77f * 1.375f},
                  Row{47, 26.0f, 0.3f, 4.0f, 0.77f * 1.5f, 0.77f * 1.5f}, Row{64, 30.0f, 1.0f, 1.0f, 0.77f, 0.77f},
                  Row{65, 0.0f, 1.0f, 1.0f, 0.77f, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << r.id << " #" << r.number);
        C_Battle_AllyBullet* b = Shot(r.id, {0.0f, 5.0f, 9.999f}, {1.0f, 5.0f, 9.999f}, 1.0f, 1.0f, 0.0f, r.number);
        EXPECT_EQ(b->Incinerate_ColorR, r.colorR);
        EXPECT_EQ(b->UnitApply_Attack, r.damage);
        EXPECT_EQ(b->Transform_ObjBullet->localScale(), (engine::Vec3{r.scaleX, r.scaleY, 1.0f}));
        EXPECT_EQ(b->BoxCollider_ObjBullet->size, (engine::Vec3{1.0f, 0.8f, 4.0f}));
        LifeFrames(b);
    }
}

// Flame 64 sets off exactly two blasts of id 64, with its damage after one and after three
// raises; an empty general pool skips them and the flame burns on.
TEST_F(WavesFlamesTest, Flame64SetsOffTwoBlasts) {
    AU::UnitApply_IncinerateSpreadPowerLvNum = 2;
    const std::size_t before = BM::List_ExplosionAlly_Empty.size();
    engine::GameObject* first = BM::List_ExplosionAlly_Empty[0];
    engine::GameObject* second = BM::List_ExplosionAlly_Empty[1];
    C_Battle_AllyBullet* b = Shot(64, {0.0f, 5.0f, 9.999f}, {1.0f, 5.0f, 9.999f}, 10.0f);
    LifeFrames(b);
    EXPECT_EQ(before - BM::List_ExplosionAlly_Empty.size(), 2u);
    C_Battle_AllyExplosion* e1 = C_Battle_AllyExplosion::OfPooled(first);
    C_Battle_AllyExplosion* e2 = C_Battle_AllyExplosion::OfPooled(second);
    EXPECT_EQ(e1->Apply_ExplosionID, 64);
    EXPECT_EQ(e1->UnitApply_Damage, 10.0f * 1.107f);
    EXPECT_EQ(e2->UnitApply_Damage, 10.0f * 1.107f * 1.107f * 1.107f);
    EXPECT_EQ(e1->ApplyExplosionArea, 1.0f);
    Seconds(1.5f);
    EXPECT_EQ(BM::List_ExplosionAlly_Empty.size(), before);

    BM::Pool kept;
    kept.swap(BM::List_ExplosionAlly_Empty);
    C_Battle_AllyBullet* alone = Shot(64, {0.0f, 5.0f, 9.999f}, {1.0f, 5.0f, 9.999f}, 10.0f);
    EXPECT_GT(LifeFrames(alone), 0);
    kept.swap(BM::List_ExplosionAlly_Empty);
}

}  // namespace
