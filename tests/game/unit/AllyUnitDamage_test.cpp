/*
 * Checks how the player's unit takes damage: the size of a hit, evasion, the invulnerability
 * windows, and what a hit or an evade shows on screen. Most tests set statics or unit members,
 * call Unit_Damage directly and read the HP back; one lets an enemy's collider do the hitting.
 * Where a DB variable feeds a value the unit derives, the test has it recomputed before the hit.
 * Time passes only through Frames and Seconds, so the windows and waits are exact to within a few
 * frames.
 */
#include "AllyUnitFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/C_Battle_EnemyUnit.h"
#include "game/battle/C_Battle_TextEffect.h"
#include "support/SeededRoll.h"

#include <functional>

namespace {

// Seconds one window lasts: two flashes of 0.025 s, then one 0.1 s step per tenth counted down
// in float32 until the clock is no longer above 0.
float WindowSeconds(float divineTime, int* steps = nullptr) {
    int n = 0;
    // Subtracts step by step instead of dividing, because the float rounding that builds up
    // decides whether one more step is taken. A clock of 5 s takes 51 steps, which makes a window
    // of 0.05 + 5.1 = 5.15 s.
    for (float t = divineTime; t > 0.0f; t -= 0.1f) ++n;
    if (steps) *steps = n;
    return 0.05f + 0.1f * static_cast<float>(n);
}

}  // namespace

TEST_F(AllyUnitTest, DamageIntakeFloorsCapsExtraHpAndRatios) {
    // One hit on a unit with 200 HP. The type is Unit_Damage's third argument: in these tests 0 is
    // a touch, 1 a bomb and 2 a trap. A oneHitCap of 9999999 is far above every damage listed, so
    // the cap plays no part in those rows.
    struct Case {
        const char* name;
        float damage;
        int type;
        float hitRatio;      // UnitApply_HitDamageRatio
        float defenseBreak;  // EnemyUnitVar_DefenseBreakRatio
        float hpPlus;
        float oneHitCap;
        float trapRatio;
        float hpAfter;
        float hpPlusAfter;
    };
    // The break weakens only a reduction: a ratio of 0.6 takes off 0.4, the break of 0.5 halves
    // that to 0.2, and 100 damage becomes 80. A ratio of 1.5 is used as it is and gives 150. Extra
    // HP is spent before HP, so 50 damage against 30 extra leaves 20 for the HP.
    const Case cases[] = {
        {"a touch of 10", 10.0f, 0, 1.0f, 1.0f, 0.0f, 9999999.0f, 1.0f, 190.0f, 0.0f},
        {"a touch of 3 still takes the floor of 9", 3.0f, 0, 1.0f, 1.0f, 0.0f, 9999999.0f, 1.0f, 191.0f, 0.0f},
        {"extra HP takes the first 30 of 50", 50.0f, 0, 1.0f, 1.0f, 30.0f, 9999999.0f, 1.0f, 180.0f, 0.0f},
        {"extra HP swallows a hit of 20", 20.0f, 0, 1.0f, 1.0f, 30.0f, 9999999.0f, 1.0f, 200.0f, 10.0f},
        {"reduction 0.6 against a break of 0.5 lets 80 % through", 100.0f, 0, 0.6f, 0.5f, 0.0f, 9999999.0f, 1.0f, 120.0f, 0.0f},
        {"a raised damage ignores the break", 100.0f, 0, 1.5f, 0.5f, 0.0f, 9999999.0f, 1.0f, 50.0f, 0.0f},
        {"the one-hit cap", 400.0f, 1, 1.0f, 1.0f, 0.0f, 50.0f, 1.0f, 150.0f, 0.0f},
        {"a trap is scaled by the trap factor", 40.0f, 2, 1.0f, 1.0f, 0.0f, 9999999.0f, 0.5f, 180.0f, 0.0f},
        {"a trap at factor 0 is ignored", 40.0f, 2, 1.0f, 1.0f, 0.0f, 9999999.0f, 0.0f, 200.0f, 0.0f},
        {"no damage is no hit", 0.0f, 0, 1.0f, 1.0f, 0.0f, 9999999.0f, 1.0f, 200.0f, 0.0f},
        {"half to even: 12.5 takes 12", 12.5f, 0, 1.0f, 1.0f, 0.0f, 9999999.0f, 1.0f, 188.0f, 0.0f},
    };
    for (const Case& c : cases) {
        AU::Unit_Hp = 200.0f;
        AU::Unit_HpPlus = c.hpPlus;
        // Cleared for every case, as an invulnerable unit would ignore the hit.
        AU::IsDivine = false;
        unit->UnitApply_HitDamageRatio = c.hitRatio;
        DB::EnemyUnitVar_DefenseBreakRatio = c.defenseBreak;
        unit->ApplyOneHitDamageRatio = c.oneHitCap;
        AU::ApplyTrapDamageRatio = c.trapRatio;
        unit->Unit_Damage(c.damage, 0.0f, c.type);
        EXPECT_EQ(AU::Unit_Hp, c.hpAfter) << c.name;
        EXPECT_EQ(AU::Unit_HpPlus, c.hpPlusAfter) << c.name;
    }
}

