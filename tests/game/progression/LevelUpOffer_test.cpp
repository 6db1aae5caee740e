// Mana, levels and the level-up offer in a small battle-like scene: fills, heals, the pause,
// cards, skips and their refunds, the draw pool, chained picks and the faults mended here.

#include "ProgressionFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/AbilityTable.h"
#include "game/progression/X_Select_AbilityCh.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// 120 x 1.12 + 50 x 1, in single precision.
constexpr float kLevelTwoCost = 120.0f * 1.12f + 50.0f;


using DB = Z_Database;

// N = 28 run abilities: spell 1 (10 levels), Fireball 7 (12, traits at 3 and 6), Shield 6 (5),
// counted 21 and 22 (5 each), 28 (1 level, +25 % maximum HP).
AbilityTableBuilder OfferTable() {
    AbilityTableBuilder t;
    t.Set(0, "기술 개수", 28).Set(8, "기술 개수", 10);
    t.Offered(1, 10, true).Effect(1, 1, 120, 1).Effect(1, 2, 121, 10);
    t.Offered(7, 12, true).Effect(7, 1, 160, 1, 4).Effect(7, 2, 161, 10);
    // Reaching these levels opens a choice of traits in place of a plain level; the trait tests
    // below start one short, at 2 and 5.
    t.Set(7, "특성A레벨", 3).Set(7, "특성B레벨", 6);
    t.Offered(6, 5, true).Effect(6, 1, 210, 1);
    t.Offered(21, 5, false).Effect(21, 1, 12, 5);
    t.Offered(22, 5, false).Effect(22, 1, 14, 5);
    t.Offered(28, 1, false).Effect(28, 1, 20, 25);
    t.Effect(42, 1, 47, 20);  // a class that speeds play up by 20 %
    t.Offered(14, 5, true).Set(14, "요구레벨", 5).Effect(14, 1, 440, 1);
    // Fireball's traits: rows 363 to 368 (list position 2), A first, then B.
    for (int id = 361; id <= 370; ++id) t.Set(id, "파생기술ID", id >= 363 && id <= 368 ? 7 : 0);
    // The kind number is id - 362: 363 to 365 are 1 to 3 for the first trait level, 366 to 368 are
    // 4 to 6 for the second. Each trait carries effect 160 with value 1, as a Fireball level does,
    // so taking one also raises the spell.
    for (int id = 363; id <= 368; ++id) {
        t.Set(id, "이름", "Trait" + std::to_string(id)).Set(id, "특성ID", id - 362).Effect(id, 1, 160, 1);
        t.Set(id, "효과 설명줄01", "line1").Set(id, "설명줄01 색깔", "<color=#FFFFFF>");
    }
    // The card turns the @ and the blanks around it into a line break, as CardTextsByLevel checks.
    t.Set(7, "효과 설명줄04", "more @ power").Set(7, "설명줄04 색깔", "<color=#AAAAAA>");
    t.Set(7, "효과 설명줄05", "beyond").Set(7, "설명줄05 색깔", "<color=#BBBBBB>");
    t.Set(7, "효과 설명줄01", "first").Set(7, "설명줄01 색깔", "<color=#111111>");
    return t;
}

class LevelUpOffer : public ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        UseTable(OfferTable(), 400);
        BuildScene();
        // The stats are rebuilt from the learned list, so the list has to be filled first. Tests
        // that change the list later set the stat variables they need by hand.
        DB::List_AllyAbilityLearn = {41, 1};
        V_Ability_Manager::RebuildStatVariables();
    }
    // Returns a copy, so the ids of one offer can still be compared after the offer has closed and
    // emptied the list.
    std::vector<int> ShownIds() const { return DB::List_AbilitySelect; }
    bool OfferOpen() const { return manager->Obj_CanvasAbility->activeSelf(); }
};

TEST_F(LevelUpOffer, CostOfLevelsOneToTen) {
    // Level 2 costs 120 x 1.12 + 50 = 184.4, level 3 costs 120 x 1.2544 + 100 = 250.53. The values
    // are rounded to two decimals, hence the tolerance.
    const float expected[] = {120.0f, 184.4f, 250.53f, 318.59f, 388.82f, 461.48f, 536.86f, 615.28f, 697.12f, 782.77f};
    for (int level = 1; level <= 10; ++level)
        EXPECT_NEAR(V_Ability_Manager::ManaCostOfLevel(level), expected[level - 1], 0.006f) << "level " << level;
    EXPECT_EQ(V_Ability_Manager::ManaCostOfLevel(1), 120.0f);
}

