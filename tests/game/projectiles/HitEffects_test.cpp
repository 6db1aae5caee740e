/*
 * Takes hit sparks, smoke puffs and muzzle flashes from the battle's shared pools, starts them and
 * steps the frame clock to check their look, their sound count and their way back. Each object is
 * taken, switched on and only then started. The effects return by themselves, so a test has to let
 * enough frames pass before it looks in the pool.
 */
#include "game/projectiles/AllyPools.h"
#include "game/projectiles/AttackFixture.h"
#include "game/projectiles/C_Battle_BulletFire.h"
#include "game/projectiles/C_Battle_BulletHit.h"
#include "game/projectiles/C_Battle_BulletSmoke.h"
#include "game/projectiles/PooledLookup.h"

#include <set>

namespace {

using HitEffectsTest = AttackFixture;

// The spark comes back switched on but not started; the caller picks its id with BulletHitStart.
C_Battle_BulletHit* TakeSpark() {
    engine::GameObject* o = ally_pools::Take(C_Battle_Manager::List_BulletHit_Empty);
    o->SetActive(true);
    return PooledLookup<C_Battle_BulletHit>::Of(o);
}

// Spark 1 faces a random way and plays "BulletHit" clip 1; 10 and 11 are not turned and play
// their own clip; 57 is 2.5 times larger and silent.
TEST_F(HitEffectsTest, SparkLooksAndSoundsById) {
    struct Case {
        int id;
        float scale;
        bool turned;
        bool sound;
    };
    for (Case c : {Case{1, 1.0f, true, true}, Case{10, 1.0f, false, true}, Case{11, 1.0f, false, true},
                   Case{57, 2.5f, true, false}}) {
        SCOPED_TRACE(c.id);
        std::set<float> turns;
        // Eight starts give a random turn room to differ; an unturned spark leaves a single angle
        // in the set.
        for (int k = 0; k < 8; ++k) {
            C_Battle_BulletHit* h = TakeSpark();
            // Sparks started earlier in the loop may still be counted, so the check compares
            // against the count just before this start.
            const int playing = BM::SoundEffectLimitNum_BulletHit;
            h->BulletHitStart(c.id);
            EXPECT_EQ(BM::SoundEffectLimitNum_BulletHit, playing + (c.sound ? 1 : 0));
            EXPECT_EQ(h->Transform_BulletHit->localScale().x, c.scale);
            turns.insert(h->Transform_BulletHit->localEulerZ());
        }
        EXPECT_EQ(turns.size() > 1, c.turned);
        // Lets these sparks play out before the next id takes from the same pool.
        Seconds(2.0f);
    }
}

// Every effect is back in its pool after its frames, switched off and showing the blank.
TEST_F(HitEffectsTest, EffectsReturnAfterTheirFrames) {
    C_Battle_BulletHit* h = TakeSpark();
    h->BulletHitStart(1);
    engine::GameObject* puffObject = ally_pools::Take(BM::List_BulletSmoke_Empty);
    puffObject->SetActive(true);
    C_Battle_BulletSmoke* puff = PooledLookup<C_Battle_BulletSmoke>::Of(puffObject);
    puff->Start_BulletSmoke(1, 30.0f, 1.0f, 0.5f, 0.5f);
    engine::GameObject* flashObject = ally_pools::Take(BM::List_BulletFire_Empty);
    flashObject->SetActive(true);
    flashObject->GetComponent<C_Battle_BulletFire>()->BulletFire(1);

    // Frames of 0.07, 0.08 and 0.075 s each take five frames of 1/60 s.
    Frames(4 * 5 - 1);
    EXPECT_TRUE(puffObject->activeSelf());
    EXPECT_EQ(puff->SpriteRenderer_BulletSmoke->color(), (engine::Color{1.0f, 0.5f, 0.5f, 1.0f})) << "reddish, opaque";
    EXPECT_FLOAT_EQ(puff->Transform_ObjBulletSmoke->eulerZ(), 30.0f);
    // Waits round up to whole frames: 0.07 s is 4.2 frames and becomes 5, so four pictures end on
    // frame 20.
    Frames(1);
    EXPECT_FALSE(puffObject->activeSelf());
    EXPECT_TRUE(InPool(BM::List_BulletSmoke_Empty, puffObject));
    // Counts are totals from the launch, so the frames already run are subtracted: 25 - 20 leaves
    // 5.
    Frames(5 * 5 - 20);
    EXPECT_TRUE(InPool(BM::List_BulletFire_Empty, flashObject));
    Frames(6 * 5 - 25);
    EXPECT_TRUE(InPool(BM::List_BulletHit_Empty, h->gameObject()));
    // Pooled objects are kept, not destroyed, so these pointers still hold.
    for (engine::GameObject* o : {h->gameObject(), puffObject, flashObject}) {
        EXPECT_FALSE(o->activeSelf());
        EXPECT_EQ(o->GetComponent<engine::SpriteRenderer>()->sprite(), Z_Database::Sprite_Trans);
    }
}

}  // namespace