TEST_F(AllyUnitTest, NoHitWhileDeadInvulnerableOrShielded) {
    AU::Unit_Hp = 200.0f;
    AU::IsDivine = true;
    unit->Unit_Damage(50.0f, 0.0f, 0);
    // Each state is undone before the next is set, so each of the three has to stop its hit alone.
    AU::IsDivine = false;
    C_Battle_AllyUnit_Shield::IsShieldActive = true;
    unit->Unit_Damage(50.0f, 0.0f, 0);
    C_Battle_AllyUnit_Shield::IsShieldActive = false;
    AU::Unit_IsLive = false;
    unit->Unit_Damage(50.0f, 0.0f, 0);
    EXPECT_EQ(AU::Unit_Hp, 200.0f);
}

TEST_F(AllyUnitTest, HitsPileUpEvasionUntilAnEvadeResetsIt) {
    DB::AllyUnitVar_DamageEvasionChanceRatio = 90.5f;  // whole points only
    Recompute();
    // The chance is still 0 when this hit arrives. The hit lands first and only then adds its 90
    // points for the next one.
    unit->Unit_Damage(10.0f, 0.0f, 0);  // a chance of 0 never evades
    EXPECT_EQ(unit->ApplyDamageEvasionChanceUp, 90);
    // Not clamped to 85 between hits.
    EXPECT_EQ(unit->UnitApply_EvasionChance, 90);
    const float hp = AU::Unit_Hp;
    // Above the roll's range (0 to 100): certain to evade.
    unit->UnitApply_EvasionChance = 101;
    unit->Unit_Damage(10.0f, 0.0f, 0);
    EXPECT_EQ(AU::Unit_Hp, hp);
    // An evade empties the pile, and the chance falls back to its base, which is 0 here.
    EXPECT_EQ(unit->ApplyDamageEvasionChanceUp, 0);
    EXPECT_EQ(unit->UnitApply_EvasionChance, 0);
}

TEST_F(AllyUnitTest, InvulnerabilityWindowsLastTheirFloat32Steps) {
    // Each case opens a window by its own call. The time is what that call adds to the clock;
    // WindowSeconds turns it into the real length with the flashes and steps.
    struct Case {
        const char* name;
        std::function<void(AU&)> grant;
        float seconds;  // the time added to the clock
    };
    const Case cases[] = {
        {"ability offer closed", [](AU& u) { u.Unit_AbilityDivine(); }, 1.0f},
        {"arise", [](AU& u) { u.Unit_AriseDivine(); }, 5.0f},
        {"invulnerability item", [](AU& u) { u.Unit_ItemDivine(); }, 5.0f},
        {"shield charge lost", [](AU& u) { u.Unit_ShieldDivine(); }, 0.1f},
        {"shield charged anew, started by name", [](AU& u) { AU::UnitApply_ShieldChargeDTime = 0.5f; u.StartRoutine("Unit_ShieldChargeDivine"); }, 0.5f},
        {"HP ball of 0.3 s", [](AU& u) { AU::ApplyHpBallDivineTime = 0.3f; u.Unit_HpBallDivine(); }, 0.3f},
    };
    for (const Case& c : cases) {
        unit->DivineTime = 0.0f;  // a window ends a hair below 0, which the next one would inherit
        int steps = 0;
        const float length = WindowSeconds(c.seconds, &steps);
        // The window must be open as soon as the call returns: the two checks below run before any
        // frame does.
        c.grant(*unit);
        EXPECT_TRUE(AU::IsDivine) << c.name;
        EXPECT_EQ(unit->Motion_Unit->shader()->kind(), engine::ShaderKind::FlatColor) << c.name;
        // Frames resume a wait in the first frame at or past its end: allow two frames of slack.
        Seconds(length - 2.0f / 60.0f);
        EXPECT_TRUE(AU::IsDivine) << c.name << " ended early (" << steps << " steps)";
        // The two waits bracket the end. For 5 s the length of 5.15 s is 309 frames, so the unit
        // is checked at frame 307, still invulnerable, and at frame 311, no longer so.
        Seconds(4.0f / 60.0f);
        EXPECT_FALSE(AU::IsDivine) << c.name << " ran long (" << steps << " steps)";
        EXPECT_EQ(unit->Motion_Unit->shader()->kind(), engine::ShaderKind::Sprite) << c.name;
        EXPECT_FALSE(unit->Obj_CooltimeBar_Divine->activeSelf()) << c.name;
    }
    // Fifty steps of 0.1 leave 5 s a hair above 0 in float32: the window takes a 51st step.
    int steps = 0;
    WindowSeconds(5.0f, &steps);
    EXPECT_EQ(steps, 51);
}

