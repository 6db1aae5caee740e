/*
 * Drives the unit through losing, regaining and running out of HP by writing the shared static
 * AU::Unit_Hp and calling Unit_StatBar, which reacts to the new value. That call picks arise,
 * revival or final death, and also updates the life bar, potion, state icons and low-HP overlay.
 * Longer effects run in routines, so the tests move time on with Seconds or Frames before looking
 * again. Once C_Battle_Manager::IsRewardAdShow is 1, the death frames lead to the final death.
 */
#include "AllyUnitFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"

#include <cmath>

TEST_F(AllyUnitTest, AnAriseRevivesAtHalfHpInTheSameStep) {
    DB::AllyUnitVar_AriseRatio = 1.0f;
    DB::AllyUnitVar_HpMaxRatioU = 0.5f;  // maximum 201
    Recompute();
    // 200 x 1.005 = 201. The odd maximum puts half HP on 100.5, where the rounding rule shows.
    ASSERT_EQ(AU::UnitApply_HpMax, 201.0f);
    AU::Unit_Hp = 0.0f;
    unit->Unit_StatBar();
    EXPECT_EQ(AU::Unit_Hp, 100.0f);  // round(100.5), half to even
    EXPECT_EQ(AU::Unit_IsArise, 1);
    EXPECT_TRUE(AU::Unit_IsLive);
    EXPECT_TRUE(AU::IsDivine);
    EXPECT_TRUE(unit->Obj_Fade_White->activeSelf());
    // Twenty waits of 0.02 s; each ends on the first 1/60 s frame past it.
    Seconds(0.8f);
    // Each wait takes two frames, as 1/60 s is short of 0.02 s, so the fade needs 40/60 = 0.67 s
    // of the 0.8 s.
    EXPECT_FALSE(unit->Obj_Fade_White->activeSelf());
    EXPECT_EQ(DB::Game_ProgressNum, 0);

    // The arise is used: the next 0 HP goes through the death frames to the revival.
    Seconds(6.0f);
    AU::Unit_Hp = 0.0f;
    unit->Unit_StatBar();
    EXPECT_FALSE(AU::Unit_IsLive);
    // Moves to 1 as soon as the death starts, before a frame has run; the arise left it at 0.
    EXPECT_EQ(DB::Game_ProgressNum, 1);
}

TEST_F(AllyUnitTest, TheDeathFramesEndInTheRunsOneRevival) {
    DB::AllyUnitVar_TimeSpeedRatio = 50.0f;
    // Set by hand to 1 + 50/100, as no recompute runs here; death drops it to 1 and the revival
    // must bring it back.
    engine::Time::setTimeScale(1.5f);
    AU::Unit_Hp = 0.0f;
    unit->Unit_StatBar();
    EXPECT_FALSE(AU::Unit_IsLive);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // A second HP change during the frames starts no second sequence.
    unit->Unit_StatBar();
    Seconds(0.35f);
    EXPECT_EQ(unit->Transform_ObjUnit->localPosition().z, 11.0f);
    Seconds(0.2f);
    EXPECT_EQ(C_Battle_Manager::IsRewardAdShow, 1);
    EXPECT_EQ(AU::Unit_Hp, 200.0f);
    EXPECT_EQ(unit->Transform_ObjUnit->localPosition().z, 10.0f);
    Seconds(0.2f);
    EXPECT_TRUE(AU::Unit_IsLive);
    EXPECT_TRUE(AU::IsDivine);
    EXPECT_EQ(engine::Time::timeScale(), 1.5f);
    engine::Time::setTimeScale(1.0f);
}

TEST_F(AllyUnitTest, TheFinalDeathSwitchesTheUnitOff) {
    C_Battle_Manager::IsRewardAdShow = 1;
    AU::Unit_Hp = 0.0f;
    unit->Unit_StatBar();
    Seconds(0.6f);
    EXPECT_FALSE(AU::Unit_IsLive);
    EXPECT_FALSE(AU::IsDivine);
    EXPECT_EQ(unit->RunningRoutineCount(), 0);
    EXPECT_TRUE(parts.Rigidbody_ObjUnit->isKinematic);
    EXPECT_FALSE(parts.BoxCollider_ObjUnit->enabled());
    EXPECT_FALSE(unit->BoxCollider_ObjItemObtainArea->enabled());
    EXPECT_FALSE(unit->Obj_UnitHpBar->activeSelf());
    EXPECT_FALSE(unit->Obj_UnitShadow->activeSelf());
    // Dead, it takes no more damage.
    unit->Unit_Damage(50.0f, 0.0f, 0);
    EXPECT_EQ(AU::Unit_Hp, 0.0f);
}

