#include "game/projectiles/AttackFixture.h"

#include <algorithm>
#include <set>
#include <vector>

#include "game/unit/V_JoyStickController.h"

namespace {

class DoppelgangerTest : public AttackFixture {
protected:
    engine::SpriteRenderer* Copy(int k) {
        return unit->Obj_UnitDoppelganger[static_cast<std::size_t>(k)]->GetComponent<engine::SpriteRenderer>();
    }
};

// Learning the trait: the unit's own bullets stop, the three copies appear and each fires the
// basic attack from its own place, its first shot 0.2 to 1.2 s after the trait.
TEST_F(DoppelgangerTest, CopiesTakeOverTheBasicAttack) {
    Dummy(-4.0f, 0.5f);
    unit->StartRoutine("Unit_DistanceAttack");
    Z_Database::List_AllyAbilityLearn.push_back(367);
    unit->StartInformation_A();
    ASSERT_TRUE(unit->IsDoppelganger_P);
    EXPECT_FALSE(unit->IsRoutineRunning("Unit_DistanceAttack"));
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(unit->Obj_UnitDoppelganger[static_cast<std::size_t>(k)]->activeSelf());

    const std::size_t before = BM::List_BulletAlly_Empty.size();
    const std::vector<engine::GameObject*> next(BM::List_BulletAlly_Empty.begin(), BM::List_BulletAlly_Empty.end());
    Seconds(0.19f);
    EXPECT_EQ(BM::List_BulletAlly_Empty.size(), before) << "no copy fires before 0.2 s";
    Seconds(1.05f);

    // By 1.2 s each copy has fired, from its own place and not from the unit's.
    std::set<float> starts;
    for (engine::GameObject* o : next)
        if (C_Battle_AllyBullet* b = C_Battle_AllyBullet::OfPooled(o); b->Apply_BulletID != 0)
            starts.insert(b->ApplyPUnit_VectorX);
    std::set<float> places;
    for (int k = 1; k <= 3; ++k)
        places.insert(unit->Transform_ObjUnitDoppelganger[static_cast<std::size_t>(k)]->position().x);
    EXPECT_EQ(starts, places);
}

// Only the copy in range of an enemy fires; the others keep scanning.
TEST_F(DoppelgangerTest, EachCopyUsesItsOwnRange) {
    Z_Database::List_AllyAbilityLearn.push_back(367);
    unit->StartInformation_A();
    const engine::Vec3 c1 = unit->Transform_ObjUnitDoppelganger[1]->position();
    // 1.5 beside copy 1, so farther from the other two by at least the distance between them.
    Dummy(c1.x - 1.5f, c1.y);
    unit->UnitApply_ShootingRange = 10.0f + 1.6f;
    engine::GameObject* first = Front(BM::List_BulletAlly_Empty);
    Seconds(1.3f);
    // Every shot of this battle so far came from copy 1.
    EXPECT_EQ(C_Battle_AllyBullet::OfPooled(first)->Apply_BulletID, 1);
    int fired = 0;
    for (engine::GameObject* o : BM::List_BulletAlly_Empty) {
        C_Battle_AllyBullet* b = C_Battle_AllyBullet::OfPooled(o);
        if (b->Apply_BulletID == 0) continue;
        ++fired;
        EXPECT_FLOAT_EQ(b->ApplyPUnit_VectorX, c1.x);
    }
    // One bolt from copy 1 hit the enemy once, for the bolt's full damage (no critical hits here).
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(Booked(1), unit->UnitApply_MagicBulletDamage);
}

// The copies show the unit's own frame at most 0.05 s (three frames) late, and flicker 0.5, 0.4,
// 0.3, 0.4 after their first wait. The unit's frames are loaded so that its picture really changes.
TEST_F(DoppelgangerTest, MirrorAndFlicker) {
    for (int stage = 1; stage <= 3; ++stage) Z_Database::LoadStage(stage);
    Z_Database::List_AllyAbilityLearn.push_back(367);
    unit->StartInformation_A();
    V_JoyStickController::_moveVector = {1.0f, 0.0f, 0.0f};  // walking changes the frame often
    Seconds(0.85f);
    std::set<float> seen;
    std::set<const engine::Sprite*> shown;
    std::vector<const engine::Sprite*> history;
    for (int f = 0; f < 120; ++f) {
        Frames(1);
        history.push_back(unit->Motion_Unit->sprite());
        shown.insert(history.back());
        seen.insert(Copy(2)->color().a);
        const auto recent = history.end() - std::min<std::ptrdiff_t>(4, static_cast<std::ptrdiff_t>(history.size()));
        EXPECT_NE(std::find(recent, history.end(), Copy(2)->sprite()), history.end()) << "frame " << f;
    }
    EXPECT_GT(shown.size(), 1u) << "the unit's picture never changed, so nothing was mirrored";
    EXPECT_EQ(seen, (std::set<float>{0.5f, 0.4f, 0.3f}));
}

}  // namespace