// The power of 1.12 is raised in full precision and narrowed once; then x 120 and + 50 (L - 1)
// in single precision. Bit for bit over the first hundred levels.
TEST_F(LevelUpOffer, CostCurveIsExactInSinglePrecision) {
    for (int level = 1; level <= 100; ++level) {
        // Raising the power in single precision may differ in the last bit, and the comparison
        // below allows no difference.
        const float power = static_cast<float>(powl(1.12L, static_cast<long double>(level - 1)));
        float expected = 120.0f * power;
        if (level >= 2) expected += static_cast<float>(50 * (level - 1));
        EXPECT_EQ(V_Ability_Manager::ManaCostOfLevel(level), expected) << "level " << level;
    }
}

TEST_F(LevelUpOffer, FilledLevelPaysHealsAndOpensPausedOffer) {
    DB::AllyUnitVar_LevelHpNum = 5.0f;
    manager->ManaGain(100.0f);
    EXPECT_FALSE(OfferOpen());
    EXPECT_FLOAT_EQ(manager->Img_ManaBar_Front->fillAmount(), 100.0f / 120.0f);
    // 100 + 50 is 30 over the cost of 120: the level is paid at once and the rest stays in stock.
    // Cost and level number change when a card is taken, so both still belong to level 1 here.
    manager->ManaGain(50.0f);
    EXPECT_TRUE(OfferOpen());
    EXPECT_EQ(DB::AbilityActiveNum, 1);
    EXPECT_FALSE(DB::IsAbilityLevelUp);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(DB::Scene_PresentAdd, "Ability");
    EXPECT_FLOAT_EQ(DB::AllyUnitGlobal_ManaStock, 30.0f);
    EXPECT_EQ(DB::AllyUnitGlobal_ManaCost, 120.0f) << "the level has not risen yet";
    EXPECT_EQ(DB::AllyUnitGlobal_Level, 1);
    EXPECT_EQ(C_Battle_AllyUnit::Unit_Hp, 550.0f);
    EXPECT_EQ(ShownIds().size(), 3u);
    const std::vector<int> shown = ShownIds();
    EXPECT_EQ(std::set<int>(shown.begin(), shown.end()).size(), 3u);
}

TEST_F(LevelUpOffer, HealsRoundHalfToEven) {
    struct Case {
        float hpMax, levelHp, hp;
    };
    // 50 x 5 x 0.01 is 2.5 in float and 70 x 5 x 0.01 is 3.5: halves go to the even neighbour.
    const Case cases[] = {{50.0f, 5.0f, 12.0f}, {70.0f, 5.0f, 14.0f}, {70.0f, 0.0f, 10.0f}, {11.0f, 50.0f, 11.0f}};
    // The last case reaches the cap: 50 % of 11 is 5.5, rounded to 6, and 10 + 6 = 16 is cut to
    // the maximum of 11.
    for (const Case& c : cases) {
        C_Battle_AllyUnit::UnitApply_HpMax = c.hpMax;
        C_Battle_AllyUnit::Unit_Hp = 10.0f;
        DB::AllyUnitVar_LevelHpNum = c.levelHp;
        // Clearing the mark and hiding the canvas drops the offer of the case before without a
        // card or a refund; otherwise the next gain would just wait in the stock.
        DB::AbilityActiveNum = 0;
        DB::AllyUnitGlobal_ManaStock = 0.0f;
        manager->Obj_CanvasAbility->SetActive(false);
        manager->ManaGain(DB::AllyUnitGlobal_ManaCost);
        EXPECT_EQ(C_Battle_AllyUnit::Unit_Hp, c.hp) << c.hpMax << " x " << c.levelHp;
    }
    struct CardCase {
        float hpMax, recovery;
    };
    // The card heal: 25 % of 10 is 2.5 -> 2, of 14 is 3.5 -> 4.
    for (const CardCase& c : {CardCase{10.0f, 2.0f}, CardCase{14.0f, 4.0f}, CardCase{1000.0f, 250.0f}}) {
        C_Battle_AllyUnit::UnitApply_HpMax = c.hpMax;
        DB::AbilityActiveNum = 0;
        // Refilled for each case, because taking a card removes its copy from the pool. With 28
        // alone, card 0 is sure to be the one that heals.
        DB::List_AllyAbilityPossible = {28};
        OpenOffer();
        ASSERT_EQ(ShownIds(), std::vector<int>{28});
        Card(0)->Button_SelectAbility();
        EXPECT_EQ(C_Battle_AllyUnit::Unit_HpRecovery, c.recovery) << c.hpMax;
    }
}

