#include "game/projectiles/AllyHitRule.h"
#include "game/projectiles/AllyPools.h"
#include "game/projectiles/AttackFixture.h"

#include <set>

namespace {

class AllyExplosionTest : public AttackFixture {
protected:
    // Takes an object of `id`'s pool, places it at (x, y, 10) and starts it with magic id 40.
    C_Battle_AllyExplosion* Blast(int id, float x, float y, float damage = 1.0f, float area = 1.0f, float sv1 = 0.0f) {
        BM::Pool* pool = ally_pools::ExplosionPool(id);
        engine::GameObject* o = ally_pools::Take(*pool);
        o->transform().setPosition({x, y, 10.0f});
        o->SetActive(true);
        C_Battle_AllyExplosion* e = C_Battle_AllyExplosion::OfPooled(o);
        e->HomePool = pool;
        e->ExplosionAttack(id, 40, damage, 0, 1.0f, area, sv1, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
        return e;
    }
};

// A generic blast hits an enemy inside it once, hits one that walks in during the window once,
// and nobody after frame 2; it is back in its pool after its fifteen frames (0.07 s each, five
// frames of 1/60 s once quantised).
TEST_F(AllyExplosionTest, GenericBlastHitsOncePerWindow) {
    C_Battle_EnemyUnit* inside = Dummy(5.0f, 5.0f);
    C_Battle_EnemyUnit* late = Dummy(8.0f, 5.0f);
    C_Battle_AllyExplosion* e = Blast(6, 5.0f, 5.0f);
    Frames(2);
    EXPECT_EQ(Booked(40), 1.0f);
    late->Transform_ObjUnit->setLocalPosition({5.5f, 5.0f, 10.0f});
    Frames(1);
    EXPECT_EQ(Booked(40), 2.0f) << "entering during the window";
    Frames(5);
    Dummy(5.0f, 5.5f);
    Frames(10);
    EXPECT_EQ(Booked(40), 2.0f) << "the window closed at frame 2";
    Frames(75 - 18 - 1);
    EXPECT_FALSE(InPool(BM::List_ExplosionAlly_Empty, e->Obj_Explosion));
    Frames(2);
    EXPECT_TRUE(InPool(BM::List_ExplosionAlly_Empty, e->Obj_Explosion));
    EXPECT_FALSE(e->Obj_Explosion->activeSelf());
    (void)inside;
}

// The destroy field hits an enemy standing in it four times; one that comes after the last
// re-arm is hit once. (Nominally at 0, 0.17, 0.37 and 0.57 s; 0.18, 0.4 and 0.62 s once the
// waits are quantised to frames.)
TEST_F(AllyExplosionTest, DestroyFieldHitsFourTimes) {
    Dummy(0.0f, 5.0f);
    C_Battle_EnemyUnit* late = Dummy(9.0f, 5.0f);
    Blast(53, 0.0f, 5.0f);
    Seconds(0.64f);
    EXPECT_EQ(Booked(40), 4.0f);
    late->Transform_ObjUnit->setLocalPosition({0.5f, 5.0f, 10.0f});
    Seconds(0.3f);
    EXPECT_EQ(Booked(40), 5.0f);
}

// Blizzard 50 hits each enemy once per pass, with 0.99, 0.8316 and 0.573804 of its damage.
TEST_F(AllyExplosionTest, Blizzard50HitsThreeTimesWithFallingDamage) {
    Dummy(0.0f, 5.0f);
    Blast(50, 0.0f, 5.0f, 1000.0f);
    Seconds(1.0f);
    EXPECT_EQ(Booked(40), 990.0f);
    Seconds(0.8f);
    EXPECT_EQ(Booked(40), 990.0f + 832.0f);
    Seconds(1.0f);
    EXPECT_EQ(Booked(40), 990.0f + 832.0f + 574.0f);
}

// The incinerator blast hits only between 0.12 and 0.24 s, showing the frames of look 50.
TEST_F(AllyExplosionTest, IncineratorBlastWindow) {
    Dummy(0.0f, 5.0f);
    C_Battle_AllyExplosion* e = Blast(64, 0.0f, 5.0f);
    Seconds(0.1f);
    EXPECT_EQ(Booked(40), 0.0f);
    EXPECT_FALSE(e->BoxCollider_ObjExplosionSprite->enabled());
    Seconds(0.06f);
    EXPECT_EQ(Booked(40), 1.0f);
    Seconds(0.12f);
    EXPECT_FALSE(e->BoxCollider_ObjExplosionSprite->enabled());
    EXPECT_EQ(e->SpriteRenderer_Explosion->sprite(), Z_Database::SpriteList_Explosion07[50]);
}

// Id 75 draws look 75, 76 or 77 and returns to the general pool under any of them; id 8 is
// drawn turned, and the next blast on the same object is not.
TEST_F(AllyExplosionTest, LooksAndTurns) {
    std::set<int> looks;
    for (int k = 0; k < 60; ++k) {
        C_Battle_AllyExplosion* e = Blast(75, 0.0f, 5.0f);
        looks.insert(e->Apply_ExplosionID);
        e->Explosion_Destroy();
        EXPECT_TRUE(InPool(BM::List_ExplosionAlly_Empty, e->Obj_Explosion));
    }
    EXPECT_EQ(looks, (std::set<int>{75, 76, 77}));

    BM::Pool& general = BM::List_ExplosionAlly_Empty;
    engine::GameObject* first = Front(general);
    C_Battle_AllyExplosion* turned = nullptr;
    for (int k = 0; k < 5 && !turned; ++k) {
        C_Battle_AllyExplosion* e = Blast(8, 0.0f, 5.0f);
        if (e->Transform_ObjExplosionSprite->localEulerZ() != 0.0f) turned = e;
        e->Explosion_Destroy();
    }
    ASSERT_NE(turned, nullptr);
    while (Front(general) != turned->Obj_Explosion) general.push_back(ally_pools::Take(general));
    Blast(6, 0.0f, 5.0f);
    EXPECT_EQ(turned->Transform_ObjExplosionSprite->localEulerZ(), 0.0f);
    (void)first;
}

// Ice nova 35: below 2 the window is 0.05 s over the area x (1 + 0.5 v); from 2 on it lasts the
// unit's ice-nova time.
TEST_F(AllyExplosionTest, IceNova35WindowAndArea) {
    AU::UnitApply_IceNovaTime = 0.3f;
    struct Case {
        float sv1, delay, area;
    };
    for (Case c : {Case{1.5f, 0.05f, 1.75f}, Case{2.0f, 0.3f, 2.0f}, Case{0.0f, 0.05f, 1.0f}}) {
        C_Battle_AllyExplosion* e = Blast(35, 0.0f, 5.0f, 1.0f, 1.0f, c.sv1);
        EXPECT_FLOAT_EQ(e->Delay_BoxCollider, c.delay);
        EXPECT_FLOAT_EQ(e->ApplyExplosionArea, c.area);
        e->Explosion_Destroy();
    }
}

// The ice novas stand above the field at 50.03, and still reach the enemies standing at 10.
TEST_F(AllyExplosionTest, IceNovaReachesTheField) {
    Dummy(0.0f, 5.0f);
    engine::GameObject* o = ally_pools::Take(BM::List_IceNova_Empty);
    o->transform().setPosition({0.0f, 5.0f, 50.03f});
    o->SetActive(true);
    C_Battle_AllyExplosion::OfPooled(o)->ExplosionAttack(12, 40, 1.0f, 0, 1.0f, 1.0f, 0, 0, 0, 0, 0, 0);
    Seconds(0.05f);
    EXPECT_EQ(Booked(40), 1.0f);
}

// Unknown ids and ids whose strike is not built go back to their pool at once; putting away
// twice leaves the object in its pool once.
TEST_F(AllyExplosionTest, ReturnsAreSafe) {
    for (int id : {42, 99}) {
        SCOPED_TRACE(id);
        BM::Pool* pool = ally_pools::ExplosionPool(id);
        if (!pool) pool = &BM::List_ExplosionAlly_Empty;
        const std::size_t before = pool->size();
        engine::GameObject* o = ally_pools::Take(*pool);
        o->SetActive(true);
        C_Battle_AllyExplosion* e = C_Battle_AllyExplosion::OfPooled(o);
        e->HomePool = pool;
        e->ExplosionAttack(id, 40, 1.0f, 0, 1.0f, 1.0f, 0, 0, 0, 0, 0, 0);
        EXPECT_FALSE(o->activeSelf());
        EXPECT_EQ(pool->size(), before);
        e->Explosion_Destroy();
        EXPECT_EQ(pool->size(), before);
    }
}

// The ally hit rule: only names that spell an id from 10000 count, each once per hit list.
TEST_F(AllyExplosionTest, OnlyEnemiesAreHitAndEachOnce) {
    std::vector<int> list;
    C_Battle_EnemyUnit* enemy = nullptr;
    for (const char* name : {"1000", "1001", "3", "7001", "8000", "9000", "9999", "Obj_Item", "", "abc"}) {
        engine::GameObject* o = engine::CreateObject(name);
        EXPECT_FALSE(ally_hit::Admit(list, *o, enemy)) << name;
    }
    C_Battle_EnemyUnit* e = Dummy(0.0f, 5.0f);
    EXPECT_TRUE(ally_hit::Admit(list, *e->gameObject(), enemy));
    EXPECT_EQ(enemy, e);
    EXPECT_FALSE(ally_hit::Admit(list, *e->gameObject(), enemy));
    EXPECT_EQ(list.size(), 1u);
}

}  // namespace
