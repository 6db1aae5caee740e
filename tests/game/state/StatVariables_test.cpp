/*
 * Checks the table that ties each stat variable's effect number to its name, its side and the
 * address of its Z_Database field, and then the arithmetic rules applied to such stats. The table
 * tests look names up and write through the addresses, so they also show which fields the player
 * and enemy resets touch. Those fields are static and are not restored here, so each reset test
 * first fills all of them with a marker value.
 */
#include "game/state/StatVariables.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The position in kStatVariables is the effect number, so inserting or moving an entry shifts the
// meaning of the numbers after it. Checking the edges of the blocks catches such a shift.
TEST(StatVariables, OrderFollowsTheEffectNumbering) {
    struct Slot {
        int index;
        const char* name;
    };
    // Block boundaries: general fields, the first and last skill, the critical chances, the enemies.
    for (Slot s : {Slot{0, "AllyUnitVar_AttackRatioU"}, Slot{11, "AllyUnitVar_CriRan"},
                   Slot{91, "AllyUnitVar_GaebolgCooldown"}, Slot{92, "AllyUnitVar_MagicBullet_P"},
                   Slot{113, "AllyUnitVar_FireBullet_P"}, Slot{189, "AllyUnitVar_DetonateDeadRan"},
                   Slot{379, "AllyUnitVar_LavaField_P"}, Slot{392, "AllyUnitVar_LavaFieldSizeExpandRatioNum"},
                   Slot{393, "AllyUnitVar_MagicBullet_CriRan"}, Slot{408, "AllyUnitVar_LavaField_CriRan"},
                   Slot{409, "EnemyUnitVar_AttackRatioU"}, Slot{427, "EnemyUnitVar_UnitSizeRatioD"}}) {
        EXPECT_EQ(kStatVariables[static_cast<std::size_t>(s.index)].name, s.name) << "slot " << s.index;
    }
    for (std::size_t i = 0; i < kStatVariables.size(); ++i) {
        // The player fields form one unbroken run from 0, and from kAllyUnitVarCount on there are
        // only enemy fields.
        EXPECT_EQ(kStatVariables[i].isEnemy, i >= static_cast<std::size_t>(kAllyUnitVarCount)) << kStatVariables[i].name;
    }
}

TEST(StatVariables, NamesLeadToTheirOwnFields) {
    std::set<const float*> addresses;
    for (const StatVariableInfo& v : kStatVariables) {
        // The result must point at the table's own entry, not at another entry or a copy.
        EXPECT_EQ(FindStatVariable(v.name), &v);
        addresses.insert(v.address);
    }
    // Two entries sharing one field would leave the set smaller than the table.
    EXPECT_EQ(addresses.size(), kStatVariables.size());
    EXPECT_EQ(FindStatVariableAddress("AllyUnitVar_FireballPSpeedRatioU"), &Z_Database::AllyUnitVar_FireballPSpeedRatioU);
    EXPECT_EQ(FindStatVariableAddress("EnemyUnitVar_DefenseBreakRatio"), &Z_Database::EnemyUnitVar_DefenseBreakRatio);
    EXPECT_EQ(FindStatVariable("AllyUnitVar_DetonateDead_P"), nullptr);  // the one skill without a level
    // Names are matched with their case: the real one ends in CriRan.
    EXPECT_EQ(FindStatVariable("AllyUnitVar_criRan"), nullptr);
    EXPECT_EQ(FindStatVariable(""), nullptr);
}

TEST(StatVariables, RebuildStartPutsEveryPlayerFieldToItsStart) {
    // 7 is none of the start values 0, 1 and 25, so a field the reset misses stands out.
    for (const StatVariableInfo& v : kStatVariables) *v.address = 7.0f;
    Z_Database::AllyUnitGlobal_StartAbilityNum = 3.0f;

    Z_Database::ResetAllyUnitVars();

    std::set<std::string> atOne;
    for (const StatVariableInfo& v : kStatVariables) {
        if (v.isEnemy) {
            EXPECT_EQ(*v.address, 7.0f) << v.name << ": the player rebuild leaves the enemy fields";
            continue;
        }
        // Fields at 1 are only collected here; their number and some of their names are checked
        // after the loop.
        if (*v.address == 1.0f) atOne.insert(std::string(v.name));
        else if (v.name == "AllyUnitVar_ManaRepayNum") EXPECT_EQ(*v.address, 25.0f);
        else EXPECT_EQ(*v.address, 0.0f) << v.name;
    }
    EXPECT_EQ(Z_Database::AllyUnitGlobal_StartAbilityNum, 0.0f);
    // The period and damage-taken factors: the general four and a pair for each of 16 skills.
    EXPECT_EQ(atOne.size(), 36u);
    for (const char* name : {"AllyUnitVar_MagicPSpeedRatioU", "AllyUnitVar_MagicPSpeedRatioD",
                             "AllyUnitVar_HitDamageRatioU", "AllyUnitVar_HitDamageRatioD",
                             "AllyUnitVar_FireballPSpeedRatioU", "AllyUnitVar_LavaFieldPSpeedRatioD",
                             "AllyUnitVar_ShieldPSpeedRatioU", "AllyUnitVar_MagicCirclePSpeedRatioD"}) {
        EXPECT_TRUE(atOne.count(name)) << name;
    }
    EXPECT_EQ(Z_Database::AllyUnitVar_MagicBulletASpeedRatioU, 0.0f);  // not a period factor
}