TEST_F(AllyUnitTest, AnAdditionRestartsTheWindowAtTheCap) {
    unit->Unit_AriseDivine();
    Seconds(0.5f);
    DB::AllyUnitVar_DivineTimeRatio = 60.0f;  // 5 s more x 1.6 = 8 s
    unit->Unit_AriseDivine();
    // About 4.5 s are left of the first window, and 8 more would make over 12. The clock is held
    // to 11.
    EXPECT_EQ(unit->DivineTime, 11.0f);
    Seconds(0.1f);
    // The bar fills as the window runs. One step of 0.1 s out of 11 is about 0.009, so a value
    // this low shows that it began anew with the second call.
    EXPECT_LT(unit->Img_CooltimeBarF_Divine->fillAmount(), 0.02f);
    // This is 10.6 s after the restart, still inside the window; the further second below goes
    // past its end.
    Seconds(10.5f);
    EXPECT_TRUE(AU::IsDivine);
    Seconds(1.0f);
    EXPECT_FALSE(AU::IsDivine);
}

TEST_F(AllyUnitTest, DamageInvulnerabilitySwallowsOneHitPer45Seconds) {
    DB::AllyUnitVar_DamageDivineTimeNum = 100.0f;  // 1 s
    Recompute();
    unit->Unit_Damage(50.0f, 0.0f, 0);
    EXPECT_EQ(AU::Unit_Hp, 200.0f);
    EXPECT_TRUE(AU::IsDivine);
    // Outlasts the 1 s window but not the 45 s wait, so the next hit goes through.
    Seconds(2.0f);
    unit->Unit_Damage(50.0f, 0.0f, 0);
    EXPECT_EQ(AU::Unit_Hp, 150.0f);
    // The first hit is now 46 s back, so the next one is swallowed again and the HP stays at 150.
    Seconds(44.0f);
    unit->Unit_Damage(50.0f, 0.0f, 0);
    EXPECT_EQ(AU::Unit_Hp, 150.0f);
}

TEST_F(AllyUnitTest, ABombHurtsThenGrantsItsWindowOncePerEightSeconds) {
    DB::AllyUnitVar_BombDivineTime = 50.0f;  // 0.5 s
    Recompute();
    unit->Unit_Damage(30.0f, 0.0f, 1);
    // Unlike the damage invulnerability above, a bomb takes its HP first and opens the window
    // afterwards.
    EXPECT_EQ(AU::Unit_Hp, 170.0f);
    EXPECT_TRUE(AU::IsDivine);
    Seconds(1.0f);
    EXPECT_FALSE(AU::IsDivine);
    unit->Unit_Damage(30.0f, 0.0f, 1);
    EXPECT_EQ(AU::Unit_Hp, 140.0f);
    EXPECT_FALSE(AU::IsDivine);
    // With the second waited before, 8.5 s have passed since the first window was granted, so the
    // third bomb opens one again. The second bomb did not restart the wait.
    Seconds(7.5f);
    unit->Unit_Damage(30.0f, 0.0f, 1);
    EXPECT_TRUE(AU::IsDivine);
}

TEST_F(AllyUnitTest, AHitFlashesAndTheOverlayFadesOut) {
    unit->Unit_Damage(10.0f, 0.0f, 0);
    EXPECT_EQ(unit->Motion_Unit->shader()->kind(), engine::ShaderKind::FlatColor);
    Seconds(0.1f);
    EXPECT_EQ(unit->Motion_Unit->shader()->kind(), engine::ShaderKind::Sprite);
    EXPECT_GT(unit->Img_HitEffectGround->color().a, 0.0f);
    Seconds(0.3f);
    // The fade ends at an alpha of -0.3, not at 0, so a check for a faded overlay has to accept
    // values below zero.
    EXPECT_EQ(unit->Img_HitEffectGround->color().a, -0.3f);
}

