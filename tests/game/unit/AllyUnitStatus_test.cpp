/*
 * Checks the text and colour of the battle status lines. DB inputs go through a recompute into the
 * unit, Display_BattleStatus turns the results into strings, and the tests read them back from
 * Array_BattleStatus_Value by line number. The last test covers another way to a refresh, a
 * one-time flag that Unit_StatBuff consumes.
 */
#include "AllyUnitFixture.h"

#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace {

// The colours mark whether a change helps the player, not its sign: -20% damage taken uses
// kBetter, while -20% mana gain uses kWorse.
constexpr engine::Color kBetter{0.65f, 0.98f, 0.01f, 1.0f};
constexpr engine::Color kWorse{1.0f, 0.38f, 0.38f, 1.0f};
constexpr engine::Color kNeutral{0.66f, 0.66f, 0.66f, 1.0f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

TEST_F(AllyUnitTest, TheStatusPanelWritesEachLineInItsColour) {
    BuildBattleStatusValues(&canvas->transform(), unit);
    struct Case {
        const char* name;
        std::function<void()> set;
        int line;
        std::string text;
        engine::Color color;
    };
    // Inputs differ in scale. Damage taken and cool-down are plain factors, so 0.8 reads -20% and
    // 0.855 reads -14.5%. Regeneration is in hundredths of a percent, so 50 reads 0.5% and 123456
    // becomes 1234.56, shown with three digits. Mana gain is 1.5 x 0.8 = 1.2, hence +20%.
    const Case cases[] = {
        {"HP in battle", [] {}, 1, "200 / 200", kWhite},
        {"HP after the run", [] { C_Battle_Manager::Battle_IsPlay = false; }, 1, "200", kWhite},
        {"more HP", [] { DB::AllyUnitVar_HpMaxRatioU = 10.0f; }, 1, "220 / 220", kBetter},
        {"no regeneration", [] {}, 2, "0%", kNeutral},
        {"regeneration", [] { DB::AllyUnitVar_HpRegenRateNum = 50.0f; }, 2, "0.5%", kBetter},
        // Past three digits the general form switches to an exponent with a capital E.
        {"regeneration past three digits", [] { DB::AllyUnitVar_HpRegenRateNum = 123456.0f; }, 2, "1.23E+03%", kBetter},
        {"damage taken unchanged", [] {}, 3, "+0%", kNeutral},
        {"damage taken less", [] { DB::AllyUnitVar_HitDamageRatioD = 0.8f; }, 3, "-20%", kBetter},
        {"evasion", [] { DB::AllyUnitVar_EvasionChanceRatio = 12.0f; }, 4, "12%", kBetter},
        {"move speed", [] { DB::AllyUnitVar_MoveSpeedRatioU = 20.0f; }, 5, "120", kBetter},
        {"base critical chance", [] {}, 6, "3%", kWhite},
        {"critical damage", [] { DB::AllyUnitVar_CriMultiplierRatio = 50.0f; }, 7, "250%", kBetter},
        {"no magic damage up", [] {}, 8, "+0%", kNeutral},
        {"no magic damage down", [] {}, 9, "", kWhite},
        {"magic damage down", [] { DB::AllyUnitVar_MagicDamageRatioD = 15.0f; }, 9, "-15%", kWorse},
        {"damage power", [] { DB::AllyUnitVar_MagicDamagePowerRatio = 30.0f; }, 10, "+30%", kBetter},
        {"area", [] { DB::AllyUnitVar_MagicAreaRatioD = 10.0f; }, 11, "-10%", kWorse},
        // The cool-down line is not rounded.
        {"cool-down 0.855", [] { DB::AllyUnitVar_MagicPSpeedRatioU = 0.855f; }, 13, "-14.5%", kBetter},
        // The mana line shows the gain the unit gets: up and down multiply.
        {"mana gain down only", [] { DB::AllyUnitVar_ManaObtainRatioD = 20.0f; }, 14, "-20%", kWorse},
        {"mana gain up and down", [] { DB::AllyUnitVar_ManaObtainRatioU = 50.0f; DB::AllyUnitVar_ManaObtainRatioD = 20.0f; }, 14, "+20%", kBetter},
        {"HP recovery", [] {}, 15, "30", kWhite},
        {"pick-up range", [] { DB::AllyUnitVar_ItemObtainAreaU = 25.0f; }, 16, "+25%", kBetter},
    };
    for (const Case& c : cases) {
        ResetRunStatics();
        // HP starts above the maxima in the table and is cut to the new one, so a raised maximum
        // reads 220 / 220.
        AU::Unit_Hp = 1e6f;  // the recompute fills it up to the maximum
        c.set();
        Recompute();
        unit->Display_BattleStatus();
        const engine::Text* t = unit->Array_BattleStatus_Value[static_cast<std::size_t>(c.line)];
        EXPECT_EQ(t->text(), c.text) << c.name;
        EXPECT_EQ(t->color(), c.color) << c.name;
    }
}

TEST_F(AllyUnitTest, TheStatusPanelRefreshesOnceAfterTheArtifactPanel) {
    BuildBattleStatusValues(&canvas->transform(), unit);
    AU::IsArtifactShowBattleStatus = true;
    AU::Unit_Hp = 123.0f;
    // Clearing the flag here keeps later buff passes from refreshing the panel for the same
    // request. No recompute runs, so the 123 HP is shown as it stands.
    unit->Unit_StatBuff();
    EXPECT_FALSE(AU::IsArtifactShowBattleStatus);
    EXPECT_EQ(unit->Array_BattleStatus_Value[1]->text(), "123 / 200");
}