TEST(StatVariables, FreshBattleZeroesTheEnemyFieldsButTheDerivedBreak) {
    for (const StatVariableInfo& v : kStatVariables) *v.address = 4.0f;
    Z_Database::ResetEnemyUnitVars();
    for (const StatVariableInfo& v : kStatVariables) {
        // The player fields and the one derived enemy field keep the 4; the other enemy fields go
        // to 0.
        bool kept = !v.isEnemy || v.name == "EnemyUnitVar_DefenseBreakRatio";
        EXPECT_EQ(*v.address, kept ? 4.0f : 0.0f) << v.name;
    }
}

TEST(StatRules, PeriodFactorsMultiply) {
    float f = 1.0f;
    // Up shortens a period: 10 makes the factor 0.9, and a second 10 makes it 0.81, not 0.8. Down
    // by 100 then doubles it to 1.62.
    StatPeriodFactorUp(f, 10.0f);
    StatPeriodFactorUp(f, 10.0f);
    EXPECT_FLOAT_EQ(f, 0.81f);
    StatPeriodFactorDown(f, 100.0f);
    EXPECT_FLOAT_EQ(f, 1.62f);
    float hit = 1.0f;
    // Here up raises the factor, the reverse of the period rule: 1 x 1.5 x 0.8 = 1.2.
    StatHitDamageFactorUp(hit, 50.0f);
    StatHitDamageFactorDown(hit, 20.0f);
    EXPECT_FLOAT_EQ(hit, 1.2f);
}

TEST(StatRules, PairClampsTheDownSide) {
    struct Case {
        float base, up, down, low, expected;
    };
    // The first case is 100 x 1.5 x 0.8 = 120. A down of 100 or more stops at a factor of 0 with
    // kStatPairLow and at 0.01 with kStatPairLowMin, so 200 x 1.5 x 0.01 = 3. The up side has no
    // such floor: -100 gives 0 even with kStatPairLowMin. The last case meets the upper limit of
    // 9999999.
    for (Case c : {Case{100.0f, 50.0f, 20.0f, kStatPairLow, 120.0f}, Case{100.0f, 0.0f, 100.0f, kStatPairLow, 0.0f},
                   Case{100.0f, 0.0f, 250.0f, kStatPairLow, 0.0f}, Case{200.0f, 50.0f, 150.0f, kStatPairLowMin, 3.0f},
                   Case{10.0f, -100.0f, 0.0f, kStatPairLowMin, 0.0f}, Case{1.0f, 0.0f, -9999999999.0f, kStatPairLow, 9999999.0f}}) {
        EXPECT_FLOAT_EQ(StatPair(c.base, c.up, c.down, c.low), c.expected)
            << c.base << " " << c.up << " " << c.down << " " << c.low;
    }
    // The second argument is added before the percentages: (3 + 1) x 1.3 = 5.2. A down of 100
    // still leaves a hundredth, so 300 gives 3 while 3 gives 0.
    EXPECT_EQ(StatCountPair(3.0f, 1.0f, 30.0f, 0.0f), 5.0f);    // floor(5.2)
    EXPECT_EQ(StatCountPair(3.0f, 0.0f, 0.0f, 100.0f), 0.0f);   // floor(0.03)
    EXPECT_EQ(StatCountPair(300.0f, 0.0f, 0.0f, 100.0f), 3.0f);
}

TEST(StatRules, UnitsAndResistance) {
    EXPECT_FLOAT_EQ(StatHundredths(250.0f), 2.5f);
    EXPECT_FLOAT_EQ(StatTenThousandths(150.0f), 0.015f);
    // 1 - 0.8 x 0.3 x 1.5
    EXPECT_FLOAT_EQ(StatEnemyResistance(20.0f, 10.0f, 50.0f, 20.0f), 0.64f);
    // A last argument of 100 turns the 0.8 into 0, so nothing is taken off the 1.
    EXPECT_FLOAT_EQ(StatEnemyResistance(20.0f, 10.0f, 50.0f, 100.0f), 1.0f);
}

TEST(StatRules, ChanceRoundsHalfToEvenAgainstOneToHundred) {
    // The fixed seed makes the counts below repeatable.
    engine::Random::Seed(42);
    int always = 0, never = 0, half = 0, onePointFive = 0;
    for (int i = 0; i < 2000; ++i) {
        always += StatChance(100.0f);
        never += StatChance(0.0f) + StatChance(0.5f) + StatChance(-20.0f);  // 0.5 rounds to 0
        // About 1000 hits are expected here and about 40 for the 1.5 below; the bounds leave wide
        // room for chance around both.
        half += StatChance(50.0f);
        onePointFive += StatChance(1.5f);  // rounds to 2
    }
    EXPECT_EQ(always, 2000);
    EXPECT_EQ(never, 0);
    EXPECT_GT(half, 850);
    EXPECT_LT(half, 1150);
    EXPECT_GT(onePointFive, 15);
    EXPECT_LT(onePointFive, 80);
}

}  // namespace