TEST_F(AllyUnitTest, TheLifeBarFollowsHpAndThePotionTriggersAtAQuarter) {
    DB::AllyUnitVar_HpPotionCooldown = 1000.0f;
    Recompute();
    AU::Unit_Hp = 150.0f;
    unit->Unit_StatBar();
    EXPECT_FLOAT_EQ(unit->Img_UnitHpBar_Front->fillAmount(), 0.75f);
    EXPECT_FLOAT_EQ(unit->Img_UnitHpBar_Front->color().r, 0.25f);
    EXPECT_FALSE(unit->IsRoutineRunning("Play_HpPotion"));
    // 50 / 200 is exactly 0.25, so the potion threshold includes the quarter itself.
    AU::Unit_Hp = 50.0f;
    unit->Unit_StatBar();
    EXPECT_TRUE(unit->IsRoutineRunning("Play_HpPotion"));
    EXPECT_TRUE(unit->IsHpPotionCooldowun);

    unit->StopRoutine("Play_HpPotion");
    // Clears the way for a second potion, so that its absence at 0 HP can be put down to the
    // death.
    unit->IsHpPotionCooldowun = false;
    C_Battle_Manager::IsRewardAdShow = 1;
    AU::Unit_Hp = 0.0f;
    unit->Unit_StatBar();
    EXPECT_FALSE(unit->IsRoutineRunning("Play_HpPotion"));
}

TEST_F(AllyUnitTest, AMaximumOfZeroGivesAnEmptyBarNotADivisionByZero) {
    DB::AllyUnitVar_HpMaxRatioD = 100.0f;
    // A down value of 100 leaves a maximum of 0; dividing 0 by that would give NaN, which would
    // spread into the ratios and the overlay's alpha.
    Recompute();
    EXPECT_EQ(AU::UnitApply_HpMax, 0.0f);
    EXPECT_EQ(unit->Unit_RemainHpRatio, 0.0f);
    EXPECT_EQ(unit->Unit_RemainHpPlusRatio, 0.0f);
    EXPECT_FALSE(std::isnan(unit->ApplyHurtAlpha));
    EXPECT_EQ(unit->Img_UnitHpBar_Front->fillAmount(), 0.0f);
}

TEST_F(AllyUnitTest, StateIconsLineUpFromTheRight) {
    for (int i = 0; i < 3; ++i) unit->List_StateBar.push_back(engine::CreateObject("Icon", &canvas->transform()));
    unit->Unit_StatBar();
    // Icons are 87 apart: 307 - 2 x 87 = 133 for the third.
    EXPECT_EQ(unit->List_StateBar[0]->transform().localPosition().x, 307.0f);
    EXPECT_EQ(unit->List_StateBar[1]->transform().localPosition().x, 220.0f);
    EXPECT_EQ(unit->List_StateBar[2]->transform().localPosition().x, 133.0f);
    EXPECT_EQ(unit->List_StateBar[2]->transform().localPosition().y, 490.0f);
}

TEST_F(AllyUnitTest, TheDeathDoorBonusComesWithItsIcon) {
    DB::AllyUnitVar_DeathdoorDamageRatio = 50.0f;
    Recompute();
    // 30 of 200 HP is 15 %, low enough for the bonus: 30 x 1.5 = 45 damage. Unit_StatBar alone
    // switches it on, and off again at 100 HP, without a recompute.
    AU::Unit_Hp = 30.0f;
    unit->Unit_StatBar();
    EXPECT_TRUE(unit->Obj_StateBar_DeathdoorAttack->activeSelf());
    EXPECT_EQ(unit->UnitApply_MagicBulletDamage, 45.0f);
    AU::Unit_Hp = 100.0f;
    unit->Unit_StatBar();
    EXPECT_FALSE(unit->Obj_StateBar_DeathdoorAttack->activeSelf());
    EXPECT_TRUE(unit->List_StateBar.empty());
    EXPECT_EQ(unit->UnitApply_MagicBulletDamage, 30.0f);
}

TEST_F(AllyUnitTest, TheLowHpOverlayPulsesOnlyBelowHalf) {
    AU::Unit_Hp = 120.0f;
    unit->Unit_StatBar();
    float highest = -1.0f;
    for (int i = 0; i < 200; ++i) {
        Frames(1);
        highest = std::fmax(highest, unit->Img_HurtGround->color().a);
    }
    // At 60 % HP the alpha stays negative, so the overlay does not show.
    EXPECT_LT(highest, 0.0f);

    AU::Unit_Hp = 20.0f;
    unit->Unit_StatBar();
    Seconds(0.2f);  // the pulse reads the new strength at its next step
    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < 200; ++i) {
        Frames(1);
        low = std::fmin(low, unit->Img_HurtGround->color().a);
        high = std::fmax(high, unit->Img_HurtGround->color().a);
    }
    EXPECT_FLOAT_EQ(high, 0.4f);
    // The trough is 0.625 of the peak, 0.25, so the overlay does not vanish between pulses.
    EXPECT_FLOAT_EQ(low, 0.4f * 25.0f * 0.025f);
}