TEST_F(LevelUpOffer, GainsThatDoNotFillALevel) {
    // A dead unit and level 100 gain nothing; a gain over the cost fills one level only.
    C_Battle_AllyUnit::Unit_IsLive = false;
    manager->ManaGain(500.0f);
    EXPECT_EQ(DB::AllyUnitGlobal_ManaStock, 0.0f);
    C_Battle_AllyUnit::Unit_IsLive = true;
    DB::AllyUnitGlobal_Level = 100;
    manager->ManaGain(500.0f);
    EXPECT_EQ(DB::AllyUnitGlobal_ManaStock, 0.0f);
    DB::AllyUnitGlobal_Level = 1;
    // The 380 left would pay for level 2 as well, yet it waits while the offer is open. The bar
    // stops at 1 although 380 / 120 is above 3.
    manager->ManaGain(500.0f);
    EXPECT_FLOAT_EQ(DB::AllyUnitGlobal_ManaStock, 380.0f);
    EXPECT_EQ(manager->Img_ManaBar_Front->fillAmount(), 1.0f);
}

TEST_F(LevelUpOffer, ManaWaitsWhileAnOfferOrTheArtifactChoiceIsOpen) {
    // The artifact choice holds back the offer but not the gain, so 200 is stored unpaid. After
    // the panel closes, a gain of 0 is enough to check the stock again and leaves 200 - 120 = 80.
    artifactPanel->SetActive(true);
    manager->ManaGain(200.0f);
    EXPECT_FALSE(OfferOpen());
    EXPECT_EQ(DB::AllyUnitGlobal_ManaStock, 200.0f);
    artifactPanel->SetActive(false);
    manager->ManaGain(0.0f);
    ASSERT_TRUE(OfferOpen());
    EXPECT_EQ(DB::AllyUnitGlobal_ManaStock, 80.0f);
    // With the offer open a second full stock stays in the stock.
    manager->ManaGain(150.0f);
    EXPECT_EQ(DB::AllyUnitGlobal_ManaStock, 230.0f);
    // The tap block lasts 22 frames; 24 leaves a small margin before the tap.
    Frames(24);
    Card(0)->Button_SelectAbility();
    EXPECT_FALSE(OfferOpen());
    EXPECT_EQ(DB::AllyUnitGlobal_ManaCost, kLevelTwoCost);
    // Taking the card does not look at the stock, so a further gain is needed. 230 covers the new
    // cost of 184.4 and leaves 45.6.
    manager->ManaGain(0.0f);
    EXPECT_TRUE(OfferOpen()) << "the first gain after the close fills the waiting level";
    EXPECT_EQ(DB::AllyUnitGlobal_ManaStock, 230.0f - kLevelTwoCost);
}

TEST_F(LevelUpOffer, TapsWaitForTheTapBlock) {
    // Opened directly and not through OpenOffer, so that the first tap falls inside the block.
    DB::IsAbilityLevelUp = true;
    manager->Create_Ability();
    EXPECT_TRUE(manager->Obj_LimitGround->activeSelf());
    Card(0)->Button_SelectAbility();
    EXPECT_TRUE(OfferOpen()) << "tap during the block is ignored";
    // Eleven waits of 0.0225 s take two 1/60 s frames each, frame-quantised as every wait is.
    Frames(21);
    // At 21 of 22 frames taps are still off. The block runs down although the time scale is 0; on
    // game time it would never end.
    EXPECT_FALSE(V_Ability_Manager::Ability_SelectON);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Frames(1);
    EXPECT_TRUE(V_Ability_Manager::Ability_SelectON);
    EXPECT_FALSE(manager->Obj_LimitGround->activeSelf());
}

