// The artifact draw: grade pools by request kind, the reinforcement roll, the cooldown encoding,
// the exclusion of what is equipped, the weights, the booking, and the fallbacks of an empty pool.

#include "ArtifactFixture.h"

#include "engine/core/Time.h"

#include <cmath>
#include <cstdlib>

namespace {

class ArtifactDraw : public ArtifactFixture {};

// For the three boxes both edges of each band are listed. Box 5 gives C for 45 values of a, B for
// 63 (46 to 108) and A for 2; these widths are the shares the seeded test below expects. Types 0
// and 8 give 0, no grade.
TEST(ArtifactRolls, GradePoolByRequestKindAndRoll) {
    struct Case {
        int type, a, grade;
    };
    // The box types and the start artifacts (10 like box 5, 11 like box 6); a runs 1 to 110.
    const Case cases[] = {
        {5, 1, 1},   {5, 45, 1},  {5, 46, 2},   {5, 108, 2}, {5, 109, 3}, {5, 110, 3}, {6, 1, 2},  {6, 100, 2},
        {6, 101, 3}, {6, 110, 3}, {7, 1, 3},    {7, 110, 3}, {10, 45, 1}, {10, 46, 2}, {10, 109, 3}, {11, 100, 2},
        {11, 101, 3}, {0, 50, 0}, {8, 50, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(V_Artifact_Manager::GradeForRequest(c.type, c.a), c.grade) << "type " << c.type << " a " << c.a;
}

// The results fit 1 + 0.0085 x seconds, the time part held at 30, plus the bonus. At 3529 s the
// time part is 29.9965, so 30.9965 still refuses z 31. At 100000 s the chance is 31 and z 31
// passes, so equality counts.
TEST(ArtifactRolls, ReinforcementChanceGrowsWithSurvivalTimeAndCapsAtThirty) {
    struct Case {
        float seconds;
        int bonus, lastReinforcingZ;
    };
    // 1 % at the start; 9.5 at 1000 s reinforces z 1 to 9; the time part stops at 30.
    const Case cases[] = {{0.0f, 0, 1}, {1000.0f, 0, 9}, {3529.0f, 0, 30}, {100000.0f, 0, 31}, {0.0f, 5, 6}, {1000.0f, 10, 19}};
    for (const Case& c : cases) {
        EXPECT_TRUE(V_Artifact_Manager::ReinforceRoll(c.seconds, c.bonus, c.lastReinforcingZ)) << c.seconds << " s";
        EXPECT_FALSE(V_Artifact_Manager::ReinforceRoll(c.seconds, c.bonus, c.lastReinforcingZ + 1)) << c.seconds << " s";
    }
}

TEST_F(ArtifactDraw, GradeOddsOfEachBoxOverManySeededDraws) {
    struct Case {
        int type;
        double c, b, a;  // expected shares
    };
    const Case cases[] = {{5, 45.0 / 110, 63.0 / 110, 2.0 / 110}, {6, 0.0, 100.0 / 110, 10.0 / 110}, {7, 0.0, 0.0, 1.0}};
    // 11000 is 100 times the 110 values of a, so box 5 should give about 4500, 6300 and 200 draws
    // of grades C, B and A.
    constexpr int kDraws = 11000;
    for (const Case& c : cases) {
        int counts[4] = {};
        for (int k = 0; k < kDraws; ++k) {
            // Fresh obtain counts each time, so no pool runs dry and falls back a grade.
            DB::List_ArtifactObtainLimit.assign(501, 0);
            const int id = std::abs(DrawAndLeave(c.type));
            ++counts[AbilityRow(id).Int("요구레벨")];
        }
        // Four standard deviations of a binomial share: a seeded run that misses it has a bias.
        for (int g = 1; g <= 3; ++g) {
            const double p = g == 1 ? c.c : g == 2 ? c.b : c.a;
            // For grade A of box 5 the tolerance is about 0.0051, or 56 draws either side of 200.
            // Where p is 0 or 1 the deviation vanishes and 1e-12 allows for rounding alone, so a
            // single draw of a wrong grade fails.
            const double tolerance = 4.0 * std::sqrt(p * (1.0 - p) / kDraws) + 1e-12;
            EXPECT_NEAR(static_cast<double>(counts[g]) / kDraws, p, tolerance) << "type " << c.type << " grade " << g;
        }
        EXPECT_EQ(counts[0], 0);
    }
}

// With B and A empty, each grade roll ends in the five C artifacts. At most three of them are
// cooling when a draw starts, so two or more stay drawable and the fallback that draws a cooling
// artifact is not reached.
TEST_F(ArtifactDraw, ADrawnArtifactSitsOutThreeDrawsOfItsFormAndComesBackAtTheFourth) {
    DB::List_ArtifactPossibleGrade_B.clear();
    DB::List_ArtifactPossibleGrade_A.clear();
    const int x = DrawAndLeave(5);
    // An empty or reinforced draw stops here, since its id would give a negative list index below.
    ASSERT_GE(x, 101);
    const int index = x - 100;
    // An entry is the draws to sit out x 10000 plus the obtain count: three draws and one
    // obtained.
    EXPECT_EQ(Entry(index), 30001);
    // Each draw takes 10000 off. The third brings the entry down to 1 yet still leaves x out, so
    // the draw that ends a cooldown does not offer the artifact.
    for (int expected : {20001, 10001, 1}) {
        const int other = DrawAndLeave(5);
        EXPECT_NE(other, x) << "drawn while cooling down";
        EXPECT_EQ(Entry(index), expected);
        EXPECT_EQ(Count(VR::List_ArtifactPossible, x), 0);
    }
    // The fourth draw counts it again, with the weight of an artifact drawn once.
    DrawAndLeave(5);
    EXPECT_EQ(Count(VR::List_ArtifactPossible, x), 2);
    // Reinforced draws do not tick the plain form.
    DB::List_ArtifactObtainLimit[static_cast<std::size_t>(index)] = 30001;
    AU::ApplyArtifactReinforceRanNum = 100;
    DrawAndLeave(5);
    EXPECT_EQ(Entry(index), 30001);
}

// A weight is the number of copies in the candidate list: 5 if not yet obtained, 2 after one, 1
// after two or three. The list can still be read after the choice has closed.
TEST_F(ArtifactDraw, WeightsFollowTheObtainCountOfTheDrawsForm) {
    DB::List_ArtifactPossibleGrade_B.clear();
    DB::List_ArtifactPossibleGrade_A.clear();
    DB::List_ArtifactObtainLimit[1] = 1;      // 101 drawn once
    DB::List_ArtifactObtainLimit[2] = 2;      // 102 twice
    DB::List_ArtifactObtainLimit[3] = 3;      // 103 three times
    DB::List_ArtifactObtainLimit[204] = 2;    // 104 reinforced twice: the plain form is fresh
    DrawAndLeave(5);
    const auto& c = VR::List_ArtifactPossible;
    EXPECT_EQ(Count(c, 101), 2);
    EXPECT_EQ(Count(c, 102), 1);
    EXPECT_EQ(Count(c, 103), 1);
    EXPECT_EQ(Count(c, 104), 5);
    EXPECT_EQ(Count(c, 105), 5);
}

TEST_F(ArtifactDraw, BookingCodexAndCountsOfBothForms) {
    DB::List_ArtifactPossibleGrade_B.clear();
    DB::List_ArtifactPossibleGrade_A.clear();
    DB::List_ArtifactPossibleGrade_C = {103};
    DB::List_ArtifactObtainLimit[3] = 3;
    const int plain = DrawAndLeave(5);
    EXPECT_EQ(plain, 103);
    EXPECT_EQ(Entry(3), 30003) << "the count saturates at 3";
    AU::ApplyArtifactReinforceRanNum = 100;
    // The reinforced form books its own entry, 103 + 100 = 203, which starts at one obtained
    // although the plain form stands at three.
    const int reinforced = DrawAndLeave(5);
    EXPECT_EQ(reinforced, -103);
    EXPECT_EQ(Entry(203), 30001);
    EXPECT_EQ(DB::List_Book_Artifact, (std::vector<int>{103})) << "the codex holds the positive id once";
    EXPECT_EQ(DB::ArtifactType, 0);
}

TEST_F(ArtifactDraw, WhatIsEquippedIsLeftOutByForm) {
    DB::List_ArtifactPossibleGrade_B.clear();
    DB::List_ArtifactPossibleGrade_A.clear();
    DB::List_ArtifactPossibleGrade_C = {101, 102};
    struct Case {
        const char* name;
        int equipped;
        bool reinforced;
        std::vector<int> candidates;  // the distinct candidates left
    };
    // A plain draw leaves an id out if either form is equipped, a reinforced draw only if the
    // reinforced form is. Candidates are positive ids in both kinds of draw.
    const Case cases[] = {
        {"plain draw, plain equipped", 101, false, {102}},
        {"plain draw, reinforced equipped", -101, false, {102}},
        {"reinforced draw, reinforced equipped", -101, true, {102}},
        {"reinforced draw, plain equipped: its upgrade stays", 101, true, {101, 102}},
    };
    for (const Case& c : cases) {
        DB::List_ArtifactEquip.assign(20, 0);
        DB::List_ArtifactEquip[6] = c.equipped;
        // Without this reset the cooldown from the case before would also shrink the candidates.
        DB::List_ArtifactObtainLimit.assign(501, 0);
        AU::ApplyArtifactReinforceRanNum = c.reinforced ? 100 : -1;
        DrawAndLeave(5);
        // Made distinct on a copy, as a fresh artifact stands in the list five times.
        std::vector<int> distinct = VR::List_ArtifactPossible;
        std::sort(distinct.begin(), distinct.end());
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        EXPECT_EQ(distinct, c.candidates) << c.name;
    }
}

TEST_F(ArtifactDraw, AReinforcedDrawOfAnEquippedPlainFormOffersTheUpgrade) {
    DB::List_ArtifactPossibleGrade_B.clear();
    DB::List_ArtifactPossibleGrade_A.clear();
    DB::List_ArtifactPossibleGrade_C = {101};
    DB::List_ArtifactEquip[4] = 101;
    AU::ApplyArtifactReinforceRanNum = 100;
    Draw(5);
    ASSERT_TRUE(ChoiceOpen());
    EXPECT_EQ(artifacts->ArtifactID_Obtain, -101);
    // The slot with the plain form is the target, so the select button works at once; the ordinary
    // draw in the next test starts with it disabled.
    EXPECT_TRUE(SelectInteractable());
    EXPECT_EQ(artifacts->Text_ArtifactObtain_Select->text(), "<color=#FFFAAA>" + Info(14) + "</color>");
    EXPECT_EQ(SlotColor(4), Rgb(VR::kColorUpgrade));
    EXPECT_EQ(SlotColor(3), Rgb(VR::kColorPlain));
}

TEST_F(ArtifactDraw, ThePausedChoiceShowsTheDrawnArtifactAndTheTenSlots) {
    DB::List_ArtifactEquip[2] = 116;
    DB::List_ArtifactEquip[5] = -131;
    // Box 7 gives grade A for each roll, and with 131 equipped only 132 is left, so the texts
    // below are known in advance.
    Draw(7);
    ASSERT_TRUE(ChoiceOpen());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(DB::Scene_PresentAdd, "Artifact");
    EXPECT_FALSE(SelectInteractable());
    EXPECT_EQ(artifacts->Text_ArtifactObtain_Select->text(), Info(11));
    const int id = artifacts->ArtifactID_Obtain;
    EXPECT_EQ(id, 132) << "131 is equipped reinforced; a plain draw leaves it out in either form";
    EXPECT_EQ(artifacts->Text_ArtifactObtain_Name->text(), "<color=#E3E3E3>Artifact132</color>");
    EXPECT_EQ(artifacts->Text_ArtifactObtain_Grade->text(), "<color=#E3851B>Grade3</color>");
    EXPECT_EQ(artifacts->Text_ArtifactObtain_Effect->text(),
              "<color=#9CFF8A>Line1 of 132</color>\n<color=#B4B4B4>Line2 of 132</color>\n<color=#FFFFFF></color>\n"
              "<color=#FFFFFF></color>\n<color=#FFFFFF></color>");
    for (int k = 1; k <= 10; ++k) {
        engine::GameObject* card = artifacts->Obj_Artifact_Equip[static_cast<std::size_t>(k)];
        EXPECT_TRUE(card->activeSelf());
        EXPECT_EQ(card->name(), std::to_string(DB::List_ArtifactEquip[static_cast<std::size_t>(k)]));
        EXPECT_EQ(SlotColor(k), Rgb(k == 5 ? VR::kColorReinforced : VR::kColorPlain)) << k;
    }
}

TEST_F(ArtifactDraw, AnEmptyPoolFallsBackAndANothingToDrawEndsThePause) {
    struct Case {
        const char* name;
        std::vector<int> c, b, a;
        std::vector<int> equipped;
        std::vector<int> coolingIds;  // plain entries set to 3 cooldown draws
        int type;
        bool opens;
        int grade;  // of the drawn artifact
    };
    // {0, 101} equips 101 in slot 1, as the panel's slots count from 1. Type 10 rolls its grade,
    // so -1 leaves the grade unchecked.
    const Case cases[] = {
        {"grade A empty falls to B", {101}, {116}, {}, {}, {}, 7, true, 2},
        {"B and A empty fall to C", {101}, {}, {}, {}, {}, 6, true, 1},
        {"all cooling: drawn anyway", {}, {}, {131}, {}, {131}, 7, true, 3},
        {"all equipped: nothing", {101}, {}, {}, {0, 101}, {}, 5, false, 0},
        {"no pools at all", {}, {}, {}, {}, {}, 11, false, 0},
        {"start artifact 10 from the pools", {101}, {116}, {131}, {}, {}, 10, true, -1},
    };
    for (const Case& c : cases) {
        DB::List_ArtifactPossibleGrade_C = c.c;
        DB::List_ArtifactPossibleGrade_B = c.b;
        DB::List_ArtifactPossibleGrade_A = c.a;
        DB::List_ArtifactEquip.assign(20, 0);
        for (std::size_t k = 0; k < c.equipped.size(); ++k) DB::List_ArtifactEquip[k] = c.equipped[k];
        DB::List_ArtifactObtainLimit.assign(501, 0);
        for (int id : c.coolingIds) DB::List_ArtifactObtainLimit[static_cast<std::size_t>(id - 100)] = 30001;
        // Back to normal speed, so that the check after an empty draw does not depend on the case
        // before.
        engine::Time::setTimeScale(1.0f);
        Draw(c.type);
        EXPECT_EQ(ChoiceOpen(), c.opens) << c.name;
        if (c.opens) {
            if (c.grade > 0) {
                EXPECT_EQ(AbilityRow(artifacts->ArtifactID_Obtain).Int("요구레벨"), c.grade) << c.name;
            }
            artifacts->Button_Artifact_Discard();
        } else {
            EXPECT_EQ(artifacts->ArtifactID_Obtain, 0) << c.name;
            EXPECT_EQ(DB::Scene_PresentAdd, "") << c.name;
            EXPECT_EQ(engine::Time::timeScale(), 1.0f) << c.name << ": play goes on";
        }
        EXPECT_EQ(DB::ArtifactType, 0) << c.name;
    }
}

// A draw that finds nothing may not lift a pause it does not own. The offer was open first, so its
// scene mark and the time scale of 0 must outlast the draw, while in the test above play goes on.
TEST_F(ArtifactDraw, NothingToDrawUnderAnOpenOfferKeepsTheOfferPaused) {
    DB::List_ArtifactPossibleGrade_C.clear();
    DB::List_ArtifactPossibleGrade_B.clear();
    DB::List_ArtifactPossibleGrade_A.clear();
    OpenOffer();
    ASSERT_TRUE(manager->Obj_CanvasAbility->activeSelf());
    Draw(5);
    EXPECT_FALSE(ChoiceOpen());
    EXPECT_EQ(DB::Scene_PresentAdd, "Ability");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

// Box 7 draws 131 or 132, whose plain entries are 31 and 32, beyond the seven the list starts
// with. The padded size also covers the reinforced forms at id + 100.
TEST_F(ArtifactDraw, AShortObtainLimitListIsPaddedBeforeTheDrawIndexesIt) {
    DB::List_ArtifactObtainLimit.assign(7, 0);
    Draw(7);
    EXPECT_TRUE(ChoiceOpen());
    EXPECT_EQ(DB::List_ArtifactObtainLimit.size(), 501u);
    EXPECT_EQ(Entry(artifacts->ArtifactID_Obtain - 100), 30001);
}

}  // namespace
