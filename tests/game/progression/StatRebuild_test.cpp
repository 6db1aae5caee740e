// The replay of the learned list and the slots into the stat variables: level steps, thresholds,
// factor compounding, reinforced values, and the stat start values.

#include "ProgressionFixture.h"

#include "game/progression/AbilityEffectTable.h"
#include "game/state/StatVariables.h"

namespace {

using DB = Z_Database;

// Spell 7 (Fireball, threshold 8): level in slot 1, damage +10 and 3 period points per level in
// slots 2 and 3, over-threshold damage +4. Spell 6 (Shield, no threshold): level and charges.
// Spell 3 (Spirit): its first copy goes on past the level. Artifact 101 gives the MagicPSpeed
// shrink factor 50 (reinforced: 20) and raises the fireball level.
AbilityTableBuilder SpellTable() {
    AbilityTableBuilder t;
    t.Set(0, "기술 개수", 20);
    t.Offered(7, 12, true).Effect(7, 1, 160, 1, 4).Effect(7, 2, 161, 10).Effect(7, 3, 173, 3);
    t.Offered(6, 5, true).Effect(6, 1, 210, 1).Effect(6, 2, 211, 1);
    t.Offered(3, 8, true).Effect(3, 1, 250, 1).Effect(3, 2, 252, 5);
    t.Effect(101, 1, 6, 50).Set(101, "특수값01", 20).Effect(101, 2, 160, 2).Set(101, "특수값02", 2).Effect(101, 3, 161, 7);
    t.Effect(41, 1, 999, 5).Effect(41, 2, 1, 5).Effect(41, 3, 16, 5).Effect(41, 4, 103, 5).Effect(41, 5, 150, 3);
    return t;
}

class StatRebuild : public ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        UseTable(SpellTable(), 120);
    }
    void Learn(std::vector<int> ids) {
        DB::List_AllyAbilityLearn = {41};
        DB::List_AllyAbilityLearn.insert(DB::List_AllyAbilityLearn.end(), ids.begin(), ids.end());
        V_Ability_Manager::RebuildStatVariables();
    }
};

TEST_F(StatRebuild, StartValuesWithNothingLearned) {
    DB::List_AllyAbilityLearn.clear();
    DB::AllyUnitVar_Fireball_P = 7.0f;
    DB::AllyUnitGlobal_StartAbilityNum = 3.0f;
    V_Ability_Manager::RebuildStatVariables();
    // The factors are exactly the variables that effects multiply.
    int factors = 0;
    for (const AbilityEffect& e : AbilityEffects()) {
        const bool factor = e.Kind == AbilityEffectKind::Shrink || e.Kind == AbilityEffectKind::Grow;
        if (e.Variable == &DB::AllyUnitVar_ManaRepayNum)
            EXPECT_EQ(*e.Variable, 25.0f) << e.Name;
        else
            EXPECT_EQ(*e.Variable, factor ? 1.0f : 0.0f) << e.Name;
        factors += factor ? 1 : 0;
    }
    EXPECT_EQ(factors, 36);
    EXPECT_EQ(DB::AllyUnitGlobal_StartAbilityNum, 0.0f);
}

TEST_F(StatRebuild, SpellRowAtSeveralLevelsAndOverItsThreshold) {
    struct Case {
        int copies;
        float level, damage, period;
    };
    // Copy 1 only learns; copies 2 to 8 apply the whole row; copies 9 and later only slot 2, at 4.
    const Case cases[] = {{1, 1, 0, 0}, {2, 2, 10, 3}, {3, 3, 20, 6}, {8, 8, 70, 21}, {9, 9, 74, 21}, {12, 12, 86, 21}};
    for (const Case& c : cases) {
        Learn(std::vector<int>(static_cast<std::size_t>(c.copies), 7));
        EXPECT_EQ(DB::AllyUnitVar_Fireball_P, c.level) << c.copies << " copies";
        EXPECT_EQ(DB::AllyUnitVar_FireballDamageRatioU, c.damage) << c.copies << " copies";
        EXPECT_EQ(DB::AllyUnitVar_FireballPSpeedNum, c.period) << c.copies << " copies";
    }
}

TEST_F(StatRebuild, SkillsWithoutThresholdOrFirstLearningRule) {
    Learn({6, 6, 6, 6, 6});
    EXPECT_EQ(DB::AllyUnitVar_Shield_P, 5.0f);
    EXPECT_EQ(DB::AllyUnitVar_ShieldMaxNum, 4.0f);
    Learn({3});
    EXPECT_EQ(DB::AllyUnitVar_Spirit_P, 1.0f);
    EXPECT_EQ(DB::AllyUnitVar_SpiritDamageRatioU, 5.0f) << "Spirit's first copy applies its whole row";
}