TEST_F(LevelUpOffer, TakingACardLearnsRaisesTheLevelAndResumes) {
    // 42 in place of 41 sets the play speed to 1.2, so the check at the end shows that resuming
    // restores the speed from the stats and not a plain 1.
    DB::List_AllyAbilityLearn = {42, 1};
    OpenOffer();
    const int id = ShownIds()[1];
    const std::size_t pool = DB::List_AllyAbilityPossible.size();
    Card(1)->Button_SelectAbility();
    // Two taps in the same frame must count once, or one level-up would teach two abilities.
    Card(0)->Button_SelectAbility();
    EXPECT_EQ(DB::List_AllyAbilityLearn.back(), id);
    // The shown id may be 1, which was learned before the offer; two entries are then right.
    EXPECT_EQ(std::count(DB::List_AllyAbilityLearn.begin(), DB::List_AllyAbilityLearn.end(), id),
              id == 1 ? 2 : 1) << "the second tap is ignored";
    EXPECT_EQ(DB::List_AllyAbilityPossible.size(), pool - 1);
    EXPECT_EQ(DB::AllyUnitGlobal_Level, 2);
    EXPECT_TRUE(C_Battle_AllyUnit::IsLevelUpON);
    EXPECT_FALSE(OfferOpen());
    EXPECT_FALSE(Card(0)->gameObject()->activeSelf());
    EXPECT_TRUE(DB::List_AbilitySelect.empty());
    EXPECT_EQ(DB::AbilityActiveNum, 0);
    EXPECT_EQ(DB::Scene_PresentAdd, "");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.2f);
    EXPECT_EQ(DB::AllyUnitGlobal_ManaCost, kLevelTwoCost);
    EXPECT_FLOAT_EQ(DB::AllyUnitGlobal_ManaObtainLimit, DB::AllyUnitGlobal_ManaCost * 0.004f);
}

TEST_F(LevelUpOffer, SkipRefundsShrinkAndTheFourthOfferCannotBeSkipped) {
    struct Step {
        float refund;
        const char* percent;
    };
    // The refunds are shares of the cost of 120: 30, 15 and 6. The label shows whole percents, so
    // 12.5 reads 12.
    const Step steps[] = {{0.25f, " 25% "}, {0.125f, " 12% "}, {0.05f, " 5% "}};
    for (const Step& s : steps) {
        OpenOffer();
        EXPECT_NE(manager->Text_AbilityExit->text().find(s.percent), std::string::npos) << manager->Text_AbilityExit->text();
        // Emptied so that the stock after the skip is the refund alone.
        DB::AllyUnitGlobal_ManaStock = 0.0f;
        manager->Button_AbilityExit();
        EXPECT_NEAR(DB::AllyUnitGlobal_ManaStock, 120.0f * s.refund, 1e-4f);
        EXPECT_FALSE(OfferOpen());
        EXPECT_EQ(DB::AllyUnitGlobal_Level, 1);
    }
    OpenOffer();
    EXPECT_FALSE(manager->Obj_ButtonAbilityExit->GetComponent<engine::Button>()->interactable());
    EXPECT_NE(manager->Text_AbilityExit->text().find("<color=#C84B1E>"), std::string::npos);
    // Called past the disabled button, so the handler itself has to refuse the fourth skip. Taking
    // a card is the way out; it sets the skip count back to 0, and the next offer refunds 25 %
    // again.
    manager->Button_AbilityExit();
    EXPECT_TRUE(OfferOpen());
    Card(0)->Button_SelectAbility();
    EXPECT_EQ(V_Ability_Manager::AbilityRetrunNum, 0);
    OpenOffer();
    EXPECT_TRUE(manager->Obj_ButtonAbilityExit->GetComponent<engine::Button>()->interactable());
    EXPECT_NE(manager->Text_AbilityExit->text().find(" 25% "), std::string::npos);
}

