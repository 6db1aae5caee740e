#include "game/projectiles/AllyPools.h"
#include "game/projectiles/AttackFixture.h"
#include "game/projectiles/C_Battle_AllyMeteorLand.h"
#include "game/projectiles/FrameTables.h"

#include <vector>

namespace {

class GroundPatchTest : public AttackFixture {
protected:
    void SetUp() override {
        AttackFixture::SetUp();
        AU::Unit_IsLive = true;
        AU::UnitApply_LavaFieldSizeExpandRatioNum = 0.0f;
        AU::VolcanoTime = 0.0f;
        AU::UnitApply_MeteorNum = 1.0f;
        AU::ApplyStunTime = 0.0f;
        Z_Database::AllyUnitVar_MeteorAreaCenterON = 0.0f;
        Z_Database::AllyUnitVar_MeteorAroundStunON = 0.0f;
    }
    void TearDown() override {
        AU::UnitApply_LavaFieldSizeExpandRatioNum = 0.0f;
        Z_Database::AllyUnitVar_MeteorAreaCenterON = 0.0f;
        Z_Database::AllyUnitVar_MeteorAroundStunON = 0.0f;
        AttackFixture::TearDown();
    }
    // A patch of `type` laid at (x, y) at the meteors' depth, with magic id 40.
    C_Battle_AllyMeteorLand* Patch(int type, float x, float y, float attack = 1.0f, float size = 1.0f,
                                   float time = 0.0f) {
        C_Battle_AllyMeteorLand* p = C_Battle_AllyMeteorLand::TakePlaced(x, y, 50.08f);
        if (p) p->Start_MeteorLand(type, 40, attack, 0, 1.0f, size, time, 0.0f, 0.0f, 0.0f, 0.0f);
        return p;
    }
    C_Battle_AllyExplosion* Meteor(int id, float x, float y, float damage = 1.0f, float area = 1.0f) {
        engine::GameObject* o = ally_pools::Take(BM::List_ExplosionAlly_Meteor_Empty);
        o->transform().setPosition({x, y, 10.0f});
        o->SetActive(true);
        C_Battle_AllyExplosion* e = C_Battle_AllyExplosion::OfPooled(o);
        e->ExplosionAttack(id, 40, damage, 0, 1.0f, area, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
        return e;
    }
    static bool PatchPooled(const C_Battle_AllyMeteorLand* p) {
        return InPool(BM::List_MeteorLand_Empty, p->gameObject());
    }
};

// The pool holds real patches with their collider, built from the battle's own template.
TEST_F(GroundPatchTest, PoolHoldsPatches) {
    ASSERT_EQ(BM::List_MeteorLand_Empty.size(), 80u);
    for (engine::GameObject* o : BM::List_MeteorLand_Empty) {
        C_Battle_AllyMeteorLand* p = C_Battle_AllyMeteorLand::OfPooled(o);
        ASSERT_NE(p, nullptr);
        EXPECT_NE(p->BoxCollider_ObjMeteorLand, nullptr);
        EXPECT_FALSE(o->activeSelf());
    }
}

// Scorch marks and craters: scale by size x 1.1, never hurt, and are back in the pool after
// their 21 steps of 0.05 s (3 frames each once quantised).
TEST_F(GroundPatchTest, ScorchAndCraterOnlyFade) {
    struct Row {
        int type;
        const engine::Sprite* picture;
    };
    for (Row r : {Row{1, Z_Database::Sprite_MeteorLand01}, Row{3, Z_Database::Sprite_MeteorLand03}}) {
        SCOPED_TRACE(r.type);
        Z_Database::Array_MagicDPS.fill(0.0f);
        Dummy(2.0f, 5.0f);
        C_Battle_AllyMeteorLand* p = Patch(r.type, 2.0f, 5.0f, 1.0f, 2.0f);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->transform()->localScale(), (engine::Vec3{2.0f * 1.1f, 2.0f * 1.1f, 1.0f}));
        EXPECT_EQ(p->SpriteRenderer_MeteorLand->sprite(), r.picture);
        Frames(21 * 3 - 1);
        EXPECT_FALSE(PatchPooled(p));
        Frames(1);
        EXPECT_TRUE(PatchPooled(p));
        EXPECT_EQ(Booked(40), 0.0f);
        EXPECT_FALSE(p->BoxCollider_ObjMeteorLand->enabled());
    }
}

// Burning ground hits an enemy standing on it once per cycle for its time, then fades out; five
// enemies in one window are all hit but only four hit sounds play.
TEST_F(GroundPatchTest, BurningGroundHitsOncePerCycle) {
    for (int k = 0; k < 5; ++k) Dummy(-2.0f + 0.1f * static_cast<float>(k), 5.0f);
    C_Battle_AllyMeteorLand* p = Patch(2, -2.0f, 5.0f, 1.0f, 1.0f, 2.0f);
    Frames(2);
    EXPECT_EQ(Booked(40), 5.0f);
    EXPECT_EQ(p->MeteorLand_HitSoundNum, 4);
    EXPECT_EQ(p->transform()->localScale(), (engine::Vec3{0.6f, 0.6f, 1.0f}));
    // 0.498 s a cycle: 10 + 10 + 10 frames once quantised; the touch comes a step after.
    Frames(29);
    EXPECT_EQ(Booked(40), 10.0f);
    Frames(30);
    EXPECT_EQ(Booked(40), 15.0f);
    Seconds(1.2f);
    const float atEnd = Booked(40);
    EXPECT_FALSE(p->MeteorLandAttackON);
    Seconds(1.0f);
    EXPECT_EQ(Booked(40), atEnd);
    EXPECT_TRUE(PatchPooled(p));
}

// A lava field brightens first and hurts only from the first cycle after that; it grows by
// size x 0.4 x the growth ratio every cycle.
TEST_F(GroundPatchTest, LavaFieldWaitsThenGrows) {
    struct Row {
        float ratio, size;
    };
    float x = -12.0f;
    for (Row r : {Row{0.0f, 2.0f}, Row{1.0f, 2.0f}, Row{0.5f, 1.0f}}) {
        SCOPED_TRACE(r.ratio);
        Z_Database::Array_MagicDPS.fill(0.0f);
        AU::UnitApply_LavaFieldSizeExpandRatioNum = r.ratio;
        x += 8.0f;
        Dummy(x, -5.0f);
        C_Battle_AllyMeteorLand* p = Patch(4, x, -5.0f, 1.0f, r.size, 3.0f);
        EXPECT_EQ(p->MeteorLandSizeExpand, r.size * 0.4f * r.ratio);
        EXPECT_EQ(p->SpriteRenderer_MeteorLand->color().a, 0.0f);
        // Two cycles pass before the field may hit (the brightening takes 0.525 s).
        Frames(59);
        EXPECT_EQ(Booked(40), 0.0f);
        EXPECT_EQ(p->transform()->localScale().x, r.size + p->MeteorLandSizeExpand);
        Frames(3);
        EXPECT_EQ(Booked(40), 1.0f);
        // Two additions against one product: equal up to the last bit.
        EXPECT_FLOAT_EQ(p->transform()->localScale().x, r.size + 2.0f * p->MeteorLandSizeExpand);
        Seconds(5.0f);
        EXPECT_TRUE(PatchPooled(p));
    }
}

// While the player is dead the patches hurt nobody and still go their way.
TEST_F(GroundPatchTest, DeadPlayerStopsTheHurt) {
    Dummy(3.0f, -5.0f);
    AU::Unit_IsLive = false;
    C_Battle_AllyMeteorLand* p = Patch(2, 3.0f, -5.0f, 1.0f, 1.0f, 0.5f);
    Seconds(1.5f);
    EXPECT_EQ(Booked(40), 0.0f);
    EXPECT_TRUE(PatchPooled(p));
    AU::Unit_IsLive = true;
}

// An unknown type goes straight back instead of staying out of the pool.
TEST_F(GroundPatchTest, UnknownTypeReturns) {
    C_Battle_AllyMeteorLand* p = Patch(7, 0.0f, 5.0f);
    EXPECT_TRUE(PatchPooled(p));
    EXPECT_FALSE(p->gameObject()->activeSelf());
}

// The three meteors: when the impact comes, which patch it lays where, and that the blast is
// back in the meteor pool fifteen frames of 0.07 s (5 frames each once quantised) after it.
TEST_F(GroundPatchTest, MeteorImpactsAndTheirPatches) {
    struct Row {
        int id;
        int fallFrames;  // frames from the launch to the impact
        int patchType;
        float patchDy, patchZ;
    };
    for (Row r : {Row{9, 22, 1, 0.0f, 50.08f}, Row{32, 1, 2, -0.92f, 50.08f}, Row{54, 44, 3, 0.0f, 50.02f}}) {
        SCOPED_TRACE(r.id);
        engine::GameObject* patchObject = Front(BM::List_MeteorLand_Empty);
        C_Battle_AllyExplosion* e = Meteor(r.id, 1.0f, 4.0f);
        int impactAt = 0;
        for (int f = 1; f <= 60 && !impactAt; ++f) {
            Frames(1);
            if (e->BoxCollider_ObjExplosionSprite->enabled()) impactAt = f;
        }
        // The first step of a wait of 0 resumes on the next frame.
        EXPECT_EQ(impactAt, r.fallFrames);
        EXPECT_TRUE(patchObject->activeSelf());
        C_Battle_AllyMeteorLand* patch = C_Battle_AllyMeteorLand::OfPooled(patchObject);
        EXPECT_EQ(patch->Apply_MeteorLand_ID, r.patchType);
        EXPECT_EQ(patch->Apply_MagicID, 40);
        EXPECT_EQ(patchObject->transform().position(), (engine::Vec3{1.0f, 4.0f + r.patchDy, r.patchZ}));
        if (r.id == 9) EXPECT_EQ(e->SpriteRenderer_Meteor->sprite(), frames::Of(Z_Database::SpriteList_MeteorA, 12));
        Frames(73);
        EXPECT_FALSE(InPool(BM::List_ExplosionAlly_Meteor_Empty, e->Obj_Explosion));
        Frames(2);
        EXPECT_TRUE(InPool(BM::List_ExplosionAlly_Meteor_Empty, e->Obj_Explosion));
        Seconds(3.0f);
    }
}

// The centre variant hits the core at double damage and the rest of the full box at the
// damage passed; the stun variant hurts those inside at first and stuns also those the widened
// box reaches. With both on only the centre variant applies. Burning ground takes 0.33 of the
// damage as it stands after the first step: 0.66 with the centre variant.
TEST_F(GroundPatchTest, ImpactVariants) {
    struct Row {
        const char* name;
        float centre, stun;
        float booked;  // the core enemy, one inside the full box and one just outside it
        bool farStunned;
        float groundAttack;  // of meteor 32's burning ground, for damage 10
    };
    const float rowsY[] = {-6.0f, 6.0f, -2.5f, 2.5f};
    int row = 0;
    for (Row r : {Row{"plain", 0.0f, 0.0f, 2.0f, false, 3.3f}, Row{"centre", 1.0f, 0.0f, 3.0f, false, 6.6f},
                  Row{"stun", 0.0f, 1.0f, 2.0f, true, 3.3f}, Row{"both", 1.0f, 1.0f, 3.0f, false, 6.6f}}) {
        SCOPED_TRACE(r.name);
        Z_Database::Array_MagicDPS.fill(0.0f);
        Z_Database::AllyUnitVar_MeteorAreaCenterON = r.centre;
        Z_Database::AllyUnitVar_MeteorAroundStunON = r.stun;
        AU::ApplyStunTime = 0.5f;
        const float y = rowsY[row++];
        // The full box is 3 x 2.5 at scale 1.24: half 1.86 wide.
        Dummy(-3.0f, y - 0.2f);
        Dummy(-3.0f + 1.5f, y);
        C_Battle_EnemyUnit* far = Dummy(-3.0f + 2.2f, y);
        Meteor(9, -3.0f, y);
        Seconds(0.5f);
        EXPECT_EQ(Booked(40), r.booked);
        EXPECT_EQ(far->IsStun, r.farStunned);
        Seconds(1.5f);

        engine::GameObject* patchObject = Front(BM::List_MeteorLand_Empty);
        Meteor(32, 3.0f, -y, 10.0f);
        Frames(2);
        EXPECT_FLOAT_EQ(C_Battle_AllyMeteorLand::OfPooled(patchObject)->ApplyMeteorLand_Attack, r.groundAttack);
        Seconds(2.0f);
    }
}

// An impact that finds the patch pool empty lays none; the blast still hits and goes home.
TEST_F(GroundPatchTest, EmptyPatchPoolStillBlasts) {
    BM::Pool kept;
    kept.swap(BM::List_MeteorLand_Empty);
    Dummy(0.0f, 5.0f);
    C_Battle_AllyExplosion* e = Meteor(9, 0.0f, 5.0f);
    Seconds(1.6f);
    EXPECT_EQ(Booked(40), 1.0f);
    EXPECT_TRUE(InPool(BM::List_ExplosionAlly_Meteor_Empty, e->Obj_Explosion));
    EXPECT_TRUE(BM::List_MeteorLand_Empty.empty());
    kept.swap(BM::List_MeteorLand_Empty);
}

// Meteor 54 lights its ground glow only when one meteor falls per cast.
TEST_F(GroundPatchTest, CataclysmGlowOnlyAlone) {
    for (float num : {1.0f, 3.0f}) {
        SCOPED_TRACE(num);
        AU::UnitApply_MeteorNum = num;
        C_Battle_AllyExplosion* e = Meteor(54, 0.0f, 5.0f);
        Frames(45);
        EXPECT_EQ(e->Obj_EffectGround_MeteorC->activeSelf(), num <= 1.0f);
        Seconds(1.5f);
    }
    AU::UnitApply_MeteorNum = 1.0f;
}

}  // namespace