TEST_F(StatRebuild, ArtifactLevelEffectOnUnlearnedSkillEndsItsRow) {
    DB::List_ArtifactEquip[3] = 101;
    // Fireball not learned: the artifact's level 2 is a first learning, but it stands last in its row.
    Learn({});
    EXPECT_EQ(DB::AllyUnitVar_Fireball_P, 2.0f);
    EXPECT_EQ(DB::AllyUnitVar_FireballDamageRatioU, 0.0f) << "slot 3 is cut off by the first learning";
    EXPECT_FLOAT_EQ(DB::AllyUnitVar_MagicPSpeedRatioU, 0.5f);
    Learn({7});
    EXPECT_EQ(DB::AllyUnitVar_Fireball_P, 3.0f);
    EXPECT_EQ(DB::AllyUnitVar_FireballDamageRatioU, 7.0f);
}

TEST_F(StatRebuild, FactorEffectsCompoundAndReinforcedUsesSpecialValues) {
    struct Case {
        std::vector<int> slots;
        float factor;
    };
    const Case cases[] = {{{101}, 0.5f}, {{101, 101}, 0.25f}, {{-101}, 0.8f}, {{-101, 101}, 0.4f}, {{}, 1.0f}};
    for (const Case& c : cases) {
        DB::List_ArtifactEquip.assign(20, 0);
        for (std::size_t i = 0; i < c.slots.size(); ++i) DB::List_ArtifactEquip[i + 1] = c.slots[i];
        Learn({7, 7});
        EXPECT_FLOAT_EQ(DB::AllyUnitVar_MagicPSpeedRatioU, c.factor) << c.slots.size() << " slots";
    }
}

TEST_F(StatRebuild, FactorKindsOnTheirOwn) {
    struct Case {
        int effect;
        int value;
        float* variable;
        float expected;
    };
    const Case cases[] = {
        {6, 50, &DB::AllyUnitVar_MagicPSpeedRatioU, 0.25f},   {6, -50, &DB::AllyUnitVar_MagicPSpeedRatioU, 2.25f},
        {7, 20, &DB::AllyUnitVar_MagicPSpeedRatioD, 1.44f},   {22, 20, &DB::AllyUnitVar_HitDamageRatioU, 1.44f},
        {23, 20, &DB::AllyUnitVar_HitDamageRatioD, 0.64f},    {174, 10, &DB::AllyUnitVar_FireballPSpeedRatioU, 0.81f},
        {175, 10, &DB::AllyUnitVar_FireballPSpeedRatioD, 1.21f},
    };
    for (const Case& c : cases) {
        AbilityTableBuilder t = SpellTable();
        t.Effect(28, 1, c.effect, c.value);
        UseTable(t, 120);
        Learn({28, 28});
        EXPECT_NEAR(*c.variable, c.expected, 1e-6f) << "effect " << c.effect << " value " << c.value;
    }
}

TEST_F(StatRebuild, IdsThatNameNothingAndThePlainFireBulletLevel) {
    // Class 41 carries 999, 1, 16 and 103 (no effects) and 150 (a plain add of 3).
    Learn({});
    EXPECT_EQ(DB::AllyUnitVar_FireBullet_P, 3.0f);
    Learn({});
    EXPECT_EQ(DB::AllyUnitVar_FireBullet_P, 3.0f) << "a rebuild starts from scratch";
}

TEST_F(StatRebuild, RemovingAnArtifactLeavesNoTrace) {
    DB::List_ArtifactEquip[1] = 101;
    Learn({7});
    EXPECT_EQ(DB::AllyUnitVar_Fireball_P, 3.0f);
    DB::List_ArtifactEquip[1] = 0;
    V_Ability_Manager::RebuildStatVariables();
    EXPECT_EQ(DB::AllyUnitVar_Fireball_P, 1.0f);
    EXPECT_EQ(DB::AllyUnitVar_MagicPSpeedRatioU, 1.0f);
}

// The ten equipment slots are items 1 to 10: the tenth counts, item 0 and the items past it do not.
TEST_F(StatRebuild, OnlyTheTenSlotsCount) {
    struct Case {
        std::size_t item;
        float factor;
    };
    for (const Case c : {Case{10, 0.5f}, Case{1, 0.5f}, Case{0, 1.0f}, Case{11, 1.0f}, Case{19, 1.0f}}) {
        DB::List_ArtifactEquip.assign(20, 0);
        DB::List_ArtifactEquip[c.item] = 101;
        Learn({7});
        EXPECT_FLOAT_EQ(DB::AllyUnitVar_MagicPSpeedRatioU, c.factor) << "artifact in item " << c.item;
    }
    DB::List_ArtifactEquip.assign(20, 0);
}

TEST_F(StatRebuild, LevelsClampAtPlusMinusHundred) {
    AbilityTableBuilder t = SpellTable();
    t.Effect(29, 1, 160, -70);
    UseTable(t, 120);
    Learn({29, 29});
    EXPECT_EQ(DB::AllyUnitVar_Fireball_P, -100.0f);
}

}  // namespace