TEST_F(AllyUnitTest, ATouchingEnemyAttacksAtItsOwnPace) {
    // The controller only lends the enemy its unit reference; its object stays off, so no set-up runs.
    engine::GameObject* host = engine::CreateObject("Controller");
    // Must come before AddComponent: on an active object the component's set-up would run.
    host->SetActive(false);
    auto* bm = host->AddComponent<C_Battle_Manager>();
    bm->Script_AllyUnit = unit;
    engine::GameObject* body = engine::CreateObject("10005", &field->transform());
    body->transform().setLocalPosition({0.1f, 0.0f, 10.0f});
    body->AddComponent<engine::Rigidbody>()->isKinematic = true;
    body->AddComponent<engine::BoxCollider>(engine::Vec3{0.4f, 0.4f, 1.0f});
    auto* enemy = body->AddComponent<C_Battle_EnemyUnit>();
    enemy->Script_BattleManager = bm;
    enemy->UnitApply_Attack = 25.0f;

    Frames(2);
    EXPECT_EQ(AU::Unit_Hp, 175.0f);
    // The contact lasts, but the enemy's 0.15 s attack delay spaces the hits.
    Seconds(0.1f);
    EXPECT_EQ(AU::Unit_Hp, 175.0f);
    // Only one more hit fits into the 0.3 s since the first: 150, not 125.
    Seconds(0.2f);
    EXPECT_EQ(AU::Unit_Hp, 150.0f);
    body->SetActive(false);
}

TEST_F(AllyUnitTest, AnEvadeShowsAnIdleFloatingText) {
    engine::Text* text = engine::CreateText("Obj_TextEffect", &canvas->transform(), {200.0f, 40.0f}, {}, "", 30);
    engine::GameObject* o = text->gameObject();
    auto* fx = o->AddComponent<C_Battle_TextEffect>();
    fx->Obj_TextEffect = o;
    fx->Text_TextEffect = text;
    o->SetActive(false);
    // The unit takes an idle text from this static pool to show the evade. The object goes in
    // switched off, and the fixture clears the pool before the next test.
    C_Battle_Manager::List_TextEffect_Empty.push_back(o);

    unit->UnitApply_EvasionChance = 101;
    unit->Unit_Damage(10.0f, 0.0f, 0);
    EXPECT_EQ(AU::Unit_Hp, 200.0f);
    EXPECT_TRUE(C_Battle_Manager::List_TextEffect_Empty.empty());
    EXPECT_TRUE(o->activeSelf());
    // The text was created at size 30, so the evade sets its own size.
    EXPECT_EQ(text->fontSize(), 21);
    EXPECT_EQ(o->transform().localPosition(), (engine::Vec3{0.0f, 55.0f, 0.0f}));
    // It rises, fades and returns to its pool.
    Seconds(1.5f);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(C_Battle_Manager::List_TextEffect_Empty.size(), 1u);
}

// The evasion roll is U{0..100}: a roll below the chance evades, a roll equal to it does not.
TEST_F(AllyUnitTest, EvasionRollAtItsBorder) {
    for (auto [chance, evades] : {std::pair{40, false}, {41, true}}) {
        AU::Unit_Hp = 200.0f;
        AU::IsDivine = false;
        unit->UnitApply_EvasionChance = chance;
        // Has to come right before the hit, as any other draw in between would use up the seeded
        // roll.
        SeedNextRoll(0, 100, 40);
        unit->Unit_Damage(10.0f, 0.0f, 0);
        EXPECT_EQ(AU::Unit_Hp, evades ? 200.0f : 190.0f) << "chance " << chance << " against a roll of 40";
    }
}

// The one-hit cap is a share of the maximum HP, and follows it when an HP gain raises it.
TEST_F(AllyUnitTest, TheOneHitCapFollowsARisingMaximum) {
    // 10 % of the maximum of 200 gives a cap of 20, so the hit of 100 below takes only 20.
    DB::AllyUnitVar_OneHitDamageRatio = 10.0f;
    Recompute();
    ASSERT_EQ(AU::UnitApply_HpMax, 200.0f);
    EXPECT_EQ(unit->ApplyOneHitDamageRatio, 20.0f);
    AU::Unit_Hp = 200.0f;
    unit->Unit_Damage(100.0f, 0.0f, 0);
    EXPECT_EQ(AU::Unit_Hp, 180.0f);
    AU::IsDivine = false;

    DB::AllyUnitVar_HpMaxRatioU = 100.0f;
    // No Recompute() here: Unit_HpMaxUp itself has to refresh the cap along with the maximum,
    // which the 100 % gain doubles to 400.
    unit->Unit_HpMaxUp(0, 0.0f);
    ASSERT_EQ(AU::UnitApply_HpMax, 400.0f);
    EXPECT_EQ(unit->ApplyOneHitDamageRatio, 40.0f);
    unit->Unit_Damage(100.0f, 0.0f, 0);
    // The current HP stayed at 180 when the maximum rose, and the new cap of 40 brings it to 140.
    EXPECT_EQ(AU::Unit_Hp, 140.0f);
}
