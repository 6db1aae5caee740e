/*
 * Drives the main menu scene through its public handlers, simulated taps and the back key, then
 * compares widgets, static game state and save files with expected values. A test first puts
 * progress into the static `DB` fields or the snapshot files, and only then calls `EnterMenu`,
 * because the menu builds its panels from that state on entry. `Frames` moves coroutines and fades
 * forward, so timing checks count frames at 60 a second. To prove that a value was saved, a test
 * overwrites it in memory and reads the file back. A direct handler call goes past the button's
 * own lock, so it tests the guard inside the handler, while `Tap` tests the button as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/MainMenuGrid.h"
#include "game/ui/MenuUi.h"
#include "engine/io/FileIo.h"
#include "game/menu/MenuFixture.h"
#include "game/state/RunSnapshot.h"
#include "support/ResumableSnapshot.h"

namespace {

using DB = Z_Database;

// Far finer than one step of an 8-bit channel (1/255 is about 0.0039), so neighbouring colour
// values still count as different.
constexpr float kEps = 1e-4f;

// Compares the three colour channels and leaves alpha out; a test that cares about transparency,
// such as the one for the area arrows, reads `a` itself.
void ExpectColor(engine::Color c, float r, float g, float b) {
    EXPECT_NEAR(c.r, r, kEps);
    EXPECT_NEAR(c.g, g, kEps);
    EXPECT_NEAR(c.b, b, kEps);
}

using MenuBuildTest = MenuFixture;

// Language 2 is English and 1 is Korean. The font sizes here (45 and 75) only mean something
// beside the Korean test below, which expects 48 and 60 for the same two texts.
TEST_F(MenuBuildTest, EnglishEntryFillsLabelsAppliesTheWiderLayoutAndSavesAtOnce) {
    A_MainMenuInformation* m = EnterMenu(2);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(DB::Scene_Present, "MainMenu");
    EXPECT_EQ(m->Array_TextLanguage_MainMenu[1]->text(), "Battle");
    // " @ " in a label cell is a line break.
    EXPECT_EQ(m->Array_TextLanguage_AutoSave[2]->text(), "An unfinished battle was found.\nContinue the fight?");
    // The main screen's buttons keep their grid cells in English too; the rest of the wider layout applies.
    EXPECT_EQ(m->Obj_ButtonFieldClass_IN->transform().localPosition().x, main_menu_grid::Centre(main_menu_grid::kBattle).x);
    EXPECT_EQ(m->Obj_ButtonFieldOption_IN->transform().localPosition().x, main_menu_grid::Centre(main_menu_grid::kOption).x);
    EXPECT_EQ(m->Text_ResearchName->fontSize(), 45);
    EXPECT_EQ(m->Array_TextLanguage_MainMenu[1]->fontSize(), 75);
    EXPECT_EQ(m->Array_TextLanguage_Exit[1]->fontSize(), 28);
    EXPECT_EQ(m->Text_Point->text(), "P 0");
    ExpectColor(m->Img_TitleBack->color(), 80.0f / 255.0f, 1.0f, 200.0f / 255.0f);
    // The option refreshes save even when nothing changed.
    EXPECT_TRUE(engine::IsRegularFile(SaveFiles::PathOf("/List_GlobalValue.json")));
    // The music volume while sound is on; the option test gets the same 0.125 back after switching
    // sound off and on.
    EXPECT_FLOAT_EQ(m->Audio_BGM->volume(), 0.125f);
}

// The battle button has the same x as in English, so a change to the wider layout that moves the
// grid cells fails in one of the two tests.
TEST_F(MenuBuildTest, KoreanKeepsTheSceneLayout) {
    A_MainMenuInformation* m = EnterMenu(1);
    EXPECT_EQ(m->Array_TextLanguage_MainMenu[1]->text(), "전투");
    EXPECT_EQ(m->Obj_ButtonFieldClass_IN->transform().localPosition().x, main_menu_grid::Centre(main_menu_grid::kBattle).x);
    EXPECT_EQ(m->Text_ResearchName->fontSize(), 48);
    EXPECT_EQ(m->Array_TextLanguage_MainMenu[1]->fontSize(), 60);
}

// Needs no menu, since the replacement works on its argument alone. The mark is the three
// characters space, at, space: "a @b" has no space after the sign and stays whole, as does an
// address-like "mail@home".
TEST(MenuLabelTest, OnlyASpacedAtSignBreaksTheLine) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"one @ two", "one\ntwo"}, {"a @ b @ c", "a\nb\nc"}, {"mail@home", "mail@home"}, {"a @b", "a @b"}, {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(menu_ui::ReplaceLineBreaks(c.in), c.out) << c.in;
}

// A wait of 0.02 s does not fit in one frame of 0.0167 s and so takes two. Twenty-one steps
// therefore last about 42 frames, which is why the cover is looked for at 40 and again at 44.
TEST_F(MenuBuildTest, FadeCoverLeavesAfterTwentyOneStepsAndTheTitleNeverRepeatsAPicture) {
    A_MainMenuInformation* m = EnterMenu();
    Frames(40);
    EXPECT_TRUE(Shown(m->Obj_Fade));
    Frames(4);
    EXPECT_FALSE(Shown(m->Obj_Fade));

    // A set of pointers, so two slots sharing one picture would shrink it below three. Slot 0 is
    // left out on purpose: the title must not show it.
    const std::set<const engine::Sprite*> allowed{DB::SpriteList_TitleImgFront[1], DB::SpriteList_TitleImgFront[2],
                                                  DB::SpriteList_TitleImgFront[3]};
    ASSERT_EQ(allowed.size(), 3u) << "the three title pictures are loaded and differ";
    const engine::Sprite* last = m->Img_TitleFront->sprite();
    EXPECT_TRUE(allowed.count(last));
    std::vector<int> changes;
    // The count of 23 depends on where the loop starts. Twenty-three changes span 22 gaps of nine,
    // or 198 frames, so the first must fall on frame 0 or 1. Altering the 44 frames run before the
    // loop can turn the count into 22.
    for (int frame = 0; frame < 200; ++frame) {
        Frames(1);
        const engine::Sprite* s = m->Img_TitleFront->sprite();
        if (s == last) continue;
        changes.push_back(frame);
        EXPECT_TRUE(allowed.count(s));
        last = s;
    }
    // 0.15 s a picture is nine frames at 60 a second, and every pick is one of the two others.
    ASSERT_EQ(changes.size(), 23u) << "a change every nine frames over 200 frames";
    for (std::size_t k = 1; k < changes.size(); ++k) EXPECT_EQ(changes[k] - changes[k - 1], 9) << "change " << k;
}

using ClassSelectTest = MenuFixture;

// Mastery begins at exactly 100. Slot 0 of the practice array belongs to class 41, and from 100 on
// the panel takes its effect lines from row 71 while the name stays that of the base class.
TEST_F(ClassSelectTest, PracticeNinetyNineIsPlainAndOneHundredIsMastered) {
    DB::Array_AbilityClassPractice[0] = 99;
    A_MainMenuInformation* m = EnterMenu();
    m->Select_Class(41);
    EXPECT_EQ(m->Text_ClassName->text(), "Apprentice");
    EXPECT_EQ(m->Text_ClassPractice->text(), "Practice : 99%");
    ExpectColor(m->Text_ClassPractice->color(), 1.0f, 135.0f / 255.0f, 0.0f);
    EXPECT_EQ(m->Text_ClassEffect->text(), "\n<color=#FFFFFF>No strengths and no weaknesses.</color>");

    // A second call with the same id clears the selection. Without it the card would carry the
    // selected colour when its mastered tint is read, and the later `Select_Class(41)` would
    // deselect instead of select.
    m->Select_Class(41);
    DB::Array_AbilityClassPractice[0] = 100;
    // The practice value was changed behind the menu's back, so the cards are created again to
    // pick up the mastered tint.
    m->Create_Class();
    ExpectColor(A_MainMenuInformation::List_ObjClassSheet[0]->GetComponent<engine::Image>()->color(), 230.0f / 255.0f,
                190.0f / 255.0f, 190.0f / 255.0f);
    m->Select_Class(41);
    EXPECT_EQ(m->Text_ClassName->text(), "Apprentice");
    EXPECT_EQ(m->Text_ClassPractice->text(), "Mastered");
    ExpectColor(m->Text_ClassPractice->color(), 1.0f, 175.0f / 255.0f, 175.0f / 255.0f);
    // The effect lines of the mastered row (71).
    EXPECT_NE(m->Text_ClassEffect->text().find("Spell damage +10%"), std::string::npos);
}

TEST_F(ClassSelectTest, TappingTogglesAndMovesTheSelection) {
    A_MainMenuInformation* m = EnterMenu();
    // This button leads from the class panel to the area panel, and it is open only while a class
    // is selected.
    auto* areaButton = m->Obj_ButtonFieldArea_IN->GetComponent<engine::Button>();
    EXPECT_EQ(m->SelectClassID, 0);
    EXPECT_FALSE(areaButton->interactable());
    EXPECT_EQ(m->Text_ClassName->text(), "<color=#FFFFFF>Choose a school</color>");

    // Class 42 is not owned here, yet the direct call selects it: ownership is enforced by the
    // card's button, not by `Select_Class`.
    m->Select_Class(42);
    EXPECT_EQ(m->SelectClassID, 42);
    EXPECT_TRUE(areaButton->interactable());
    ExpectColor(m->Text_BattleStart->color(), 1.0f, 0.5f, 0.25f);
    // The second and third lines share one line.
    EXPECT_EQ(m->Text_ClassEffect->text(),
              "\n<color=#FFD966>Starts with Fireball</color>\n<color=#9CFF8A>Fireball damage +15%</color>");
    m->Select_Class(45);
    // Cards are stored in class order from 41, so class 42 is at index 1 and class 45 at index 4.
    // Moving the selection must also put the old card back to scale 0.52 and plain white.
    engine::GameObject* card42 = A_MainMenuInformation::List_ObjClassSheet[1];
    engine::GameObject* card45 = A_MainMenuInformation::List_ObjClassSheet[4];
    EXPECT_FLOAT_EQ(card42->transform().localScale().x, 0.52f);
    ExpectColor(card42->GetComponent<engine::Image>()->color(), 1.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(card45->transform().localScale().x, 0.55f);
    ExpectColor(card45->GetComponent<engine::Image>()->color(), 1.0f, 1.0f, 0.65f);

    m->Select_Class(45);
    EXPECT_EQ(m->SelectClassID, 0);
    EXPECT_FALSE(areaButton->interactable());
    ExpectColor(m->Text_BattleStart->color(), 0.4f, 0.4f, 0.4f);
    EXPECT_EQ(m->Text_ClassPractice->text(), "");

    // Nothing but a class id can be selected.
    m->Select_Class(7);
    // The id 7 is refused without touching the state, so the selection cleared just before stays
    // at 0.
    EXPECT_EQ(m->SelectClassID, 0);
}

TEST_F(ClassSelectTest, OnlyOwnedCardsTakeATap) {
    A_MainMenuInformation* m = EnterMenu();
    // The fade cover is gone by frame 44, so the taps that follow reach the buttons beneath it.
    Frames(45);
    Tap(170.0f, 1025.0f);  // the battle button opens the class panel
    ASSERT_TRUE(Shown(m->Obj_FieldClass));
    Tap(295.0f, 395.0f);  // card 42, not owned
    EXPECT_EQ(m->SelectClassID, 0);
    Tap(165.0f, 395.0f);  // card 41
    EXPECT_EQ(m->SelectClassID, 41);
    // Leaving the panel drops the selection too, so a class chosen earlier cannot start a battle
    // unseen.
    m->Button_Class_OUT();
    EXPECT_FALSE(Shown(m->Obj_FieldClass));
    EXPECT_EQ(m->SelectClassID, 0);
}

// A mastered form has the id of its base class plus 30, so 75 is stored back as 45 on entry. The
// value must be set before `EnterMenu`, which does the conversion.
TEST_F(ClassSelectTest, TheLastBattleClassIsSelectedInItsBaseForm) {
    DB::Game_BattleClassID = 75;
    A_MainMenuInformation* m = EnterMenu();
    EXPECT_EQ(DB::Game_BattleClassID, 45);
    EXPECT_EQ(m->SelectClassID, 45);
    // Selected although not owned; only its button stays closed.
    EXPECT_FALSE(A_MainMenuInformation::List_ObjClassSheet[4]->GetComponent<engine::Button>()->interactable());
}

using AreaTest = MenuFixture;

// The learned list starts with the class and spell 1 (the run start appends the rest), and the
// class is there once: a second tap did not start a second run.
void ExpectRunStartedWith(int classID) {
    const auto& learned = DB::List_AllyAbilityLearn;
    // Must be fatal, because the next lines index the first two entries. It returns from this
    // helper only; the calling test goes on.
    ASSERT_GE(learned.size(), 2u);
    EXPECT_EQ(learned[0], classID);
    EXPECT_EQ(learned[1], 1);
    EXPECT_EQ(std::count(learned.begin(), learned.end(), classID), 1);
    EXPECT_EQ(DB::Game_BattleClassID, classID);
}

// Journal n opens area n + 1, whether or not the journals before it are complete: journal 3 alone
// gives a maximum of 4. The stored area is held within 1 to 8 and not within the opened maximum,
// so 0 becomes 1, and 12 becomes 8 although only 7 areas are open.
TEST_F(AreaTest, JournalsOpenAreasIndependentlyOfEachOther) {
    struct Case {
        std::vector<int> completeJournals;
        int storedArea;
        int maxArea;
        int area;
    } cases[] = {{{}, 0, 1, 1}, {{3}, 2, 4, 2}, {{1, 2}, 1, 3, 1}, {{7}, 8, 8, 8}, {{1, 2, 3, 4, 5, 6}, 12, 7, 8}};
    EnterMenu();
    for (const Case& c : cases) {
        DB::Array_JournalProgress.fill(0);
        // A journal counts as complete once its progress reaches the table's condition value, so
        // the value is read from the table and not written here as a number.
        for (int n : c.completeJournals) DB::Array_JournalProgress[n] = TableRowAt(DB::Dictionary_Explain, n).Int("일지 조건 값A");
        DB::Game_AreaID = c.storedArea;
        A_MainMenuInformation::Area_Unlock();
        EXPECT_EQ(DB::Game_AreaMaxNum, c.maxArea) << c.completeJournals.size();
        EXPECT_EQ(DB::Game_AreaID, c.area);
    }
}

TEST_F(AreaTest, PageShowsRecordBarsAndBonus) {
    A_MainMenuInformation* m = EnterMenu();
    // Best scores are stored in seconds and shown as minutes and seconds: 3725 is 62 * 60 + 5,
    // hence "62 : 05".
    DB::Array_AreaBestScoreNum[1] = 3725;
    m->Area_Information(1);
    EXPECT_EQ(m->Text_AreaBestScore->text(), "62 : 05");
    EXPECT_EQ(m->Obj_AreaBestScore->transform().localPosition().x, 0.0f);
    EXPECT_EQ(m->Text_AreaPointBonus->text(), "");  // area 1 has no bonus

    // Area 3's marks: 10 and 30 minutes.
    DB::Array_AreaBestScoreNum[3] = 1200;
    // The record of 1200 s is 20 minutes. The first bar ends at 10 minutes and is full; the second
    // runs from 10 to 30, so (20 - 10) / (30 - 10) fills half of it. Only the 10 minute mark is
    // lit.
    m->Area_Information(3);
    EXPECT_EQ(m->Text_AreaProgressBar02->text(), "10");
    EXPECT_EQ(m->Text_AreaProgressBar03->text(), "30");
    EXPECT_FLOAT_EQ(m->Img_AreaProgressBar_A->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(m->Img_AreaProgressBar_B->fillAmount(), 0.5f);
    ExpectColor(m->Text_AreaProgressBar02->color(), 80.0f / 255.0f, 1.0f, 80.0f / 255.0f);
    EXPECT_NE(m->Text_AreaProgressBar03->color(), m->Text_AreaProgressBar02->color()) << "the mark not reached stays unlit";

    // 6000 s is 100 minutes, the first length with three digits, and the record text shifts right
    // by 10 to make room for it.
    DB::Array_AreaBestScoreNum[2] = 6000;
    m->Area_Information(2);
    EXPECT_EQ(m->Text_AreaBestScore->text(), "100 : 00");
    EXPECT_EQ(m->Obj_AreaBestScore->transform().localPosition().x, 10.0f);
    EXPECT_EQ(m->Text_AreaPointBonus->text(), "Point bonus +10%");
    EXPECT_EQ(m->Text_AreaName->text(), "Howling Plains");
}

TEST_F(AreaTest, ArrowsStayWithinTheOpenedAreas) {
    DB::Array_JournalProgress[2] = 1;  // opens up to area 3
    A_MainMenuInformation* m = EnterMenu();
    auto* left = m->Obj_ButtonAreaMoveL->GetComponent<engine::Button>();
    auto* right = m->Obj_ButtonAreaMoveR->GetComponent<engine::Button>();
    EXPECT_FALSE(left->enabled());
    EXPECT_TRUE(right->enabled());
    EXPECT_FLOAT_EQ(m->Obj_ButtonAreaMoveL->GetComponent<engine::Image>()->color().a, 0.4f);

    // The left arrow is disabled on page 1, so this direct call checks that the handler itself
    // stops at the first area.
    m->Button_AreaMoveL();
    EXPECT_EQ(DB::Game_AreaID, 1);
    // Three steps from area 1 with only areas up to 3 open: the first two go to 2 and 3, and the
    // third has no effect.
    m->Button_AreaMoveR();
    m->Button_AreaMoveR();
    m->Button_AreaMoveR();
    EXPECT_EQ(DB::Game_AreaID, 3);
    EXPECT_TRUE(left->enabled());
    EXPECT_FALSE(right->enabled());
}

// The area page's start button takes taps on every opened area, the newest included, and on no
// stored area beyond it.
TEST_F(AreaTest, TheStartButtonTakesTapsUpToTheNewestOpenedArea) {
    constexpr int kAreas = 8;
    A_MainMenuInformation* m = EnterMenu();
    const auto* start = m->Obj_ButtonAreaStart->GetComponent<engine::Button>();
    for (int newest : {1, 3, kAreas}) {
        // Progress is wiped for each round, since a journal left from the last one would keep its
        // area open and raise the maximum.
        DB::Array_JournalProgress.fill(0);
        if (newest > 1) DB::Array_JournalProgress[newest - 1] = TableRowAt(DB::Dictionary_Explain, newest - 1).Int("일지 조건 값A");
        A_MainMenuInformation::Area_Unlock();
        ASSERT_EQ(DB::Game_AreaMaxNum, newest);
        for (int area = 1; area <= kAreas; ++area) {
            m->Area_Information(area);
            EXPECT_EQ(start->interactable(), area <= newest) << "newest " << newest << ", page " << area;
        }
    }
}

// An empty learned list is the sign that no run has begun. The guards are tried one at a time:
// first no class, then a class with a closed area, then both conditions met with the start pressed
// twice.
TEST_F(AreaTest, StartNeedsASelectedClassAndAnOpenAreaAndHappensOnce) {
    A_MainMenuInformation* m = EnterMenu();
    m->Button_AreaStart();
    EXPECT_TRUE(DB::List_AllyAbilityLearn.empty());

    m->Select_Class(41);
    DB::Game_AreaID = 4;  // stored, but not opened
    m->Button_AreaStart();
    EXPECT_TRUE(DB::List_AllyAbilityLearn.empty());

    DB::Game_AreaID = 1;
    m->Button_AreaStart();
    m->Button_AreaStart();
    ExpectRunStartedWith(41);
}

TEST_F(AreaTest, AMasteredClassStartsInItsMasteredForm) {
    DB::Array_AbilityClassPractice[0] = 100;
    A_MainMenuInformation* m = EnterMenu();
    m->Select_Class(41);
    m->Button_AreaStart();
    ExpectRunStartedWith(71);
}

// The points are set to 999 and then 1000 to pin the price from both sides. In this area the start
// button opens a confirmation sheet, and points are taken only by the sheet's own start button.
TEST_F(AreaTest, AreaSixCostsAThousandPointsPerBattle) {
    DB::Array_JournalProgress[5] = 1;
    DB::Game_AreaID = 6;
    DB::Game_Point = 999;
    A_MainMenuInformation* m = EnterMenu();
    m->Select_Class(41);
    m->Button_AreaStart();
    EXPECT_TRUE(Shown(m->Obj_FieldAreaSpecialSheet));
    EXPECT_FALSE(m->Obj_ButtonFieldAreaSpecialSheet_Start->GetComponent<engine::Button>()->enabled());
    ExpectColor(m->Text_AreaSpecialSheet_Start->color(), 0.5f, 0.5f, 0.5f);
    // Called although the button is disabled: the handler must check the price again, or 999
    // points would go below zero.
    m->Button_AreaSpecialSheet_Start();
    EXPECT_EQ(DB::Game_Point, 999);
    EXPECT_TRUE(DB::List_AllyAbilityLearn.empty());
    m->Button_AreaSpecialSheet_OUT();
    EXPECT_FALSE(Shown(m->Obj_FieldAreaSpecialSheet));

    DB::Game_Point = 1000;
    m->Button_AreaStart();
    EXPECT_TRUE(m->Obj_ButtonFieldAreaSpecialSheet_Start->GetComponent<engine::Button>()->enabled());
    // The second call stands for a double tap, which must neither charge again nor start another
    // run.
    m->Button_AreaSpecialSheet_Start();
    m->Button_AreaSpecialSheet_Start();
    EXPECT_EQ(DB::Game_Point, 0);
    EXPECT_EQ(m->Text_Point->text(), "P 0");
    ExpectRunStartedWith(41);
    // Saved before the battle.
    DB::Game_Point = 77;
    // The 77 set just before exists only in memory, so reading 0 here proves that the charge had
    // reached the file.
    SaveFiles::ReadProgressFile(SaveFiles::ProgressFile::SingleValue);
    EXPECT_EQ(DB::Game_Point, 0);
}

using SnapshotTest = MenuFixture;

// Each reward loses its fraction before the sum, and the rate is a percentage on top of the total.
// For the first case 30 + 12 + 3 = 45, and 45 * 1.2 = 54; adding 30.9 and 12.5 first would give 43
// + 3 = 46 and a result of 55. A rate of -50 halves the total, and a result too large for an int
// ends at 2147483647.
TEST(SnapshotSettlementTest, PointsFollowTheRewardSlotsInSinglePrecision) {
    struct Case {
        double timeReward, killReward;
        int cellPoints, rate, points;
    } cases[] = {{30.9, 12.5, 3, 20, 54}, {5.0, 5.0, 0, 0, 10}, {5.5, 5.9, 1, 0, 11}, {0.0, 0.0, 0, 100, 0}, {100.0, 0.0, 0, -50, 50},
                   // Fractions of the product are dropped, a half and more too: 10.5 and 13.65.
                   {7.0, 0.0, 0, 50, 10}, {10.0, 3.0, 0, 5, 13}, {6.9, 6.9, 1, 100, 26},
                   // A damaged snapshot: clamped, never undefined.
                   {1e300, 1e300, 2147483647, 2147483647, 2147483647}};
    // Snapshots from before runs had ids, with no run paid yet.
    DB::Game_PaidRunID = 0;
    for (const Case& c : cases) {
        DB::Array_Int_AutoSaveGame.fill(0);
        DB::Array_Float_AutoSaveGame.fill(0.0);
        DB::Array_Float_AutoSaveGame[202] = c.timeReward;
        DB::Array_Float_AutoSaveGame[204] = c.killReward;
        DB::Array_Int_AutoSaveGame[203] = c.cellPoints;
        DB::Array_Int_AutoSaveGame[3] = c.rate;
        EXPECT_EQ(A_MainMenuInformation::AutoSaveSettlementPoints(), c.points) << c.timeReward << " " << c.rate;
    }
    // A hugely negative reward is never offered.
    DB::Array_Int_AutoSaveGame[3] = 0;
    DB::Array_Float_AutoSaveGame[202] = -1e300;
    DB::Array_Float_AutoSaveGame[204] = 0.0;
    DB::Array_Int_AutoSaveGame[203] = 0;
    // Ten is the largest value for which the menu shows no settlement panel, so staying at or
    // below it means that nothing is offered.
    EXPECT_LE(A_MainMenuInformation::AutoSaveSettlementPoints(), 10);
    // This test has no fixture to clean up after it and the arrays are static, so leftovers would
    // reach whichever test runs next.
    DB::Array_Int_AutoSaveGame.fill(0);
    DB::Array_Float_AutoSaveGame.fill(0.0);
}

// Puts a snapshot on the disk and then clears the int array, so that the menu has to find the
// snapshot through the files and not in memory. The reward must be set after the fill and before
// the write.
void WriteSnapshot(bool atDeath, double timeReward, int area) {
    FillResumableSnapshot(area, atDeath);
    DB::Array_Float_AutoSaveGame[202] = timeReward;
    SaveFiles::WriteAutoSaveFiles();
    DB::Array_Int_AutoSaveGame.fill(0);
}

TEST_F(SnapshotTest, ADeathSnapshotWorthMoreThanTenIsPaidOnceOnAccept) {
    WriteSnapshot(true, 54.2, 2);
    A_MainMenuInformation* m = EnterMenu();
    ASSERT_TRUE(Shown(m->Obj_FieldAutoSave_Restore));
    EXPECT_FALSE(Shown(m->Obj_FieldAutoSave));
    EXPECT_EQ(m->Text_AutoSaveRestore_Point->text(), "Points earned : 54");
    // Accepted twice in a row: the first call pays and clears the snapshot, so the second finds
    // nothing to pay and the total stays at 54.
    m->Button_AutoSave_Restore_OUT();
    m->Button_AutoSave_Restore_OUT();
    EXPECT_EQ(DB::Game_Point, 54);
    EXPECT_EQ(m->Text_Point->text(), "P 54");
    EXPECT_FALSE(Shown(m->Obj_FieldAutoSave_Restore));
    SaveFiles::ReadAutoSaveFile(0);
    EXPECT_EQ(DB::Array_Int_AutoSaveGame[0], 0);
    DB::Game_Point = 0;
    SaveFiles::ReadProgressFile(SaveFiles::ProgressFile::SingleValue);
    EXPECT_EQ(DB::Game_Point, 54);
}

// What the menu does with the snapshot files a kill may leave: a run paid already is neither
// offered nor paid again; files of two snapshots, or values no live run holds, are never resumed
// and are paid from what can be read; the settlement books the run with its points.
TEST_F(SnapshotTest, APaidRunOrAMixedSetIsNeverResumedAndPaysAtMostOnce) {
    // Each case stamps the snapshot as run 3 and varies which run the progress has already booked.
    // A booked id of 2 leaves run 3 unpaid, while 3 or anything higher, such as 7, counts it as
    // paid. A `settlement` of 0 together with `offeredResume` false means that the snapshot is
    // dropped silently.
    struct Case {
        const char* what;
        int paidRun;     // booked in the progress before the start
        bool atDeath;
        void (*spoil)();  // after the stamp, before the files are written
        bool offeredResume;
        int settlement;  // 0: neither panel
    };
    const Case cases[] = {
        {"a fall of an unpaid run", 2, true, [] {}, false, 54},
        {"a fall of the paid run", 3, true, [] {}, false, 0},
        {"a fall of an older run than the paid one", 7, true, [] {}, false, 0},
        {"a live run's snapshot", 2, false, [] {}, true, 0},
        {"a live snapshot of the paid run", 3, false, [] {}, false, 0},
        {"a live snapshot at 0 HP", 2, false, [] { DB::Array_Float_AutoSaveGame[206] = 0.0; }, false, 54},
        // The int file of this snapshot beside the double file of the next one, worth more.
        {"the double file of the next snapshot", 2, false,
         [] {
             // Only the double file's generation moves on, so the two files no longer belong
             // together. The expected payout stays at 54, which shows that the 99 from the
             // mismatched file is not used.
             DB::Array_Float_AutoSaveGame[RunSnapshot::kGenerationSlot] += 1.0;
             DB::Array_Float_AutoSaveGame[202] = 99.0;
             DB::Array_Float_AutoSaveGame[206] = 0.0;
         },
         false, 54},
        {"a list of the next snapshot", 2, false, [] { DB::List_AllyAbilityLearn_AutoSave.push_back(2); }, false, 54},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DB::Game_Point = 0;
        DB::Game_PaidRunID = c.paidRun;
        // The paid run is written to the progress file before the menu starts, as an earlier
        // session would have left it.
        ASSERT_TRUE(SaveFiles::WriteProgressFile(SaveFiles::ProgressFile::SingleValue));
        FillResumableSnapshot(2, c.atDeath);
        DB::Array_Float_AutoSaveGame[202] = 54.2;
        // The stamp comes after the contents are filled in and before `spoil`, so a case that
        // alters a generation or a list breaks a set that was consistent until then.
        RunSnapshot::Stamp(3);
        c.spoil();
        SaveFiles::WriteAutoSaveFiles();
        DB::Array_Int_AutoSaveGame.fill(0);
        DB::Array_Float_AutoSaveGame.fill(0.0);

        A_MainMenuInformation* m = EnterMenu();
        EXPECT_EQ(Shown(m->Obj_FieldAutoSave), c.offeredResume);
        EXPECT_EQ(Shown(m->Obj_FieldAutoSave_Restore), c.settlement > 0);
        if (c.settlement > 0) {
            EXPECT_EQ(m->Text_AutoSaveRestore_Point->text(), "Points earned : " + std::to_string(c.settlement));
            m->Button_AutoSave_Restore_OUT();
        }
        EXPECT_EQ(DB::Game_Point, c.settlement);
        // Writes may still be waiting at this point; reading the files before they finish could
        // return the old contents.
        SaveFiles::FinishDeferredWrites();
        // Neither value can be an expected result, so a read that fails to replace them shows up
        // in the checks below.
        DB::Game_Point = DB::Game_PaidRunID = -1;
        SaveFiles::ReadProgressFile(SaveFiles::ProgressFile::SingleValue);
        EXPECT_EQ(DB::Game_Point, c.settlement);
        // Paying books run 3 together with its points. Without a payment the earlier id stays,
        // also for a live run that is only offered for resuming.
        EXPECT_EQ(DB::Game_PaidRunID, c.settlement > 0 ? 3 : c.paidRun) << "booked with the points";
        SaveFiles::ReadAutoSaveFile(0);
        EXPECT_EQ(DB::Array_Int_AutoSaveGame[0], c.offeredResume ? 1 : 0) << "only a resumable snapshot stays";
        // A snapshot that may be resumed is still on the disk, so it is discarded and the writes
        // are finished before the next case uses the same files.
        if (c.offeredResume) m->Button_AutoSave_OUT();
        SaveFiles::FinishDeferredWrites();
    }
}

// The limit itself: a settlement needs more than ten points, so exactly ten shows no panel, pays
// nothing and still clears the snapshot.
TEST_F(SnapshotTest, ADeathSnapshotWorthTenIsDiscardedSilently) {
    WriteSnapshot(true, 10.0, 2);
    A_MainMenuInformation* m = EnterMenu();
    EXPECT_FALSE(Shown(m->Obj_FieldAutoSave_Restore));
    EXPECT_FALSE(Shown(m->Obj_FieldAutoSave));
    EXPECT_EQ(DB::Game_Point, 0);
    SaveFiles::ReadAutoSaveFile(0);
    EXPECT_EQ(DB::Array_Int_AutoSaveGame[0], 0);
}

TEST_F(SnapshotTest, ALiveSnapshotIsResumedInItsOwnAreaOrDiscarded) {
    WriteSnapshot(false, 0.0, 3);
    A_MainMenuInformation* m = EnterMenu();
    ASSERT_TRUE(Shown(m->Obj_FieldAutoSave));
    // Offering the snapshot leaves the stored area alone; only accepting it switches to area 3,
    // where the battle was broken off.
    EXPECT_EQ(DB::Game_AreaID, 1);
    m->Button_AutoSave_IN();
    EXPECT_TRUE(DB::Game_IsLoadAutoSave);
    EXPECT_EQ(DB::Game_AreaID, 3);
    // Resuming sets a flag and does not go through the start of a new run, which would have filled
    // this list.
    EXPECT_TRUE(DB::List_AllyAbilityLearn.empty());

    // Accepting did not erase the snapshot, so a second entry offers it again, this time to be
    // discarded.
    m = EnterMenu();
    ASSERT_TRUE(Shown(m->Obj_FieldAutoSave));
    m->Button_AutoSave_OUT();
    EXPECT_FALSE(DB::Game_IsLoadAutoSave);
    EXPECT_FALSE(Shown(m->Obj_FieldAutoSave));
    SaveFiles::ReadAutoSaveFile(0);
    EXPECT_EQ(DB::Array_Int_AutoSaveGame[0], 0);
}

// The reward of 500 makes a wrong payment visible. Slot 0 is 1 for a live snapshot and for a death
// snapshot alike, so it only says that one exists, and each handler has to tell the two kinds
// apart itself.
TEST_F(SnapshotTest, EachPanelsButtonsActOnlyOnTheirOwnKindOfSnapshot) {
    WriteSnapshot(false, 500.0, 2);
    A_MainMenuInformation* m = EnterMenu();
    m->Button_AutoSave_Restore_OUT();
    EXPECT_EQ(DB::Game_Point, 0);
    EXPECT_EQ(DB::Array_Int_AutoSaveGame[0], 1);
    m->Button_AutoSave_OUT();
    m->Button_AutoSave_IN();  // nothing left to resume
    EXPECT_FALSE(DB::Game_IsLoadAutoSave);

    WriteSnapshot(true, 500.0, 2);
    m = EnterMenu();
    ASSERT_TRUE(Shown(m->Obj_FieldAutoSave_Restore));
    m->Button_AutoSave_OUT();
    m->Button_AutoSave_IN();
    EXPECT_FALSE(DB::Game_IsLoadAutoSave);
    // Still present after both handlers of the resume panel ran, so the reward can be claimed by
    // the right button below.
    EXPECT_EQ(DB::Array_Int_AutoSaveGame[0], 1);
    m->Button_AutoSave_Restore_OUT();
    EXPECT_EQ(DB::Game_Point, 500);
}

using OptionTest = MenuFixture;

TEST_F(OptionTest, TheChosenLanguageDoesNothingAndTheOtherRestartsTheLoading) {
    A_MainMenuInformation* m = EnterMenu(2);
    m->Button_Language_English();
    Frames(2);
    EXPECT_FALSE(Shown(m->Obj_LimitGround));
    EXPECT_EQ(engine::SceneManager::ActiveName(), "A_MainMenu");

    m->Button_Language_Korea();
    EXPECT_TRUE(Shown(m->Obj_LimitGround));
    ExpectColor(m->Text_Language_Korea->color(), 1.0f, 1.0f, 125.0f / 255.0f);
    EXPECT_FALSE(DB::Game_IsStart);
    // The scene change takes effect on the next frame, so the active name is read only after one
    // has passed.
    Frames(1);
    EXPECT_EQ(engine::SceneManager::ActiveName(), "A_Loading");
    // Overwritten so that the 1 read below can only come from the file saved by the language
    // button.
    DB::Game_SystemLanguage = 0;
    SaveFiles::ReadProgressFile(SaveFiles::ProgressFile::GlobalValue);
    EXPECT_EQ(DB::Game_SystemLanguage, 1);
}

TEST_F(OptionTest, SoundSetsTheThreeVolumesAndJoystickMarksFollowTheirValues) {
    A_MainMenuInformation* m = EnterMenu();
    m->Button_SoundOFF();
    EXPECT_FLOAT_EQ(DB::Game_SoundVolume, 0.0f);
    EXPECT_FLOAT_EQ(m->Audio_BGM->volume(), 0.0f);
    EXPECT_FLOAT_EQ(m->Audio_Effect->volume(), 0.0f);
    EXPECT_FLOAT_EQ(m->Audio_EffectLoop->volume(), 0.0f);
    m->Button_SoundON();
    EXPECT_FLOAT_EQ(m->Audio_BGM->volume(), 0.125f);
    EXPECT_FLOAT_EQ(m->Audio_Effect->volume(), 0.1f);

    EXPECT_TRUE(Shown(m->Obj_JoyStickFixLimitGround));  // floating by default
    m->Button_JoyStickFixON();
    EXPECT_FALSE(Shown(m->Obj_JoyStickFixLimitGround));
    m->Button_JoyStickSizeA();
    ExpectColor(m->Text_JoyStickSizeA->color(), 1.0f, 1.0f, 125.0f / 255.0f);
    EXPECT_NE(m->Text_JoyStickSizeC->color(), m->Text_JoyStickSizeA->color()) << "only the chosen size is marked";

    // A value outside the range leaves the marks as they were.
    DB::Game_JoyStickLocation = 7;
    // Location 2 is the default and has mark B. With 7 no mark fits, and the refresh must keep B
    // lit instead of clearing the row.
    m->Show_JoyStickLocationOption();
    ExpectColor(m->Text_JoyStickLocationB->color(), 1.0f, 1.0f, 125.0f / 255.0f);
    EXPECT_NE(m->Text_JoyStickLocationA->color(), m->Text_JoyStickLocationB->color());
}

// The panel is opened but not closed, so each button has to save its own change; a save made only
// on closing would lose them here.
TEST_F(OptionTest, EveryValueSurvivesARestartWithoutClosingThePanel) {
    A_MainMenuInformation* m = EnterMenu();
    m->Button_Option_IN();
    m->Button_SoundOFF();
    m->Button_JoyStickSizeB();
    m->Button_JoyStickFixON();
    m->Button_JoyStickLocationC();
    // A new process: the values come from the files.
    DB::Game_IsSound = true;
    // Each value differs from the one chosen above, so the checks after the second entry pass only
    // if the files were read.
    DB::Game_JoyStickSize = 3;
    DB::Game_JoyStickFix = 0;
    DB::Game_JoyStickLocation = 2;
    m = EnterMenu();
    EXPECT_FALSE(DB::Game_IsSound);
    EXPECT_EQ(DB::Game_JoyStickSize, 2);
    EXPECT_EQ(DB::Game_JoyStickFix, 1);
    EXPECT_EQ(DB::Game_JoyStickLocation, 3);
    EXPECT_FLOAT_EQ(m->Audio_BGM->volume(), 0.0f);
}

using BackKeyTest = MenuFixture;

TEST_F(BackKeyTest, AfterABattleItClosesAreaThenClassThenTogglesTheExitDialog) {
    DB::Game_IsStartBattle = true;
    DB::Game_BattleClassID = 41;
    A_MainMenuInformation* m = EnterMenu();
    // The flag is used up on entry: it opens the class and area panels once, and a later entry
    // would start on the main screen.
    EXPECT_FALSE(DB::Game_IsStartBattle);
    ASSERT_TRUE(Shown(m->Obj_FieldArea));
    ASSERT_TRUE(Shown(m->Obj_FieldClass));
    EXPECT_EQ(m->SelectClassID, 41);
    // One press closes one panel, the topmost first. The exit dialog is reached only when nothing
    // is left to close, and from there a press toggles it.
    BackKey();
    EXPECT_FALSE(Shown(m->Obj_FieldArea));
    EXPECT_TRUE(Shown(m->Obj_FieldClass));
    BackKey();
    EXPECT_FALSE(Shown(m->Obj_FieldClass));
    EXPECT_EQ(m->SelectClassID, 0);
    EXPECT_FALSE(Shown(m->Obj_CanvasGameExit));
    BackKey();
    EXPECT_TRUE(Shown(m->Obj_CanvasGameExit));
    BackKey();
    EXPECT_FALSE(Shown(m->Obj_CanvasGameExit));
}

TEST_F(BackKeyTest, TheExitDialogGoesFirstAndTheRankPanelClosesBeforeItCanOpen) {
    A_MainMenuInformation* m = EnterMenu();
    m->Button_Option_IN();
    // The dialog is opened over the option panel, so the first press must close the dialog and
    // leave the panel showing.
    m->Button_GameExit_IN();
    BackKey();
    EXPECT_FALSE(Shown(m->Obj_CanvasGameExit));
    EXPECT_TRUE(Shown(m->Obj_FieldOption));
    BackKey();
    EXPECT_FALSE(Shown(m->Obj_FieldOption));

    m->Button_FieldRank_IN();
    BackKey();
    // The press that closes the rank panel must stop there and not open the exit dialog as well;
    // that takes another press.
    EXPECT_FALSE(Shown(m->Obj_CanvasGameExit));
    EXPECT_FALSE(Shown(m->Obj_FieldRank));
    BackKey();
    EXPECT_TRUE(Shown(m->Obj_CanvasGameExit));
}

TEST_F(BackKeyTest, ConfirmingTheExitQuits) {
    A_MainMenuInformation* m = EnterMenu();
    EXPECT_FALSE(engine::Engine::quitRequested());
    m->Button_GameExit_ON();
    EXPECT_TRUE(engine::Engine::quitRequested());
}

TEST_F(BackKeyTest, PressFeedbackShrinksForAFifthOfASecondOfRealTime) {
    A_MainMenuInformation* m = EnterMenu();
    // Game time stands still, so the button can only return to full size if the wait counts real
    // time. A fifth of a second is 12 frames: after 11 it is still small, and after 13 it is back.
    engine::Time::setTimeScale(0.0f);
    m->Button_Option_IN();
    EXPECT_FLOAT_EQ(m->Obj_ButtonFieldOption_IN->transform().localScale().x, 0.95f);
    Frames(11);
    EXPECT_FLOAT_EQ(m->Obj_ButtonFieldOption_IN->transform().localScale().x, 0.95f);
    Frames(2);
    EXPECT_FLOAT_EQ(m->Obj_ButtonFieldOption_IN->transform().localScale().x, 1.0f);
    // The scale is static and outlives the test; left at 0 it would freeze game time for later
    // ones. The checks above are not fatal, so this line is reached even when one fails.
    engine::Time::setTimeScale(1.0f);
}

using IntroTest = MenuFixture;

TEST_F(IntroTest, ThreeTapsAfterEachFadeInEndTheIntroAndBuildTheMenu) {
    DB::Game_IsIntro = false;
    A_MainMenuInformation* m = EnterMenu();
    ASSERT_TRUE(Shown(m->Obj_ButtonIntro));
    EXPECT_NE(DB::Scene_Present, "MainMenu");  // the menu waits for the intro
    auto* tap = m->Obj_ButtonIntro->GetComponent<engine::Button>();
    EXPECT_FALSE(tap->interactable());
    EXPECT_EQ(m->Img_Intro->sprite(), DB::Sprite_Intro01);

    // 41 steps of 0.02 s; a tap during the fade-in is not taken, not even a direct call.
    Frames(40);
    // Half-way through the fade the button is locked, and the direct call after the tap shows that
    // the handler refuses as well; otherwise a slide would be skipped unseen.
    Tap(360.0f, 640.0f);
    m->ButtonClick_Intro();
    EXPECT_EQ(m->IntroNum, 0);
    // Each step of 0.02 s takes two frames, so the 41 steps need about 82; the 40 frames before
    // and these 45 go just past that.
    Frames(45);
    ASSERT_TRUE(tap->interactable());
    EXPECT_TRUE(Shown(m->Obj_FadeIntro_Back));

    Tap(360.0f, 640.0f);
    EXPECT_EQ(m->IntroNum, 1);
    // Long enough for the next slide to appear and take taps again, since the tap that follows has
    // to count.
    Frames(170);
    EXPECT_EQ(m->Img_Intro->sprite(), DB::Sprite_Intro02);
    Tap(360.0f, 640.0f);
    EXPECT_EQ(m->IntroNum, 2);
    // Two taps are not enough to mark the intro as seen, so a player who leaves now gets it again
    // at the next start.
    EXPECT_FALSE(DB::Game_IsIntro);
    Frames(170);
    EXPECT_EQ(m->Img_Intro->sprite(), DB::Sprite_Intro03);

    // The third tap marks the intro as seen and builds the menu at once, while the intro button
    // stays on top and leaves only during the next 125 frames.
    Tap(360.0f, 640.0f);
    EXPECT_TRUE(DB::Game_IsIntro);
    EXPECT_EQ(DB::Scene_Present, "MainMenu");
    EXPECT_FALSE(Shown(m->Obj_FadeIntro_Back));
    EXPECT_TRUE(Shown(m->Obj_ButtonIntro));
    Frames(125);
    EXPECT_FALSE(Shown(m->Obj_ButtonIntro));

    // Cleared in memory so that the value read back shows that the mark was saved.
    DB::Game_IsIntro = false;
    SaveFiles::ReadProgressFile(SaveFiles::ProgressFile::GlobalValue);
    EXPECT_TRUE(DB::Game_IsIntro);
}

}  // namespace
