#include "game/projectiles/AttackFixture.h"
#include "game/skills/C_Battle_AllyUnit_Shield.h"

namespace {

class ShieldTest : public AttackFixture {
protected:
    using Shield = C_Battle_AllyUnit_Shield;

    void SetUp() override {
        AttackFixture::SetUp();
        unit->UnitApply_ShieldMaxNum = 2;
        unit->UnitApply_ShieldProductNum = 1;
        unit->UnitApply_ShieldPSpeed = 33.0f;
        AU::UnitApply_ShieldDTime = 0.0f;
        AU::UnitApply_ShieldAttackNum = 0.0f;
        AU::UnitApply_ShieldChargeDTime = 0.0f;
        AU::IsDestroyField_P = false;
        AU::ShieldFirstON = 0;
        AU::IsDivine = false;
        Shield::ShieldNum = 0;
        Shield::IsShieldActive = false;
        shield = unit->Obj_Shield->GetComponent<Shield>();
    }
    // Ticks of 0.1 s of the charge routine, each six frames.
    void Ticks(int n) { Frames(6 * n); }

    Shield* shield = nullptr;
};

// A fresh run gets its charges at once; a lost charge comes back 330 ticks (33 s) later, and a
// last charge lost drops the shield at once.
TEST_F(ShieldTest, ChargesAndRecharge) {
    unit->StartRoutine("Play_Shield");
    EXPECT_EQ(Shield::ShieldNum, 2);
    EXPECT_TRUE(Shield::IsShieldActive);
    EXPECT_TRUE(unit->Obj_Shield->activeSelf());
    EXPECT_EQ(AU::ShieldFirstON, 1);
    Ticks(50);
    shield->Shield_Damage();
    EXPECT_EQ(Shield::ShieldNum, 1);
    Ticks(329);
    EXPECT_EQ(Shield::ShieldNum, 1);
    Ticks(2);
    EXPECT_EQ(Shield::ShieldNum, 2) << "the delay ran only while the shield was below its maximum";

    Ticks(3);
    shield->Shield_Damage();
    Ticks(3);
    shield->Shield_Damage();
    EXPECT_EQ(Shield::ShieldNum, 0);
    EXPECT_FALSE(Shield::IsShieldActive);
    EXPECT_FALSE(unit->Obj_Shield->activeSelf());
    EXPECT_EQ(AU::ApplyShieldHpRegenPlus, 0.0f);
}

// Two hits within 0.2 s cost one charge; a third 0.25 s after the first costs another.
TEST_F(ShieldTest, HitsWithinTheDelayCostOneCharge) {
    unit->UnitApply_ShieldMaxNum = 4;
    unit->StartRoutine("Play_Shield");
    shield->Shield_Damage();
    Frames(6);
    shield->Shield_Damage();
    EXPECT_EQ(Shield::ShieldNum, 3);
    Frames(9);
    shield->Shield_Damage();
    EXPECT_EQ(Shield::ShieldNum, 2);
}

// A recharge adds the product count up to the maximum; a lower maximum clamps the count at once.
TEST_F(ShieldTest, RechargeAndMaximum) {
    unit->UnitApply_ShieldMaxNum = 5;
    for (auto [held, after] : {std::pair{1, 4}, std::pair{3, 5}}) {
        Shield::ShieldNum = held;
        shield->Start_Shield(1, 3);
        EXPECT_EQ(Shield::ShieldNum, after);
    }
    unit->UnitApply_ShieldMaxNum = 4;
    Shield::ShieldNum = 4;
    unit->UnitApply_ShieldMaxNum = 2;
    shield->Change_ShieldMax();
    EXPECT_EQ(Shield::ShieldNum, 2);
    EXPECT_EQ(Shield::ShieldMaxNum, 2);
    EXPECT_EQ(unit->SpriteRenderer_Shield->sprite(), Z_Database::SpriteList_Shield01[2]);
}

// With the destroy-field trait every lost charge, the last included, sets off a destroy field
// counted for the shield.
TEST_F(ShieldTest, DestroyFieldOnEveryLostCharge) {
    AU::IsDestroyField_P = true;
    unit->StartRoutine("Play_Shield");
    const std::size_t fields = BM::List_DestroyField_Empty.size();
    engine::GameObject* first = Front(BM::List_DestroyField_Empty);
    shield->Shield_Damage();
    Frames(13);
    shield->Shield_Damage();
    EXPECT_EQ(BM::List_DestroyField_Empty.size(), fields - 2);
    EXPECT_EQ(C_Battle_AllyExplosion::OfPooled(first)->Apply_MagicID, 6);
}

// An enemy touching the standing shield costs a charge instead of hurting the unit.
TEST_F(ShieldTest, EnemyTouchCostsACharge) {
    unit->UnitApply_ShieldMaxNum = 3;
    unit->StartRoutine("Play_Shield");
    const float hp = AU::Unit_Hp;
    C_Battle_EnemyUnit* e = Spawn(11, 0.3f, 0.0f);
    Seconds(0.1f);
    EXPECT_EQ(Shield::ShieldNum, 2);
    EXPECT_EQ(AU::Unit_Hp, hp);
    (void)e;
}

}  // namespace