TEST_F(LevelUpOffer, SkipThatCompletesALevelOpensTheOwedOfferAtOnce) {
    OpenOffer();
    // The refund of 30 makes 130, which pays the cost of 120 and leaves 10. The owed offer is
    // counted in ApplyStartAbilityNum, the counter the start picks use, and opens under the same
    // pause. The level stays 1 because no card has been taken.
    DB::AllyUnitGlobal_ManaStock = 100.0f;
    manager->Button_AbilityExit();
    EXPECT_NEAR(DB::AllyUnitGlobal_ManaStock, 10.0f, 1e-4f);
    EXPECT_TRUE(OfferOpen()) << "the owed offer opens before play resumes";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(DB::AllyUnitGlobal_Level, 1);
    EXPECT_EQ(DB::ApplyStartAbilityNum, 1.0f);
    Frames(24);
    Card(0)->Button_SelectAbility();
    EXPECT_FALSE(OfferOpen());
    EXPECT_EQ(DB::ApplyStartAbilityNum, 0.0f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(LevelUpOffer, StartPicksChainThenPlayResumes) {
    // The number of cards to take in a row. Each card takes one off and raises the level, so two
    // picks lead from level 1 to 3, and play resumes after the second.
    DB::ApplyStartAbilityNum = 2.0f;
    OpenOffer();
    Card(0)->Button_SelectAbility();
    EXPECT_TRUE(OfferOpen());
    EXPECT_EQ(DB::AbilityActiveNum, 1);
    EXPECT_EQ(DB::ApplyStartAbilityNum, 1.0f);
    Frames(24);
    Card(0)->Button_SelectAbility();
    EXPECT_FALSE(OfferOpen());
    EXPECT_EQ(DB::ApplyStartAbilityNum, 0.0f);
    EXPECT_EQ(DB::AllyUnitGlobal_Level, 3);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(LevelUpOffer, StartArtifactLevelThatOpensNothingResumesPlay) {
    // The card uses up both values, 3 without a draw and 1 with a draw that shows nothing. Either
    // way the pause must be lifted, or play would hang with no panel to close.
    for (float level : {3.0f, 1.0f}) {
        DB::ApplyStartArtifactLevel = level;
        OpenOffer();
        Card(0)->Button_SelectAbility();
        EXPECT_EQ(DB::ApplyStartArtifactLevel, 0.0f);
        EXPECT_EQ(DB::AbilityActiveNum, 0);
        // No choice opened (level 3, or a draw that showed nothing): play goes on.
        EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "start artifact level " << level;
    }
    // Level 1 requested a draw, which took the request although this scene has no choice to show.
    EXPECT_EQ(DB::ArtifactType, 0);
}

TEST_F(LevelUpOffer, CardTakenOverTheArtifactChoiceClearsTheOpenMark) {
    OpenOffer();
    // Two panels share one pause: taking the card must clear the offer's own mark while the time
    // scale stays 0 for the panel still open.
    artifactPanel->SetActive(true);
    Card(0)->Button_SelectAbility();
    EXPECT_FALSE(OfferOpen());
    EXPECT_EQ(DB::AbilityActiveNum, 0);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the artifact choice keeps play paused";
    // Set by hand, because the panel was opened without a draw. The apply call then closes the
    // artifact choice, and with no offer beneath it play resumes.
    DB::Scene_PresentAdd = "Artifact";
    manager->AbilityStatApply(2);
    EXPECT_FALSE(artifactPanel->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // A mark left above 0 would hold this full stock back for an offer that is no longer shown.
    manager->ManaGain(DB::AllyUnitGlobal_ManaCost);
    EXPECT_TRUE(OfferOpen()) << "the next level-up is not lost";
}

TEST_F(LevelUpOffer, ArtifactClosedOverAnOpenOfferKeepsTheOffer) {
    OpenOffer();
    artifactPanel->SetActive(true);
    // The same close, but with the offer still open beneath: the scene mark goes back to the offer
    // and the pause stays.
    DB::Scene_PresentAdd = "Artifact";
    manager->AbilityStatApply(2);
    EXPECT_TRUE(OfferOpen());
    EXPECT_EQ(DB::Scene_PresentAdd, "Ability");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(LevelUpOffer, PoolAfterExclusionsAndExtraWeights) {
    DB::ApplyAbilityNum = 0;
    DB::List_AllyAbilityLearn = {41, 1, 1, 7, 6};
    DB::AllyUnitVar_Fireball_P = 7.0f;
    DB::AllyUnitVar_Shield_P = 5.0f;
    DB::AllyUnitVar_MagicBullet_P = 2.0f;
    // 7 stands here twice, yet the offer's pool counts it once. A learned spell that qualifies
    // gets three more copies, 1 + 3 = 4, while the counted ability 21 keeps its single one.
    DB::List_AllyAbilityPossible = {1, 7, 7, 6, 21, 22, 28};
    OpenOffer();
    auto copies = [&](int id) {
        return std::count(manager->List_ApplyAbilityPossible.begin(), manager->List_ApplyAbilityPossible.end(), id);
    };
    EXPECT_EQ(copies(7), 4) << "a learned spell below its threshold";
    EXPECT_EQ(copies(6), 4) << "a learned spell without a threshold";
    EXPECT_EQ(copies(1), 4) << "spell 1 counts from its second copy";
    EXPECT_EQ(copies(21), 1);
    manager->Button_AbilityExit();

    // 8 is Fireball's threshold: at 7 it had the extra copies, at 8 it keeps one. Spell 1 also
    // drops to one copy, as it is now learned only once.
    DB::AllyUnitVar_Fireball_P = 8.0f;
    DB::List_AllyAbilityLearn = {41, 1, 7};
    OpenOffer();
    EXPECT_EQ(copies(7), 1);
    EXPECT_EQ(copies(1), 1);
}

TEST_F(LevelUpOffer, SkippedIdsStayOutOfTheNextLargeDraw) {
    // Five candidates are one over the limit of four, so the three skipped ids are left out and
    // two cards remain.
    DB::List_AllyAbilityPossible = {21, 22, 28, 6, 7};
    DB::List_AllyAbilityLearn = {41, 1};
    OpenOffer();
    const std::vector<int> skipped = ShownIds();
    ASSERT_EQ(skipped.size(), 3u);
    manager->Button_AbilityExit();
    OpenOffer();
    ASSERT_EQ(ShownIds().size(), 2u);
    for (int id : ShownIds()) EXPECT_EQ(std::count(skipped.begin(), skipped.end(), id), 0) << id;
    // Four or fewer candidates: no exclusions.
    manager->Button_AbilityExit();
    DB::List_AllyAbilityPossible = {21, 22, 28};
    OpenOffer();
    EXPECT_EQ(ShownIds().size(), 3u);
}

TEST_F(LevelUpOffer, ArmageddonJoinsOnceAtItsLevel) {
    DB::List_AllyAbilityLearn = {41, 1, 14};
    DB::AllyUnitGlobal_Level = 4;
    OpenOffer();
    manager->Button_AbilityExit();
    EXPECT_EQ(std::count(DB::List_AllyAbilityPossible.begin(), DB::List_AllyAbilityPossible.end(), 14), 0);
    // At level 5 ability 14 joins with four copies. Two offers follow, and a second joining would
    // make the count 8 and not 4.
    DB::AllyUnitGlobal_Level = 5;
    OpenOffer();
    manager->Button_AbilityExit();
    OpenOffer();
    EXPECT_EQ(std::count(DB::List_AllyAbilityPossible.begin(), DB::List_AllyAbilityPossible.end(), 14), 4);
    EXPECT_EQ(V_Ability_Manager::Armageddon_LevelON, 1);
}

TEST_F(LevelUpOffer, AnOfferWithoutCardsCanAlwaysBeClosed) {
    DB::List_AllyAbilityPossible.clear();
    // Three skips normally disable the skip button. With no card to take it has to stay usable, or
    // the offer would have no way to close and the pause would not end.
    V_Ability_Manager::AbilityRetrunNum = 3;
    OpenOffer();
    EXPECT_TRUE(DB::List_AbilitySelect.empty());
    EXPECT_TRUE(manager->Obj_ButtonAbilityExit->GetComponent<engine::Button>()->interactable());
    manager->Button_AbilityExit();
    EXPECT_FALSE(OfferOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(LevelUpOffer, CardTextsByLevel) {
    struct Case {
        std::vector<int> learned;
        float level;
        std::string effect, levelText;
        bool tinted;
    };
    const Case cases[] = {
        {{41, 1}, 0.0f, "<color=#111111>first</color>\n</color>\n</color>", "Lv 1", false},
        {{41, 1, 7}, 1.0f, "<color=#AAAAAA>more\npower</color>", "Lv 2", false},
        {{41, 1, 7}, 8.0f, "<color=#BBBBBB>beyond</color>", "Lv 9", true},
        {{41, 1, 7}, 2.0f, "<color=#00FFC8></color>", "Lv 3", false},
        {{41, 1, 7}, 12.0f, "<color=#BBBBBB>beyond</color>", "<color=#00FF00>MAX Lv 13</color>", true},
    };
    for (const Case& c : cases) {
        DB::List_AllyAbilityLearn = c.learned;
        DB::AllyUnitVar_Fireball_P = c.level;
        DB::List_AllyAbilityPossible = {7};
        // Without this, refunds of 30 would add up to 120 by the fourth skip and open an owed
        // offer. The skip count is reset below because a fourth skip in a row is refused.
        DB::AllyUnitGlobal_ManaStock = 0.0f;
        OpenOffer();
        X_Select_Ability* card = Card(0);
        EXPECT_EQ(card->Text_AbilityEffect->text(), c.effect) << "level " << c.level;
        EXPECT_EQ(card->Text_AbilityLevel->text(), c.levelText) << "level " << c.level;
        EXPECT_EQ(card->IsMagicLvPlus, c.tinted) << "level " << c.level;
        manager->Button_AbilityExit();
        V_Ability_Manager::AbilityRetrunNum = 0;
    }
    // The level of a counted ability is its number of entries in the learned list, two here, so
    // the card shows Lv 3. Fireball's level came from its stat variable.
    DB::List_AllyAbilityLearn = {41, 1, 21, 21};
    DB::List_AllyAbilityPossible = {21};
    OpenOffer();
    EXPECT_EQ(Card(0)->Text_AbilityLevel->text(), "Lv 3");
}

TEST_F(LevelUpOffer, TraitLevelCardOpensTheTraitOffer) {
    DB::List_AllyAbilityLearn = {41, 1, 7, 7};
    DB::AllyUnitVar_Fireball_P = 2.0f;
    DB::List_AllyAbilityPossible = {7, 7};
    OpenOffer();
    // Fireball would go from 2 to 3, its first trait level. The tap raises the unit's level and
    // uses up one pool copy at once, but learning waits for the trait choice.
    Card(0)->Button_SelectAbility();
    EXPECT_TRUE(manager->Obj_CanvasAbilityCh->activeSelf());
    EXPECT_TRUE(OfferOpen()) << "the cards stay beneath";
    EXPECT_EQ(DB::AllyUnitGlobal_Level, 2);
    EXPECT_EQ(DB::List_AllyAbilityPossible, std::vector<int>{7});
    EXPECT_EQ(DB::List_AllyAbilityLearn.size(), 4u) << "nothing learned yet";
    EXPECT_EQ(manager->AbilityChID_01, 363);
    EXPECT_EQ(manager->AbilityChID_03, 365);

    // The trait panel takes the taps over the cards and the skip button.
    for (engine::GameObject* beneath : {Card(0)->gameObject(), manager->Obj_ButtonAbilityExit}) {
        const engine::Vec3 at = beneath->transform().position();
        engine::GameObject* hit = engine::EventSystem::Raycast({at.x, at.y});
        ASSERT_NE(hit, nullptr);
        EXPECT_TRUE(hit->transform().IsChildOf(&manager->Obj_CanvasAbilityCh->transform()) || hit == manager->Obj_CanvasAbilityCh)
            << hit->name();
    }

    manager->Button_AbilityCh_Decision();
    EXPECT_TRUE(manager->Obj_CanvasAbilityCh->activeSelf()) << "no option selected yet";
    // Selecting the chosen option again clears it, and with it the name and the decision button.
    // Selecting another one replaces it, as 2 and then 3 show below.
    manager->Button_AbilityCh(2);
    manager->Button_AbilityCh(2);
    EXPECT_EQ(V_Ability_Manager::AbilityChSelectID, 0);
    EXPECT_EQ(manager->Text_AbilityCh_Name->text(), "");
    EXPECT_FALSE(manager->Obj_ButtonAbilityCh_Decision->GetComponent<engine::Button>()->interactable());
    manager->Button_AbilityCh(2);
    manager->Button_AbilityCh(3);
    EXPECT_EQ(manager->Text_AbilityCh_Name->text(), "Trait365");
    auto color = [&](int option) {
        return manager->Array_ButtonAbilityCh[static_cast<std::size_t>(option)]->GetComponent<engine::Image>()->color();
    };
    EXPECT_EQ(color(3), (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(color(2), *TraitKindColor(2));
    EXPECT_EQ(color(1), *TraitKindColor(1));
    EXPECT_TRUE(manager->Obj_ButtonAbilityCh_Decision->GetComponent<engine::Button>()->interactable());
    manager->Button_AbilityCh_Decision();
    // The second call must do nothing, or the trait would be learned twice.
    manager->Button_AbilityCh_Decision();
    EXPECT_EQ(std::count(DB::List_AllyAbilityLearn.begin(), DB::List_AllyAbilityLearn.end(), 365), 1);
    // The trait is learned in place of a third 7, so the spell keeps its two entries.
    EXPECT_EQ(std::count(DB::List_AllyAbilityLearn.begin(), DB::List_AllyAbilityLearn.end(), 7), 2);
    EXPECT_FALSE(manager->Obj_CanvasAbilityCh->activeSelf());
    EXPECT_FALSE(OfferOpen());
    EXPECT_EQ(DB::AllyUnitVar_Fireball_P, 3.0f) << "the trait carries the level step";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(LevelUpOffer, TraitLevelBOffersTheNextThreeRows) {
    DB::List_AllyAbilityLearn = {41, 1, 7, 7, 7, 363, 7, 7};
    // One short of the second trait level, 6. The options then start three rows after the first
    // set, at 363 + 3 = 366.
    DB::AllyUnitVar_Fireball_P = 5.0f;
    DB::List_AllyAbilityPossible = {7};
    OpenOffer();
    Card(0)->Button_SelectAbility();
    EXPECT_EQ(manager->AbilityChID_01, 366);
    EXPECT_EQ(manager->AbilityChID_03, 368);
}

}  // namespace

namespace {

// Press feedback runs on real time, so it finishes while the battle stands paused.
TEST_F(LevelUpOffer, PressFeedbackRunsOnRealTimeWhilePaused) {
    OpenOffer();
    DB::AllyUnitGlobal_ManaStock = 100.0f;
    manager->Button_AbilityExit();  // completes a level: the owed offer keeps play paused
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    engine::Transform& exit = manager->Obj_ButtonAbilityExit->transform();
    EXPECT_EQ(exit.localScale(), (engine::Vec3{0.95f, 0.95f, 1.0f}));
    // Still pressed after 11 frames and released after 13, while the time scale is 0; on game time
    // the button would stay small.
    Frames(11);
    EXPECT_EQ(exit.localScale().x, 0.95f);
    Frames(2);
    EXPECT_EQ(exit.localScale(), (engine::Vec3{1.0f, 1.0f, 1.0f}));

    DB::List_AllyAbilityLearn = {41, 1, 7, 7};
    DB::AllyUnitVar_Fireball_P = 2.0f;
    // Lets the tap block of the owed offer end. The 10 mana left and the second refund of 15 make
    // 25, so the skip below completes no level and the offer closes.
    Frames(24);
    manager->Button_AbilityExit();
    DB::List_AllyAbilityPossible = {7};
    OpenOffer();
    Card(0)->Button_SelectAbility();
    ASSERT_TRUE(manager->Obj_CanvasAbilityCh->activeSelf());
    engine::GameObject* option = manager->Array_ButtonAbilityCh[2];
    option->GetComponent<X_Select_AbilityCh>()->Button_Select();
    EXPECT_EQ(V_Ability_Manager::AbilityChSelectID, 2) << "the option's name is its number";
    EXPECT_EQ(option->transform().localScale().x, 0.8f);
    // The trait panel keeps play paused here too, so the return to the resting size must also run
    // on real time.
    Frames(10);
    EXPECT_EQ(option->transform().localScale().x, 0.82f) << "options rest at 0.82";
}

}  // namespace
