#include "game/progression/V_Ability_Manager.h"
#include "game/projectiles/AllyPools.h"
#include "game/projectiles/AttackFixture.h"
#include "game/projectiles/C_Battle_AllyArcaneRay.h"
#include "game/projectiles/C_Battle_AllyTornado.h"
#include "engine/render/Sprite.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

using BM = C_Battle_Manager;

class SpellObjectsTest : public AttackFixture {
protected:
    void SetUp() override {
        AttackFixture::SetUp();
        Forget();
        Z_Database::AllyUnitVar_ElectricStunRan = 0.0f;
        Z_Database::AllyUnitVar_ElectricEnforceRan = 0.0f;
        AU::UnitApply_TornadoADelay = 0.1f;
        AU::UnitApply_TornadoRetainDamageRatio = 0.0f;
    }
    void TearDown() override {
        Forget();
        AttackFixture::TearDown();
    }
    // Whatever an earlier test learned is forgotten, so no spell of the unit takes from the pools.
    void Forget() {
        Z_Database::List_AllyAbilityLearn = {41};
        V_Ability_Manager::RebuildStatVariables();
        if (unit) unit->StartInformation_A();
        if (unit) unit->StopRoutine("Unit_DistanceAttack");
    }
    // A bolt of `id` at (x, y), aimed along +x, with damage 1 and magic id 40.
    C_Battle_AllyBullet* Bolt(int id, float x, float y, float counter = 0.0f, float aim = 0.0f) {
        BM::Pool& pool = id == 61 ? BM::List_BulletBallLightning_Empty : BM::List_BulletElectric_Empty;
        engine::GameObject* o = ally_pools::Take(pool);
        o->transform().setPosition({x, y, 9.999f});
        o->SetActive(true);
        C_Battle_AllyBullet* b = C_Battle_AllyBullet::OfPooled(o);
        b->HomePool = &pool;
        b->BulletAttack(id, 0, 40, x, y, 9.999f, x + 1.0f, y, 9.999f, 1.0f, aim, 0.0f, 0, 1.0f, 999.0f, 0.0f, 1.0f, 0.0f,
                        counter, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
        return b;
    }
    C_Battle_AllyTornado* Tornado(int id, float x, float y, float toX, float toY, float time, float aim = 0.0f) {
        engine::GameObject* o = ally_pools::Take(BM::List_Tornado_Empty);
        o->transform().setPosition({x, y, id == 39 ? 50.02f : 9.999f});
        o->SetActive(true);
        C_Battle_AllyTornado* t = C_Battle_AllyTornado::OfPooled(o);
        t->HomePool = &BM::List_Tornado_Empty;
        t->TornadoAttack(id, 40, x, y, 0.0f, toX, toY, 0.0f, 1.0f, aim, 0, 1.0f, 1.0f, 0.0f, 2.0f, time, 0.0f, 0.0f,
                         0.0f, 0.0f, 0.0f, 0.0f);
        return t;
    }
    C_Battle_AllyArcaneRay* Ray(int id, float x, float y, float toX, float toY, float time, float aim = 0.0f) {
        engine::GameObject* o = ally_pools::Take(BM::List_BulletArcaneRay_Empty);
        o->transform().setPosition({x, y, 10.0f});
        o->SetActive(true);
        C_Battle_AllyArcaneRay* r = C_Battle_AllyArcaneRay::OfPooled(o);
        r->HomePool = &BM::List_BulletArcaneRay_Empty;
        r->BulletAttack(id, 0, 40, x, y, 0.0f, toX, toY, 0.0f, 1.0f, aim, 0.0f, 0, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, time, 0.0f,
                        0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
        return r;
    }
    C_Battle_AllyExplosion* Strike(int id, float x, float y, float sv1 = 0.0f, float damage = 1.0f) {
        engine::GameObject* o = ally_pools::Take(BM::List_ExplosionAlly_Thunder_Empty);
        o->transform().setPosition({x, y, 10.0f});
        o->SetActive(true);
        C_Battle_AllyExplosion* e = C_Battle_AllyExplosion::OfPooled(o);
        e->HomePool = &BM::List_ExplosionAlly_Thunder_Empty;
        e->ExplosionAttack(id, 40, damage, 0, 1.0f, 1.0f, sv1, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
        return e;
    }
    // Frames until `o` is back in `pool`, at most `limit`.
    int FramesUntilPooled(const BM::Pool& pool, const engine::GameObject* o, int limit = 600) {
        for (int f = 1; f <= limit; ++f) {
            Frames(1);
            if (InPool(pool, o)) return f;
        }
        return -1;
    }
};

// A sweeping bolt hits an enemy on its axis once, however many steps pass over it, including
// one first touched on a flicker step; each kind then goes back to its pool by itself, after
// its steps (their waits as whole frames).
TEST_F(SpellObjectsTest, BoltsSweepHitOnceAndReturn) {
    struct Case {
        int id;
        int frames;  // the step waits, each rounded up to whole frames of 1/60 s
    };
    const Case cases[] = {{2, 4 * 10 + 2 * 3}, {57, 4 * 11 + 2 * 3}, {59, 2 * 4 + 3 * 2 + 4 * 6 + 2}, {61, 4 * 8 + 2 * 2}};
    float y = 20.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        y += 10.0f;
        Z_Database::Array_MagicDPS.fill(0.0f);
        // An enemy ahead of the bolt's middle, where the sweep reaches it after a few steps.
        Dummy(c.id == 61 ? 10.0f + 1.3f : 10.0f + 1.0f, y);
        C_Battle_AllyBullet* b = Bolt(c.id, 10.0f, y);
        const int back = FramesUntilPooled(c.id == 61 ? BM::List_BulletBallLightning_Empty : BM::List_BulletElectric_Empty,
                                           b->Obj_Bullet);
        EXPECT_EQ(back, c.frames);
        EXPECT_EQ(Booked(40), 1.0f);
    }
}

// A chain bolt with counter 30 makes exactly three links, counters 21, 12 and 3, each starting
// at its parent's first marker: the first and third aimed back at the start point of their
// parent (spread 200), the second at its parent's second marker (spread 80).
TEST_F(SpellObjectsTest, ChainOfThirtyMakesThreeLinks) {
    auto& pool = BM::List_BulletElectric_Empty;
    const std::vector<engine::GameObject*> next(pool.begin() + 1, pool.begin() + 5);
    C_Battle_AllyBullet* first = Bolt(59, 0.0f, 20.0f, 30.0f);
    Seconds(1.5f);
    std::vector<float> counters, spreads;
    for (engine::GameObject* o : next) {
        C_Battle_AllyBullet* b = C_Battle_AllyBullet::OfPooled(o);
        if (b->Apply_BulletID != 59) continue;
        counters.push_back(b->UnitApply_SpecialVar01);
        spreads.push_back(b->UnitApply_AccuracyAim);
    }
    EXPECT_EQ(counters, (std::vector<float>{21.0f, 12.0f, 3.0f}));
    EXPECT_EQ(spreads, (std::vector<float>{200.0f, 80.0f, 200.0f}));
    EXPECT_EQ(C_Battle_AllyBullet::OfPooled(next[3])->Apply_BulletID, 0) << "the bolt with 3 makes no link";
    (void)first;
}

// The factory's chain start (-1) draws 10, 20 or 30 and starts 0.44 further along; other
// values are kept as they are.
TEST_F(SpellObjectsTest, ChainStartDrawsItsCounter) {
    for (int k = 0; k < 12; ++k) {
        C_Battle_AllyBullet* b = Bolt(59, 0.0f, 20.0f, -1.0f);
        const float c = b->UnitApply_SpecialVar01;
        EXPECT_TRUE(c == 10.0f || c == 20.0f || c == 30.0f) << c;
        EXPECT_FLOAT_EQ(b->Transform_ObjBullet->position().x, 0.44f);
        b->Bullet_Destroy();
    }
    C_Battle_AllyBullet* link = Bolt(59, 0.0f, 20.0f, 12.0f);
    EXPECT_EQ(link->UnitApply_SpecialVar01, 12.0f);
    EXPECT_FLOAT_EQ(link->Transform_ObjBullet->position().x, 0.0f);
}

// With the bolt pool empty a link is skipped; the bolt that asked still plays to its end.
TEST_F(SpellObjectsTest, ChainWithAnEmptyPoolSkipsTheLink) {
    C_Battle_AllyBullet* b = Bolt(59, 0.0f, 20.0f, 30.0f);
    BM::Pool kept;
    kept.swap(BM::List_BulletElectric_Empty);
    Seconds(1.0f);
    EXPECT_EQ(BM::List_BulletElectric_Empty.size(), 1u);
    EXPECT_TRUE(InPool(BM::List_BulletElectric_Empty, b->Obj_Bullet));
    for (engine::GameObject* o : kept) BM::List_BulletElectric_Empty.push_back(o);
}

// The stun roll at 100 % gives the unit's stun time; the enforce roll replaces the damage of
// a plain bolt and keeps the launch value; 57 is tinted.
TEST_F(SpellObjectsTest, BoltRolls) {
    AU::ApplyStunTime = 1.5f;
    AU::UnitApply_ElectricEnforceDamage = 77.0f;
    Z_Database::AllyUnitVar_ElectricStunRan = 100.0f;
    Z_Database::AllyUnitVar_ElectricEnforceRan = 100.0f;
    C_Battle_AllyBullet* plain = Bolt(2, 0.0f, 20.0f);
    EXPECT_EQ(plain->UnitApply_StunTime, 1.5f);
    EXPECT_EQ(plain->UnitApply_Attack, 77.0f);
    EXPECT_EQ(plain->UnitApply_FirstAttack, 1.0f);
    C_Battle_AllyBullet* chain = Bolt(59, 0.0f, 20.0f);
    EXPECT_EQ(chain->UnitApply_Attack, 1.0f) << "only the plain bolt is enforced";
    const float s = chain->UnitApply_BulletSize;
    EXPECT_TRUE(s >= 0.8f && s <= 1.0f) << s;
    EXPECT_FLOAT_EQ(chain->Transform_ObjBullet->localScale().x, 1.2f * s);
    Z_Database::AllyUnitVar_ElectricStunRan = 0.0f;
    C_Battle_AllyBullet* broad = Bolt(57, 0.0f, 20.0f);
    EXPECT_EQ(broad->UnitApply_StunTime, 0.0f);
    EXPECT_EQ(broad->SpriteRenderer_Bullet->color().r, 0.7f);
}

// A tornado keeps its start heading times a factor: aimed along 0 degrees it never wanders
// and travels a straight line; aimed near 180 it swings between 0.6 and 1.4 times that.
TEST_F(SpellObjectsTest, TornadoWanderMultipliesItsHeading) {
    C_Battle_AllyTornado* t = Tornado(13, 0.0f, 20.0f, 5.0f, 20.0f, 0.5f);
    for (int f = 0; f < 30; ++f) {
        Frames(1);
        EXPECT_EQ(t->Transform_ObjTornado->eulerZ(), 0.0f);
        EXPECT_FLOAT_EQ(t->Transform_ObjTornado->position().y, 20.0f);
    }
    C_Battle_AllyTornado* wide = Tornado(13, 0.0f, 30.0f, -5.0f, 30.01f, 0.5f);
    const float h = wide->TornadoAngle;
    float lo = 1e9f, hi = -1e9f;
    for (int f = 0; f < 40; ++f) {
        Frames(1);
        float a = wide->Transform_ObjTornado->eulerZ();
        if (a < 0.0f) a += 360.0f;
        lo = std::min(lo, a), hi = std::max(hi, a);
    }
    EXPECT_GE(lo, 0.6f * h - 0.01f);
    EXPECT_LE(hi, 1.4f * h + 0.01f);
    EXPECT_GT(hi - lo, 1.0f) << "it does wander";
}

// An enemy inside a standing tornado is hit once per pulse (0.02 s open, then the pause: 8
// frames in all), and the pulses go on while it fades out.
TEST_F(SpellObjectsTest, TornadoPulsesAlsoWhileFading) {
    Dummy(0.0f, 40.0f);
    C_Battle_AllyTornado* t = Tornado(13, 0.0f, 40.0f, 1.0f, 40.0f, 0.25f);
    t->UnitApply_TornadoSpeed = 0.0f;
    Frames(28);
    EXPECT_EQ(Booked(40), 4.0f) << "windows at frames 0, 8, 16 and 24";
    const float alive = Booked(40);
    Frames(10);
    EXPECT_GT(Booked(40), alive) << "its life is over (20 frames): it is fading";
    EXPECT_FALSE(InPool(BM::List_Tornado_Empty, t->gameObject()));
}

// The thrower (60) keeps hitting while it fades and through its 2 s wait, invisible and still.
TEST_F(SpellObjectsTest, ThrowerHitsWhileItFades) {
    Dummy(0.0f, 40.0f);
    C_Battle_AllyTornado* t = Tornado(60, 0.0f, 40.0f, 1.0f, 40.0f, 0.1f);
    t->UnitApply_TornadoSpeed = 0.0f;
    Seconds(0.1f);
    const float alive = Booked(40);
    Seconds(1.5f);
    EXPECT_GT(Booked(40), alive + 5.0f) << "pulses go on after its life";
    EXPECT_FALSE(InPool(BM::List_Tornado_Empty, t->gameObject()));
    Seconds(1.0f);
    EXPECT_TRUE(InPool(BM::List_Tornado_Empty, t->gameObject()));
}

// Ball lightnings: one attempt each only while more than 10 wait; a thrown one stays a child
// of its tornado, even after it is back in its pool.
TEST_F(SpellObjectsTest, BallLightningPoolRuleAndParent) {
    auto& pool = BM::List_BulletBallLightning_Empty;
    BM::Pool kept;
    while (pool.size() > 11) {
        kept.push_back(pool.back());
        pool.pop_back();
    }
    C_Battle_AllyTornado* t = Tornado(60, 0.0f, 40.0f, 1.0f, 40.0f, 5.0f);
    engine::GameObject* ball = pool.front();
    t->BallLightningAttack();
    EXPECT_EQ(pool.size(), 10u) << "11 allow one throw; the second attempt finds 10";
    EXPECT_EQ(ball->transform().parent(), t->Transform_ObjTornado);
    t->BallLightningAttack();
    EXPECT_EQ(pool.size(), 10u);
    Seconds(0.8f);
    EXPECT_TRUE(InPool(pool, ball));
    EXPECT_EQ(ball->transform().parent(), t->Transform_ObjTornado);
    for (engine::GameObject* o : kept) pool.push_back(o);
}

// The void with no life left goes back at its first motion step, before any wait.
TEST_F(SpellObjectsTest, VoidWithoutTimeReturnsAtOnce) {
    C_Battle_AllyTornado* t = Tornado(39, 0.0f, 40.0f, 1.0f, 40.0f, 0.0f);
    EXPECT_TRUE(InPool(BM::List_Tornado_Empty, t->gameObject()));
}

// With the base ray time 0.032 a plain ray lives 0.1 + 25 steps and hits once; the spread
// passed has no effect on its heading.
TEST_F(SpellObjectsTest, ArcaneRayLivesAndHitsOnce) {
    Dummy(3.0f, 20.0f);
    C_Battle_AllyArcaneRay* r = Ray(4, 0.0f, 20.0f, 1.0f, 20.0f, 0.032f, 900.0f);
    EXPECT_EQ(r->Transform_ObjBullet->eulerZ(), 0.0f);
    // 0.1 s is 6 frames, each 0.032 s step 2.
    EXPECT_EQ(FramesUntilPooled(BM::List_BulletArcaneRay_Empty, r->Obj_Bullet), 6 + 25 * 2);
    EXPECT_EQ(Booked(40), 1.0f);
}

// The electromagnetic ray hits again at every half-second re-arm while it may hit, and never
// shows the same beam frame twice in a row.
TEST_F(SpellObjectsTest, ElectromagneticRayReArms) {
    // Distinct beam frames, so a repeat shows (the tests load no pictures).
    static engine::Sprite beams[3];
    auto& list4 = Z_Database::SpriteList_Incinerate04;
    auto& list5 = Z_Database::SpriteList_Incinerate05;
    auto& list6 = Z_Database::SpriteList_Incinerate06;
    const std::array<const engine::Sprite*, 3> saved = {list4[14], list5[14], list6[14]};
    list4[14] = &beams[0], list5[14] = &beams[1], list6[14] = &beams[2];
    Dummy(3.0f, 20.0f);
    C_Battle_AllyArcaneRay* r = Ray(40, 0.0f, 20.0f, 1.0f, 20.0f, 0.128f);
    list4[14] = saved[0], list5[14] = saved[1], list6[14] = saved[2];
    const engine::Sprite* last = nullptr;
    int repeats = 0;
    for (int f = 0; f < 60 * 3; ++f) {
        // Only the moment a new frame shows counts: each stays for several frames.
        const engine::Sprite* before = r->SpriteRenderer_Bullet->sprite();
        Frames(1);
        const engine::Sprite* s = r->SpriteRenderer_Bullet->sprite();
        if (s == before) continue;
        if (s == Z_Database::Sprite_Trans) continue;
        if (s == last) ++repeats;
        last = s;
    }
    // A cycle is 0.07 + 0.03 s, 7 frames once quantised: re-arms every 35 frames, at 35 to 175,
    // all within its hit time of 22 steps of 8 frames.
    EXPECT_EQ(Booked(40), 6.0f);
    EXPECT_EQ(repeats, 0);
}

// Thunder 38 with special value 2 strikes three times, 0.11 s apart, each within 0.6 of the
// one before; with an empty pool the re-cast is skipped and the strike still ends.
TEST_F(SpellObjectsTest, ThunderRecasts) {
    auto& pool = BM::List_ExplosionAlly_Thunder_Empty;
    const std::vector<engine::GameObject*> next(pool.begin() + 1, pool.begin() + 4);
    C_Battle_AllyExplosion* first = Strike(38, 0.0f, 20.0f, 2.0f);
    Seconds(0.5f);
    std::vector<float> values;
    engine::Vec3 prev{0.0f, 20.0f, 10.0f};
    for (engine::GameObject* o : next) {
        C_Battle_AllyExplosion* e = C_Battle_AllyExplosion::OfPooled(o);
        if (e->Apply_ExplosionID != 38 || !o->activeSelf()) continue;
        values.push_back(e->UnitApply_SpecialVar01);
        const engine::Vec3 p = o->transform().position();
        EXPECT_LE(std::fabs(p.x - prev.x), 0.6f);
        EXPECT_LE(std::fabs(p.y - prev.y), 0.6f);
        prev = p;
    }
    EXPECT_EQ(values, (std::vector<float>{1.0f, 0.0f}));
    (void)first;

    Seconds(2.0f);
    C_Battle_AllyExplosion* lone = Strike(38, 0.0f, 30.0f, 2.0f);
    BM::Pool kept;
    kept.swap(pool);
    Seconds(1.5f);
    EXPECT_EQ(pool.size(), 1u);
    EXPECT_TRUE(InPool(pool, lone->Obj_Explosion));
    for (engine::GameObject* o : kept) pool.push_back(o);
}

// Thunder 58: the enemy at the centre takes full damage once; one only inside the doubled box
// takes half; nobody is hit after the window.
TEST_F(SpellObjectsTest, ThunderWidensAtHalfDamage) {
    C_Battle_EnemyUnit* centre = Dummy(0.0f, 20.0f);
    C_Battle_EnemyUnit* ring = Dummy(1.6f, 20.0f);
    Strike(58, 0.0f, 20.0f, 0.0f, 4.0f);
    Seconds(0.2f);
    EXPECT_EQ(Booked(40), 4.0f + 2.0f);
    (void)centre;
    (void)ring;
}

// Thunder 41: an enemy inside the growing box is hit three times, once per window.
TEST_F(SpellObjectsTest, OrbitalHitsThreeTimes) {
    Dummy(0.0f, 20.0f);
    Strike(41, 0.0f, 20.0f);
    Seconds(1.2f);
    EXPECT_EQ(Booked(40), 3.0f);
}

}  // namespace
