/*
 * Enters the real menu scene and drives its research, experiment, journal, book and area screens
 * by calling the button handlers directly. A test first puts progress into the static Z_Database
 * fields, then Enter writes it to the progress files and loads the menu, which reads it back and
 * corrects it. After that the test compares labels, colours, positions and database values.
 * Expected texts and prices are mostly read from the loaded tables, so the tables must be loaded
 * before a test asks for them. The database outlives a menu, so values must be set before Enter
 * and put back between cases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menu/MenuFixture.h"
#include "game/ui/MenuUi.h"
#include "game/state/IdFamilies.h"
#include "game/state/Z_CSVReader.h"
#include "game/progression/X_Select_AbilityShow.h"
#include "game/unit/C_Battle_AllyUnit.h"

namespace {

using DB = Z_Database;
using engine::Color;
using menu_ui::Rgb255;

// A null object or one without a Button counts as not enabled, so a caller needs no null check.
// This reads the component's own flag; whether the object is shown is a separate question, asked
// through activeSelf.
bool Enabled(const engine::GameObject* o) {
    auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
    return b && b->enabled();
}

// Only x is read, so the tests rely on portraits being scaled evenly. The normal scale is 0.5 and
// a selected node has 0.52.
float ScaleOf(const engine::Image* image) { return image->gameObject()->transform().localScale().x; }

// The row number is the level being bought: at level 0 the next purchase costs Price(1), at level
// 29 it costs Price(30).
int Price(int level) { return TableRowAt(DB::Dictionary_Explain, level).Int("연구포인트 적용"); }
// Rows used here: 1 and 2 are the name and effect texts while no node is selected, 4 is the text
// for finished research.
std::string ResearchLabel(int row) { return TableRowAt(DB::Dictionary_Name, row).Text("연구"); }
// Builds one effect line as the screen shows it. The colour cell holds the opening tag, so only
// the closing tag is added here. Column numbers have two digits: n = 1 reads "설명줄01 색깔" and "효과
// 설명줄01". In UTF-8 both names take 18 bytes plus the terminator, which fits the 32-byte buffers.
std::string Line(int row, int n) {
    char colour[32], text[32];
    std::snprintf(colour, sizeof colour, "설명줄%02d 색깔", n);
    std::snprintf(text, sizeof text, "효과 설명줄%02d", n);
    const TableRow& r = TableRowAt(DB::Dictionary_Ability, row);
    return r.Text(colour) + r.Text(text) + "</color>";
}

// The menu with the progress of a new player who has seen the intro; each test sets what it needs
// before entering.
class ProgressFixture : public MenuFixture {
protected:
    // The base SetUp has to run first, since it prepares the data folder and the shared flags; the
    // values below then replace whatever an earlier test left in the static database.
    void SetUp() override {
        MenuFixture::SetUp();
        DB::Game_ResearchLevel = 0;
        DB::Game_ResearchPoint = 0;
        DB::Array_Research_Level.fill(0);
        DB::Array_ExperimentON.fill(false);
        // Body 1 must be owned as well as applied. Otherwise the menu entry would repair the list
        // itself and a test would not start from the state it set.
        DB::Array_ExperimentON[1] = true;
        DB::Game_ApplyExperimentID = 1;
        // The codex list is static, so it is emptied both here and in TearDown; leftover entries
        // would add cards to the next test's artifact page.
        DB::List_Book_Artifact.clear();
        // The tables, so a test can read prices and rows before it enters the menu.
        DB::Game_SystemLanguage = 2;
        // Needs the language set first, because the stages load that language's tables. EnterMenu
        // runs the six stages again for the language the test asks for.
        for (int stage = 0; stage < 6; ++stage) DB::LoadStage(stage);
    }
    // Writes what the test put in memory as the progress files, which the menu entry reads back.
    A_MainMenuInformation* Enter(int language = 2) {
        DB::Game_SystemLanguage = language;
        // Walks every file by casting 0 to kProgressFileCount - 1, which relies on the enum values
        // being contiguous from zero. Since all files are rewritten from memory, a test may call
        // Enter again for each case and gets exactly the state it has just set.
        for (int i = 0; i < SaveFiles::kProgressFileCount; ++i) SaveFiles::WriteProgressFile(static_cast<SaveFiles::ProgressFile>(i));
        return EnterMenu(language);
    }
    void TearDown() override {
        DB::List_Book_Artifact.clear();
        MenuFixture::TearDown();
    }
};

using ResearchTest = ProgressFixture;

// Buys all thirty levels on one open panel, without entering the menu again, so each purchase also
// has to refresh the labels that the next pass checks.
TEST_F(ResearchTest, EveryLevelCostsItsTablePriceAndGivesOnePointUpToThirty) {
    int total = 0;
    // The purse is the exact sum of all thirty prices. One wrong charge would either stop a later
    // purchase or leave a remainder at the end.
    for (int level = 1; level <= 30; ++level) total += Price(level);
    DB::Game_Point = total;
    A_MainMenuInformation* m = Enter();
    m->Button_Research_IN();
    m->Button_ResearchPurchase_IN();
    for (int level = 1; level <= 30; ++level) {
        SCOPED_TRACE(level);
        // Checked before buying: the label must already show the price of the level about to be
        // bought. In pass 2 it reads Price(2), drawn by the purchase made in pass 1.
        EXPECT_EQ(m->Text_ResearchPurchase_Cost->text(), "P " + std::to_string(Price(level)));
        const int before = DB::Game_Point;
        m->Button_ResearchPurchase_Select();
        EXPECT_EQ(before - DB::Game_Point, Price(level));
        EXPECT_EQ(DB::Game_ResearchLevel, level);
        // No node has been levelled, so every level bought is still an unspent point and both
        // numbers stay equal.
        EXPECT_EQ(DB::Game_ResearchPoint, level);
        EXPECT_EQ(m->Text_ResearchPurchase_Level_P->text(), std::to_string(level));
        EXPECT_EQ(m->Text_Point->text(), "P " + std::to_string(DB::Game_Point));
    }
    EXPECT_EQ(DB::Game_Point, 0);
    // The maximum state at once on the open panel, and nothing more to buy.
    EXPECT_FALSE(Enabled(m->Obj_ButtonResearchPurchase_Select));
    EXPECT_FALSE(Enabled(m->Obj_ButtonResearchPurchase_IN));
    // Texts are compared character by character, so the space before the closing tag and the one
    // after it are part of the expected label.
    EXPECT_EQ(m->Text_ButtonResearchPurchase_IN->text(), "<color=#FF6464>" + ResearchLabel(4) + " </color> ");
    EXPECT_EQ(m->Text_ResearchPurchase_Explain->text(), ResearchLabel(4));
    EXPECT_EQ(m->Text_ResearchPurchase_Cost->text(), "");
    EXPECT_EQ(m->Obj_ResearchPurchase_Level_P->transform().localPosition().y, 50.0f);
    EXPECT_FALSE(m->Obj_ResearchPurchase_Level_U->activeSelf());
    EXPECT_FALSE(m->Obj_ResearchPurchase_Display->activeSelf());
    // With a million points, lack of money cannot be the reason for the refusal; only the level
    // cap of 30 is left. The direct call does not depend on the disabled button, so the handler
    // has to check the cap itself.
    DB::Game_Point = 1000000;
    m->Button_ResearchPurchase_Select();
    EXPECT_EQ(DB::Game_Point, 1000000);
    EXPECT_EQ(DB::Game_ResearchLevel, 30);
}

TEST_F(ResearchTest, AffordabilityFollowsThePointsAndAMaxedResearchStaysMaxedAtTheNextEntry) {
    // The two cases sit on both sides of the limit: one point short of the first price, and
    // exactly the first price.
    struct Case {
        int points;  // offset from the first price
        bool buyEnabled;
        Color explain, cost;
    } cases[] = {{-1, false, {0.5f, 0.5f, 0.5f, 1.0f}, {0.623f, 0.3f, 0.0f, 1.0f}}, {0, true, {0.2f, 1.0f, 0.2f, 1.0f}, {1.0f, 0.5f, 0.0f, 1.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        DB::Game_Point = Price(1) + c.points;
        A_MainMenuInformation* m = Enter();
        m->Button_ResearchPurchase_IN();
        EXPECT_EQ(Enabled(m->Obj_ButtonResearchPurchase_Select), c.buyEnabled);
        EXPECT_EQ(m->Text_ResearchPurchase_Explain->color(), c.explain);
        EXPECT_EQ(m->Text_ResearchPurchase_Cost->color(), c.cost);
        // Called in both cases. When one point is missing the button is disabled, but the handler
        // must refuse on its own and leave the level at 0.
        m->Button_ResearchPurchase_Select();
        EXPECT_EQ(DB::Game_ResearchLevel, c.buyEnabled ? 1 : 0);
        if (c.buyEnabled) {
            // Buying with exactly the price: nothing left, so the next price cannot be paid.
            EXPECT_EQ(DB::Game_Point, 0);
            // After the purchase the panel has moved on to level 2, whose price is now compared
            // with an empty purse.
            EXPECT_EQ(m->Text_ResearchPurchase_Cost->text(), "P " + std::to_string(Price(2)));
            EXPECT_FALSE(Enabled(m->Obj_ButtonResearchPurchase_Select));
        }
        // Every case has to start at level 0, because the purse above is computed from Price(1).
        DB::Game_ResearchLevel = 0;
        DB::Game_ResearchPoint = 0;
    }
    // Thirty levels with thirty unspent points and no node levels is a balanced state, so the
    // entry keeps it and only the maxed look is under test.
    DB::Game_ResearchLevel = 30;
    DB::Game_ResearchPoint = 30;
    A_MainMenuInformation* m = Enter();
    EXPECT_FALSE(Enabled(m->Obj_ButtonResearchPurchase_IN));
    EXPECT_EQ(m->Text_ButtonResearchPurchase_IN->text(), "<color=#FF6464>" + ResearchLabel(4) + " </color> ");
}

// Each case selects one node, makes a single spend or refund, and checks the stored numbers first
// and then everything the panel draws from them.
TEST_F(ResearchTest, SpendAndRefundMoveOnePointBetweenThePoolAndANode) {
    struct Case {
        const char* name;
        int level, points;
        bool spend;  // else refund
        // The flags after the two result numbers describe the buttons after the action. Spending
        // needs a free point and a node below level 2: "spend to the top level" leaves one point,
        // yet spending is off. Refunding needs a node level of at least 1.
        int levelAfter, pointsAfter;
        bool spendEnabled, refundEnabled;
    } cases[] = {
        {"spend the only point", 0, 1, true, 1, 0, false, true},
        {"spend to the top level", 1, 2, true, 2, 1, false, true},
        {"nothing to spend", 0, 0, true, 0, 0, false, false},
        {"top level refuses a spend", 2, 3, true, 2, 3, false, true},
        {"refund from the top", 2, 0, false, 1, 1, true, true},
        {"refund to nothing", 1, 0, false, 0, 1, true, false},
        {"nothing to refund", 0, 2, false, 0, 2, true, false},
    };
    const int node = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DB::Array_Research_Level.fill(0);
        DB::Array_Research_Level[node] = c.level;
        DB::Game_ResearchPoint = c.points;
        // Bought levels must equal node levels plus unspent points, or the menu entry would
        // correct the numbers before the test acts. For "spend to the top level" that is 1 + 2 =
        // 3.
        DB::Game_ResearchLevel = c.level + c.points;
        A_MainMenuInformation* m = Enter();
        m->Button_Research_IN();
        // Spend and refund act on the selected node, so the selection has to come first.
        m->Button_Research(node);
        c.spend ? m->Button_Research_Select() : m->Button_Research_Cancel();
        EXPECT_EQ(DB::Array_Research_Level[node], c.levelAfter);
        EXPECT_EQ(DB::Game_ResearchPoint, c.pointsAfter);
        // Moving a point never changes how many were bought. In "refund from the top", 2 + 0
        // becomes 1 + 1 and the total stays 2.
        EXPECT_EQ(DB::Game_ResearchLevel, c.level + c.points);
        EXPECT_EQ(m->Text_ResearchPoint->text(), std::to_string(c.pointsAfter));
        EXPECT_EQ(Enabled(m->Obj_ButtonResearch_Select), c.spendEnabled);
        EXPECT_EQ(Enabled(m->Obj_ButtonResearch_Cancel), c.refundEnabled);
        EXPECT_EQ(m->Text_ButtonResearch_Select->color(), (c.spendEnabled ? Color{1, 1, 1, 1} : Color{0.4f, 0.4f, 0.4f, 1.0f}));
        // Level 2 describes its own perk; levels 0 and 1 the level-1 perk.
        const int row = (c.levelAfter == 2 ? 260 : 220) + node;
        // For node 5 this is row 265 when the node ends at level 2 and row 225 when it ends at
        // level 0 or 1.
        const TableRow& perk = TableRowAt(DB::Dictionary_Ability, row);
        // The count column says how many effect lines the perk has, and columns beyond it are not
        // read. With two lines they are joined by a comma and two spaces; with none the text is
        // empty.
        std::string effect = perk.Int("효과 설명줄 개수") >= 1 ? Line(row, 1) : "";
        if (perk.Int("효과 설명줄 개수") >= 2) effect += ",  " + Line(row, 2);
        EXPECT_EQ(m->Text_ResearchEffect->text(), effect);
        const std::string lit = "<color=#FFFFC8>";
        const std::string dim = "<color=#7D7D7D>";
        // The left dot lights from level 1 and the right one only at level 2, so a node at level 1
        // shows one lit and one dim dot.
        EXPECT_EQ(m->Text_ResearchLevel->text(),
                  (c.levelAfter >= 1 ? lit : dim) + "●</color> " + (c.levelAfter == 2 ? lit : dim) + "  ●</color> ");
        // Indexed by node level. These are the colours of a selected node; an unselected node at
        // the same level uses a different set, checked in the next test.
        const Color selected[3] = {{1, 1, 1, 1}, Rgb255(255, 255, 200), Rgb255(255, 220, 180)};
        EXPECT_EQ(m->Array_ReseachPortrait[node]->color(), selected[c.levelAfter]);
    }
}

// Follows the selection through its changes: first tap, move to another node, tap on the same
// node, and close. After each, the node left behind must return to the look of its level.
TEST_F(ResearchTest, NodeTapsMoveTheSelectionAndCloseRestoresTheNormalLook) {
  for (int language : {1, 2}) {
    SCOPED_TRACE(language);
    DB::Array_Research_Level.fill(0);
    DB::Array_Research_Level[3] = 1;
    DB::Array_Research_Level[7] = 2;
    // Node levels 1 + 2 with no free points make 3, so the entry leaves both nodes as set.
    DB::Game_ResearchLevel = 3;
    DB::Game_ResearchPoint = 0;
    A_MainMenuInformation* m = Enter(language);
    Frames(2);
    const Color grey = Rgb255(120, 120, 120);
    // Nodes 1, 3 and 7 stand for levels 0, 1 and 2, which covers the three unselected colours.
    EXPECT_EQ(m->Array_ReseachPortrait[1]->color(), grey);
    EXPECT_EQ(m->Array_ReseachPortrait[3]->color(), Rgb255(255, 230, 130));
    EXPECT_EQ(m->Array_ReseachPortrait[7]->color(), Rgb255(255, 160, 120));
    m->Button_Research_IN();
    // The button that opens the purchase panel is visible only while no node is selected. It goes
    // away on the first tap and comes back on deselection.
    EXPECT_TRUE(m->Obj_ButtonResearchPurchase_IN->activeSelf());
    m->Button_Research(3);
    EXPECT_EQ(ScaleOf(m->Array_ReseachPortrait[3]), 0.52f);
    // Row 223 is 220 plus node 3, the level-1 perk.
    EXPECT_EQ(m->Text_ResearchName->text(), TableRowAt(DB::Dictionary_Ability, 223).Text("이름"));
    EXPECT_FALSE(m->Obj_ButtonResearchPurchase_IN->activeSelf());
    m->Button_Research(7);
    EXPECT_EQ(m->Array_ReseachPortrait[3]->color(), Rgb255(255, 230, 130));
    EXPECT_EQ(ScaleOf(m->Array_ReseachPortrait[3]), 0.5f);
    EXPECT_EQ(ScaleOf(m->Array_ReseachPortrait[7]), 0.52f);
    EXPECT_EQ(m->Select_ResearchID, 7);
    // A tag that names no node changes nothing.
    for (int bad : {0, 25, -3}) m->Button_Research(bad);
    // Nodes run from 1 to 24, so 0 and 25 are the nearest tags outside the range on either side.
    // Node 7 must stay selected after all three.
    EXPECT_EQ(m->Select_ResearchID, 7);
    // A second tap on the selected node clears the selection, and the labels fall back to the
    // general texts.
    m->Button_Research(7);
    EXPECT_EQ(m->Select_ResearchID, 0);
    EXPECT_EQ(m->Text_ResearchName->text(), ResearchLabel(1));
    EXPECT_EQ(m->Text_ResearchEffect->text(), ResearchLabel(2));
    EXPECT_TRUE(m->Obj_ButtonResearchPurchase_IN->activeSelf());
    EXPECT_FALSE(m->Obj_ButtonResearch_Select->activeSelf());
    // Closes the screen while a node is still selected, so closing itself must drop the selection
    // and reset scale and colour.
    m->Button_Research(1);
    m->Button_Research_OUT();
    EXPECT_EQ(m->Select_ResearchID, 0);
    EXPECT_EQ(ScaleOf(m->Array_ReseachPortrait[1]), 0.5f);
    EXPECT_EQ(m->Array_ReseachPortrait[1]->color(), grey);
    EXPECT_FALSE(m->Obj_FieldResearch->activeSelf());
    // Without a selected node the spend and refund handlers do nothing at all.
    DB::Game_ResearchPoint = 1;
    m->Button_Research_Select();
    m->Button_Research_Cancel();
    EXPECT_EQ(DB::Game_ResearchPoint, 1);
  }
}

// The correction starts from the number of levels bought, held within 0 to 30. Node levels are
// held within 0 to 2, and unspent points become bought minus spent. If more was spent than bought,
// levels are taken from the highest node downwards until the sum fits.
TEST_F(ResearchTest, ADamagedFileIsBalancedByRefundingNeverByGranting) {
    struct Case {
        const char* name;
        int level, points;
        std::vector<std::pair<int, int>> nodes;  // node, stored level
        int levelAfter, pointsAfter;
        // Worked case "more spent than bought": 2 + 2 + 1 = 5 spent against 2 bought, so 3 must
        // go. Node 24 gives 1, node 20 gives 2, and node 1 keeps its 2. In "an excess that ends
        // inside a node" only 1 is too much, so node 24 drops from 2 to 1.
        std::vector<std::pair<int, int>> nodesAfter;
    } cases[] = {
        {"balanced stays", 4, 1, {{2, 2}, {9, 1}}, 4, 1, {{2, 2}, {9, 1}}},
        {"too many unspent points", 3, 9, {{1, 1}}, 3, 2, {{1, 1}}},
        {"too few unspent points", 5, 0, {{1, 2}}, 5, 3, {{1, 2}}},
        {"more spent than bought", 2, 0, {{1, 2}, {20, 2}, {24, 1}}, 2, 0, {{1, 2}, {20, 0}, {24, 0}}},
        {"a node above its top level", 4, 0, {{6, 7}}, 4, 2, {{6, 2}}},
        {"negative levels and points", 1, -5, {{3, -2}}, 1, 1, {{3, 0}}},
        {"more levels than exist", 45, 45, {}, 30, 30, {}},
        {"the top level stays", 30, 30, {}, 30, 30, {}},
        {"one level past the top", 31, 31, {}, 30, 30, {}},
        {"a node one past its top", 4, 0, {{6, 3}}, 4, 2, {{6, 2}}},
        {"an excess that ends inside a node", 3, 0, {{1, 2}, {24, 2}}, 3, 0, {{1, 2}, {24, 1}}},
        {"levels beside the nodes", 5, 0, {{0, 1}, {1, 1}, {24, 2}, {25, 1}}, 5, 2, {{0, 0}, {1, 1}, {24, 2}, {25, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DB::Game_ResearchLevel = c.level;
        DB::Game_ResearchPoint = c.points;
        DB::Array_Research_Level.fill(0);
        // The bad values go straight into memory. Enter writes them to the files unchanged, and
        // the correction happens when the menu reads them back.
        for (auto [node, level] : c.nodes) DB::Array_Research_Level[static_cast<std::size_t>(node)] = level;
        Enter();
        EXPECT_EQ(DB::Game_ResearchLevel, c.levelAfter);
        EXPECT_EQ(DB::Game_ResearchPoint, c.pointsAfter);
        int spent = 0;
        // Sums the whole array, including the slots 0 and 25 that belong to no node. A level left
        // in one of them would upset the balance.
        for (int v : DB::Array_Research_Level) spent += v;
        EXPECT_EQ(spent + DB::Game_ResearchPoint, DB::Game_ResearchLevel);
        for (auto [node, level] : c.nodesAfter) EXPECT_EQ(DB::Array_Research_Level[static_cast<std::size_t>(node)], level) << node;
    }
}

using ExperimentTest = ProgressFixture;

Color Shadow(A_MainMenuInformation* m, int id) { return m->Array_Experiment_Shadow[static_cast<std::size_t>(id)]->color(); }
// The shadow colour tells the three states of a body apart: red is the applied one, faint black
// any other, white the one whose detail is open. White wins over red, so an applied body looks
// applied only while its detail is closed.
const Color kApplied{1.0f, 0.0f, 0.0f, 155.0f / 255.0f};
const Color kOther{0.0f, 0.0f, 0.0f, 50.0f / 255.0f};
const Color kShown{1.0f, 1.0f, 1.0f, 225.0f / 255.0f};
// For experiment rows this column holds the price. The artifact rows use the same column for their
// grade.
int ExperimentPrice(int id) { return TableRowAt(DB::Dictionary_Ability, kExperimentBase + id).Int("요구레벨"); }

TEST_F(ExperimentTest, BuyingNeedsThePriceAndApplyingMovesTheMark) {
    // Starts one point short of the price, so the first half of the test checks refusals and the
    // single point added later tips it.
    DB::Game_Point = ExperimentPrice(3) - 1;
    A_MainMenuInformation* m = Enter();
    EXPECT_EQ(Shadow(m, 1), kApplied);
    EXPECT_EQ(Shadow(m, 3), kOther);
    m->Button_FieldExperiment_IN();
    m->Button_Experiment(3);
    EXPECT_TRUE(m->Obj_ExperimentInf->activeSelf());
    EXPECT_EQ(Shadow(m, 3), kShown);
    EXPECT_EQ(m->Text_ExperimentName->text(), TableRowAt(DB::Dictionary_Ability, 333).Text("이름"));
    EXPECT_EQ(m->Text_ExperimentCost->text(), "P " + std::to_string(ExperimentPrice(3)));
    EXPECT_EQ(m->Text_ExperimentCost->color(), (Color{0.0f, 0.6f, 0.6f, 1.0f}));
    EXPECT_FALSE(Enabled(m->Obj_ButtonExperiment_Sale));
    // The sale button is disabled at this moment, so this shows that the handler checks the price
    // itself.
    m->Button_Experiment_Sale();
    EXPECT_FALSE(DB::Array_ExperimentON[3]);
    // Not owned: applying is refused whatever the buttons show.
    m->Button_Experiment_Select();
    EXPECT_EQ(DB::Game_ApplyExperimentID, 1);

    // The points change without the panel being told. It is therefore hidden and shown again, so
    // that the cost colour and the button are worked out for the new balance.
    DB::Game_Point += 1;
    m->Button_Experiment(3);  // hide
    m->Button_Experiment(3);  // show again with the new points
    EXPECT_TRUE(Enabled(m->Obj_ButtonExperiment_Sale));
    EXPECT_EQ(m->Text_ExperimentCost->color(), (Color{0.0f, 1.0f, 1.0f, 1.0f}));
    m->Button_Experiment_Sale();
    EXPECT_TRUE(DB::Array_ExperimentON[3]);
    EXPECT_EQ(DB::Game_Point, 0);
    EXPECT_EQ(m->Text_Point_Experiment->text(), "P 0");
    // Buying swaps the two buttons in place: the sale button goes away and the apply button takes
    // over without the detail being reopened.
    EXPECT_FALSE(m->Obj_ButtonExperiment_Sale->activeSelf());
    EXPECT_TRUE(m->Obj_ButtonExperiment_Select->activeSelf());
    // Owned: a second purchase charges nothing.
    DB::Game_Point = ExperimentPrice(3);
    m->Button_Experiment_Sale();
    EXPECT_EQ(DB::Game_Point, ExperimentPrice(3));

    m->Button_Experiment_Select();
    EXPECT_EQ(DB::Game_ApplyExperimentID, 3);
    EXPECT_EQ(Shadow(m, 1), kOther);
    // Body 3 is now the applied one, but its detail is still open, so it stays white. It turns red
    // only after the screen is closed below.
    EXPECT_EQ(Shadow(m, 3), kShown);
    EXPECT_EQ(m->Text_ExperimentSelect->text(), "<color=#FF7D7D>" + TableRowAt(DB::Dictionary_Name, 4).Text("실험체") + "</color> ");
    m->Button_FieldExperiment_OUT();
    EXPECT_EQ(Shadow(m, 3), kApplied);
    EXPECT_FALSE(m->Obj_ExperimentInf->activeSelf());
    EXPECT_FALSE(m->Obj_FieldExperiment->activeSelf());
}

TEST_F(ExperimentTest, TappingTheShownExperimentTogglesItsDetail) {
    A_MainMenuInformation* m = Enter();
    m->Button_FieldExperiment_IN();
    // Body 1 is the applied one, so hiding its detail must bring back the red shadow and not the
    // faint one.
    const bool shown[] = {true, false, true};
    for (bool expected : shown) {
        m->Button_Experiment(1);
        EXPECT_EQ(m->Obj_ExperimentInf->activeSelf(), expected);
        EXPECT_EQ(Shadow(m, 1), expected ? kShown : kApplied);
    }
    // The last pass left the detail open, so the caption can be read here: row 4 in red for the
    // applied body. Row 3 in white is the caption for a body that is not applied.
    EXPECT_EQ(m->Text_ExperimentSelect->text(), "<color=#FF7D7D>" + TableRowAt(DB::Dictionary_Name, 4).Text("실험체") + "</color> ");
    m->Button_Experiment(2);
    EXPECT_EQ(Shadow(m, 1), kApplied);
    EXPECT_EQ(m->Text_ExperimentSelect->text(), "<color=#FFFFFF>" + TableRowAt(DB::Dictionary_Name, 3).Text("실험체") + "</color> ");
    // A tag that names no experiment closes the detail.
    m->Button_Experiment(9);
    EXPECT_FALSE(m->Obj_ExperimentInf->activeSelf());
    EXPECT_EQ(m->Select_ExperimentID, 0);
    // Body 2 is neither applied nor shown any more, so it goes back to the faint shadow.
    EXPECT_EQ(Shadow(m, 2), kOther);
}

// A stored choice survives only if it names one of the bodies 1 to 5 and that body is owned. Id 5
// falls back to 1 when it is not owned and stays when it is; id 6 falls back even when its flag is
// set.
TEST_F(ExperimentTest, AStoredExperimentThatIsNoneOrNotOwnedFallsBackToTheFirst) {
    struct Case {
        int applied;
        bool ownsIt;
        int after;
    } cases[] = {{0, false, 1}, {6, false, 1}, {-2, false, 1}, {5, false, 1}, {4, true, 4}, {5, true, 5}, {6, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.applied);
        DB::Array_ExperimentON.fill(false);
        DB::Array_ExperimentON[1] = true;
        // The index is used only in cases marked as owned, so the negative id never reaches the
        // array.
        if (c.ownsIt) DB::Array_ExperimentON[static_cast<std::size_t>(c.applied)] = true;
        DB::Game_ApplyExperimentID = c.applied;
        A_MainMenuInformation* m = Enter();
        EXPECT_EQ(DB::Game_ApplyExperimentID, c.after);
        EXPECT_EQ(Shadow(m, c.after), kApplied);
    }
}

// A list that lost the free first body gets it back, whichever owned body is applied, and the
// repaired list is what the files hold.
TEST_F(ExperimentTest, AListThatLostTheFreeBodyGetsItBack) {
    // With 1 the missing body is itself the applied one; with 3 the applied body is owned and must
    // stay applied while body 1 is restored.
    for (int applied : {1, 3}) {
        SCOPED_TRACE(applied);
        DB::Array_ExperimentON.fill(false);
        DB::Array_ExperimentON[3] = true;
        DB::Game_ApplyExperimentID = applied;
        A_MainMenuInformation* m = Enter();
        EXPECT_TRUE(DB::Array_ExperimentON[1]);
        EXPECT_TRUE(DB::Array_ExperimentON[3]);
        EXPECT_EQ(DB::Game_ApplyExperimentID, applied);
        EXPECT_EQ(Shadow(m, applied), kApplied);
        // Clears the flag in memory before reading, so a true value afterwards can only have come
        // from the file.
        DB::Array_ExperimentON[1] = false;
        SaveFiles::ReadProgressFile(SaveFiles::ProgressFile::ExperimentON);
        EXPECT_TRUE(DB::Array_ExperimentON[1]) << "saved repaired";
    }
}

// Compares each portrait with the animation tables at seven moments, starting right after the
// entry, before further frames are run.
TEST_F(ExperimentTest, PortraitsCycleTheFirstThreeFramesOfEachLookEveryTenthOfASecond) {
    A_MainMenuInformation* m = Enter();
    // Indexed by body id, with an unused null entry at 0 so that ids 1 to 5 match their position.
    const std::vector<FrameMap>* looks[] = {nullptr, &DB::Dictionary_UnitAllyMotion01, &DB::Dictionary_UnitAllyMotion02,
                                            &DB::Dictionary_UnitAllyMotion03, &DB::Dictionary_UnitAllyMotion04,
                                            &DB::Dictionary_UnitAllyMotion05};
    for (int step = 0; step < 7; ++step) {
        // Steps 0 to 6 give frames 1, 2, 3, 1, 2, 3, 1: two full cycles and the start of a third,
        // so the wrap from 3 back to 1 is seen twice.
        const int frame = step % 3 + 1;
        for (int id = 1; id <= 5; ++id) {
            EXPECT_EQ(m->Array_Experiment_Motion[static_cast<std::size_t>(id)]->sprite(), looks[id]->front().at(frame))
                << "look " << id << " step " << step;
        }
        Frames(6);  // 0.1 s
    }
}

using JournalTest = ProgressFixture;

TEST_F(JournalTest, AnEntryOpensWhenItsProgressReachesTheCondition) {
    // Rows 0 and 1 hold the lengths of the two journal lists. The first list has ids from 1 and
    // the second from 41, so two entries in the second list would be 41 and 42.
    const int a = TableRowAt(DB::Dictionary_Explain, 0).Int("일지개수");
    const int b = TableRowAt(DB::Dictionary_Explain, 1).Int("일지개수");
    std::vector<int> ids;
    for (int n = 1; n <= a; ++n) ids.push_back(n);
    for (int n = 41; n <= 40 + b; ++n) ids.push_back(n);
    // Alternate below, at and above the condition.
    for (std::size_t k = 0; k < ids.size(); ++k) {
        const int need = TableRowAt(DB::Dictionary_Explain, ids[k]).Int("일지 조건 값A");
        // The remainder of k decides the case: 0 gives one below the condition, 1 exactly the
        // condition, 2 one above. Reaching the value is enough to open an entry, hence the test k
        // % 3 != 0 further down.
        DB::Array_JournalProgress[static_cast<std::size_t>(ids[k])] = need - 1 + static_cast<int>(k % 3);
    }
    A_MainMenuInformation* m = Enter();
    for (std::size_t k = 0; k < ids.size(); ++k) {
        const int id = ids[k];
        SCOPED_TRACE(id);
        engine::GameObject* entry = m->Array_JournalButton[static_cast<std::size_t>(id)];
        ASSERT_NE(entry, nullptr);
        // Parts are found by child position: 1 is the name and 2 the lock, whose own children 1 to
        // 3 are texts. Reordering the entry's children breaks these lookups.
        engine::GameObject* lock = entry->transform().GetChild(2)->gameObject();
        const bool open = k % 3 != 0;
        EXPECT_EQ(lock->activeSelf(), !open);
        EXPECT_EQ(Enabled(entry), open);
        auto* name = entry->transform().GetChild(1)->gameObject()->GetComponent<engine::Text>();
        // A locked entry hides its name as well as disabling its button.
        EXPECT_EQ(name->text(), open ? TableRowAt(DB::Dictionary_Explain, id).Text("일지 이름") : "");
        if (!open) {
            for (int c = 1; c <= 3; ++c) EXPECT_EQ(lock->transform().GetChild(c)->gameObject()->GetComponent<engine::Text>()->text(), "");
        }
    }
}

TEST_F(JournalTest, TheDetailShowsItsLinesAndRewardsAndTheTabsSwapColours) {
    A_MainMenuInformation* m = Enter();
    m->Button_FieldJournal_IN();
    const Color selected = Rgb255(255, 255, 127.5f);
    auto caption = [](engine::GameObject* tab) { return tab->transform().GetChild(0)->gameObject()->GetComponent<engine::Text>()->color(); };
    EXPECT_EQ(caption(m->Obj_ButtonJournalASelect), selected);
    // The colour of the closed tab is kept and later expected on the other tab, so the two
    // captions really have to swap.
    const Color other = caption(m->Obj_ButtonJournalBSelect);
    EXPECT_EQ(other, Rgb255(127.5f, 127.5f, 127.5f));
    m->Button_JournalBSelect();
    EXPECT_EQ(caption(m->Obj_ButtonJournalBSelect), selected);
    EXPECT_EQ(caption(m->Obj_ButtonJournalASelect), other);
    EXPECT_TRUE(m->Obj_FieldJournalB->activeSelf());
    EXPECT_FALSE(m->Obj_FieldJournalA->activeSelf());
    m->Button_JournalASelect();
    EXPECT_TRUE(m->Obj_FieldJournalA->activeSelf());

    const std::string areaCaption = TableRowAt(DB::Dictionary_Name, 4).Text("일지");
    const std::string pointsCaption = TableRowAt(DB::Dictionary_Name, 5).Text("일지");
    const int a = TableRowAt(DB::Dictionary_Explain, 0).Int("일지개수");
    const int b = TableRowAt(DB::Dictionary_Explain, 1).Int("일지개수");
    std::vector<int> ids;
    // Collects the ids of both lists, so that every entry's detail is compared with its own table
    // row.
    for (int n = 1; n <= a; ++n) ids.push_back(n);
    for (int n = 41; n <= 40 + b; ++n) ids.push_back(n);
    for (int id : ids) {
        SCOPED_TRACE(id);
        const TableRow& row = TableRowAt(DB::Dictionary_Explain, id);
        m->Button_JournalShow(m->Array_JournalButton[static_cast<std::size_t>(id)], id);
        EXPECT_TRUE(m->Obj_FieldJournalShow->activeSelf());
        EXPECT_EQ(m->Text_JournalName->text(), row.Text("일지 이름"));
        // Thirteen lines, twelve breaks, empty lines kept.
        const std::string explain = m->Text_JournalExplain->text();
        EXPECT_EQ(std::count(explain.begin(), explain.end(), '\n'), 12);
        // Only the first line is compared with the table, as a prefix of the text; the line breaks
        // counted above cover the structure of the rest.
        EXPECT_EQ(explain.substr(0, row.Text("일지 설명줄01").size()), row.Text("일지 설명줄01"));
        const int r = row.Int("일지 보상 구역");
        const int p = row.Int("일지 보상 포인트");
        std::string effect;
        // An area is named only for reward values 1 to 7, and its name stands one row further on:
        // value 3 reads row 4. The line break belongs to the area line, so points alone start
        // without one and an area alone ends with one.
        if (r >= 1 && r <= 7)
            effect = "<color=#96FF32>" + areaCaption + " : " + TableRowAt(DB::Dictionary_Explain, r + 1).Text("구역 이름") + "</color>\n";
        if (p > 0) effect += "<color=#50C8C8>" + pointsCaption + " +" + std::to_string(p) + "</color>";
        EXPECT_EQ(m->Text_JournalEffect->text(), effect);
        // With both rewards the effect takes two lines, so the explanation sits at -315 instead of
        // -290 to make room.
        EXPECT_EQ(m->Obj_JournalExplain->transform().localPosition().y, r >= 1 && p >= 1 ? -315.0f : -290.0f);
        EXPECT_EQ(m->Img_JournalPortrait->sprite(), DB::SpriteList_JournalPortrait[static_cast<std::size_t>(id)]);
    }
    // Closing the detail must leave the journal list under it open.
    m->Button_JournalShow_OUT();
    EXPECT_FALSE(m->Obj_FieldJournalShow->activeSelf());
    EXPECT_TRUE(m->Obj_FieldJournal->activeSelf());
}

using BookTest = ProgressFixture;

// Artifact rows start at 101, so the last valid artifact id is 100 plus this count.
int ArtifactCount() { return TableRowAt(DB::Dictionary_Ability, 4).Int("기술 개수"); }

std::vector<int> ArtifactsOfGrade(int grade) {
    std::vector<int> ids;
    for (int i = 1; i <= ArtifactCount(); ++i) {
        // The grade is stored as 1, 2 or 3. Scanning upwards returns the ids of a grade in
        // ascending order, which the codex test relies on for its expected list.
        if (TableRowAt(DB::Dictionary_Ability, 100 + i).Int("요구레벨") == grade) ids.push_back(100 + i);
    }
    return ids;
}

// Cards carry their id as object name, so the child names give both which cards exist and in what
// order.
std::vector<std::string> CardNames(engine::GameObject* field) {
    std::vector<std::string> names;
    for (engine::Transform* t : field->transform().children()) names.push_back(t->gameObject()->name());
    return names;
}

// First checks the size functions alone, then the pages built with them. Overflow is the height
// beyond the shortest page of 850. Card pages grow by 252 a row: 4 rows give 1045 and 8 give 2053,
// while 3 rows would give 793 and are raised to 850.
TEST_F(BookTest, ThePagesAreSizedAndOffsetByTheirRowCounts) {
    struct Case {
        int rows;
        int height, overflow;
    } items[] = {{11, 2116, 1266}, {1, 850, 0}, {5, 980, 130}}, cards[] = {{0, 850, 0}, {3, 850, 0}, {4, 1045, 195}, {8, 2053, 1203}, {9, 2305, 1455}};
    for (const Case& c : items) {
        const auto size = A_MainMenuInformation::BookItemPageSize(c.rows);
        EXPECT_EQ(size.height, c.height) << c.rows;
        EXPECT_EQ(size.overflow, c.overflow) << c.rows;
    }
    for (const Case& c : cards) {
        const auto size = A_MainMenuInformation::BookCardPageSize(c.rows);
        EXPECT_EQ(size.height, c.height) << c.rows;
        EXPECT_EQ(size.overflow, c.overflow) << c.rows;
    }

    A_MainMenuInformation* m = Enter();
    // Items: eleven cards, the halfway height and overflow rounded to even.
    EXPECT_EQ(m->Obj_FieldBook_ItemContent->GetComponent<engine::RectTransform>()->size().y, 2116.0f);
    // The list moves up by half the overflow, 1266 / 2 = 633, and the content around it moves down
    // by the same amount.
    EXPECT_EQ(m->Obj_FieldBook_Item->transform().localPosition().y, 633.0f);
    EXPECT_EQ(m->Obj_FieldBook_ItemContent->transform().localPosition().y, -633.0f);
    EXPECT_EQ(CardNames(m->Obj_FieldBook_Item).size(), 11u);
    // Abilities: all 27 in their fixed order, whatever was learned.
    const std::vector<std::string> order = {"1", "7", "5", "10", "12", "13", "16", "15", "17", "9", "3", "4", "18", "8",
                                            "2", "20", "6", "11", "19", "14", "21", "22", "23", "24", "25", "26", "27"};
    EXPECT_EQ(CardNames(m->Obj_FieldBook_Ability), order);
    EXPECT_EQ(m->Obj_FieldBook_AbilityContent->GetComponent<engine::RectTransform>()->size().y, 2305.0f);
    // Twenty-seven cards, three to a row, make nine rows with an overflow of 1455. Half of that is
    // used as 727, with the fraction dropped.
    EXPECT_EQ(m->Obj_FieldBook_Ability->transform().localPosition().y, 727.0f);
    // With three cards to a row, the fourth is the first of the second row. It is ability 10, the
    // fourth name in the order above, so its maximum level comes from row 10.
    engine::GameObject* fourth = m->Obj_FieldBook_Ability->transform().GetChild(3)->gameObject();
    EXPECT_EQ(fourth->transform().localPosition().x, -195.0f);
    EXPECT_EQ(fourth->transform().localPosition().y, 30.0f);
    auto* card = fourth->GetComponent<X_Select_AbilityShow>();
    EXPECT_EQ(card->Text_AbilityLevel->text(),
              "<color=#00FF00>MAX Lv " + TableRowAt(DB::Dictionary_Ability, 10).Text("최대레벨") + "</color>");
    // An empty codex: the note, no cards, the shortest page.
    EXPECT_EQ(m->Text_BookArifactNum->text(), "0/" + std::to_string(2 * ArtifactCount()));
    EXPECT_TRUE(m->Obj_FieldBook_ArtifactZeroExplain->activeSelf());
    EXPECT_TRUE(CardNames(m->Obj_FieldBook_Artifact).empty());
    EXPECT_EQ(m->Obj_FieldBook_ArtifactContent->GetComponent<engine::RectTransform>()->size().y, 850.0f);
    EXPECT_EQ(m->Obj_FieldBook_Artifact->transform().localPosition().y, 0.0f);
}

TEST_F(BookTest, CodexArtifactsAreListedByGradeThenAgainReinforced) {
    const std::vector<int> c = ArtifactsOfGrade(1), bGrade = ArtifactsOfGrade(2), aGrade = ArtifactsOfGrade(3);
    // The list below indexes two artifacts of grade 1 and one each of grades 2 and 3. ASSERT ends
    // the test before an empty list could be indexed.
    ASSERT_GE(c.size(), 2u);
    ASSERT_FALSE(bGrade.empty());
    ASSERT_FALSE(aGrade.empty());
    // Drawn out of order, with repeats and ids that are no artifact.
    DB::List_Book_Artifact = {aGrade[0], bGrade[0], c[1], c[0], bGrade[0], 99, 100 + ArtifactCount() + 1, -c[0]};
    A_MainMenuInformation* m = Enter();
    // Eight stored values hold only four different artifacts: the repeat, the two ids outside the
    // range and the negative id add nothing. Each artifact is listed once plain and once with a
    // negative id for its reinforced form, each half sorted by grade and then by id.
    const std::vector<std::string> expected = {std::to_string(c[0]),      std::to_string(c[1]),      std::to_string(bGrade[0]),
                                               std::to_string(aGrade[0]), std::to_string(-c[0]),     std::to_string(-c[1]),
                                               std::to_string(-bGrade[0]), std::to_string(-aGrade[0])};
    EXPECT_EQ(CardNames(m->Obj_FieldBook_Artifact), expected);
    // The total is twice the number of artifacts because both forms count.
    EXPECT_EQ(m->Text_BookArifactNum->text(), "8/" + std::to_string(2 * ArtifactCount()));
    EXPECT_FALSE(m->Obj_FieldBook_ArtifactZeroExplain->activeSelf());
    // Three rows: raised to the shortest page.
    EXPECT_EQ(m->Obj_FieldBook_ArtifactContent->GetComponent<engine::RectTransform>()->size().y, 850.0f);
    m->Button_BookArtifact();
    EXPECT_TRUE(m->Obj_FieldGroundBook_Artifact->activeSelf());
    EXPECT_FALSE(m->Obj_FieldGroundBook_Item->activeSelf());
    EXPECT_EQ(m->Text_BookArifactNum->color(), Rgb255(255, 229.5f, 153));
    EXPECT_EQ(m->Text_ButtonBook_Artifact->color(), Rgb255(255, 255, 127.5f));
    EXPECT_EQ(m->Text_ButtonBook_Item->color(), Rgb255(127.5f, 127.5f, 127.5f)) << "only the open tab is marked";
    // An unknown tab number must leave the open tab as it is.
    m->BookInf(7);  // no such tab
    EXPECT_TRUE(m->Obj_FieldGroundBook_Artifact->activeSelf());
    m->Button_BookMagic();
    EXPECT_NE(m->Text_BookArifactNum->color(), Rgb255(255, 229.5f, 153)) << "the count is lit on the artifact tab only";
}

TEST_F(BookTest, TwentyFourEntriesMakeEightRows) {
    std::vector<int> all;
    // Gathers artifacts grade by grade until there are enough ids to fill the page; only the first
    // twelve go into the codex.
    for (int g = 1; g <= 3; ++g)
        for (int id : ArtifactsOfGrade(g)) all.push_back(id);
    // Guards the range begin() + 12 used on the next line.
    ASSERT_GE(all.size(), 12u);
    DB::List_Book_Artifact.assign(all.begin(), all.begin() + 12);
    A_MainMenuInformation* m = Enter();
    EXPECT_EQ(CardNames(m->Obj_FieldBook_Artifact).size(), 24u);
    // Twelve artifacts in two forms are 24 cards, or eight rows of three. That gives height 2053
    // and overflow 1203, of which half is used as 601.
    EXPECT_EQ(m->Obj_FieldBook_ArtifactContent->GetComponent<engine::RectTransform>()->size().y, 2053.0f);
    EXPECT_EQ(m->Obj_FieldBook_Artifact->transform().localPosition().y, 601.0f);
    EXPECT_EQ(m->Obj_FieldBook_ArtifactContent->transform().localPosition().y, -601.0f);
}

TEST_F(BookTest, AnAbilityCardOpensTheDetailWithTheUnitsDefaults) {
    A_MainMenuInformation* m = Enter();
    Frames(1);  // the unit component writes its defaults when it starts
    m->Button_Book_IN();
    m->Button_BookAbility();
    engine::GameObject* first = m->Obj_FieldBook_Ability->transform().GetChild(0)->gameObject();
    first->GetComponent<X_Select_AbilityShow>()->Button_Select();
    // The detail panel belongs to the unit component on the main camera and not to the menu
    // component, so the card click has to reach a second component.
    auto* unit = m->Obj_MainCamera->GetComponent<C_Battle_AllyUnit>();
    ASSERT_TRUE(unit->Obj_FieldAbilityDetail->activeSelf());
    EXPECT_EQ(unit->Text_AbilityDetailName->text(), TableRowAt(DB::Dictionary_Ability, 1).Text("이름"));
    EXPECT_EQ(unit->Array_AbilityStatus_Value[1]->text(), "30");
    // English keeps the two columns centred.
    EXPECT_EQ(unit->Obj_FieldAbilityDetail_Status->transform().localPosition().x, 0.0f);
    // The back key closes the detail before the encyclopedia under it.
    BackKey();
    EXPECT_FALSE(unit->Obj_FieldAbilityDetail->activeSelf());
    EXPECT_TRUE(m->Obj_FieldBook->activeSelf());
    BackKey();
    EXPECT_FALSE(m->Obj_FieldBook->activeSelf());
}

using ProgressBackKeyTest = ProgressFixture;

// Opens every progress panel on top of the others and then presses back once for each, checking
// that a single press closes one panel and nothing else.
TEST_F(ProgressBackKeyTest, EachPanelClosesInTurnThenTheExitDialogOpens) {
    A_MainMenuInformation* m = Enter();
    m->Button_FieldJournal_IN();
    m->Button_JournalShow(m->Array_JournalButton[1], 1);
    m->Button_FieldExperiment_IN();
    m->Button_Book_IN();
    m->Button_Research_IN();
    m->Button_ResearchPurchase_IN();
    // A node is selected while the purchase panel is open, so the later check can show that
    // closing the research screen clears the selection.
    m->Button_Research(2);
    // The expected order is the reverse of the opening order, with the panel opened last closing
    // first.
    engine::GameObject* order[] = {m->Obj_FieldResearchPurchase, m->Obj_FieldResearch, m->Obj_FieldBook,
                                   m->Obj_FieldExperiment, m->Obj_FieldJournalShow, m->Obj_FieldJournal};
    for (std::size_t k = 0; k < std::size(order); ++k) {
        SCOPED_TRACE(order[k]->name());
        EXPECT_TRUE(order[k]->activeSelf());
        BackKey();
        EXPECT_FALSE(order[k]->activeSelf());
        // All panels further down the list must still be open, which would catch a press that
        // closes two at once.
        for (std::size_t later = k + 1; later < std::size(order); ++later) EXPECT_TRUE(order[later]->activeSelf()) << order[later]->name();
        EXPECT_FALSE(m->Obj_CanvasGameExit->activeSelf());
    }
    EXPECT_EQ(m->Select_ResearchID, 0);
    // With no panel left open, the same key now leads to the exit dialog.
    BackKey();
    EXPECT_TRUE(m->Obj_CanvasGameExit->activeSelf());
}

}  // namespace

namespace {

using AreaBarTest = ProgressFixture;

// Marks the table may hold equal, or at zero: the bars stay between empty and full, never NaN.
TEST_F(AreaBarTest, TwoEqualMarksNeverDivideByZero) {
    A_MainMenuInformation* m = Enter();
    // Bar A fills from zero to the first mark and bar B from the first mark to the second. With
    // equal marks B has no length: at 600 of 600 it is still empty, and above that it is full.
    // With both marks at zero, a record of 0 leaves both empty and a record of 50 fills both.
    struct Case {
        const char* name;
        int m3, m4, best;
        float a, b;
    } cases[] = {
        {"below equal marks", 600, 600, 300, 0.5f, 0.0f},
        {"at equal marks", 600, 600, 600, 1.0f, 0.0f},
        {"above equal marks", 600, 600, 900, 1.0f, 1.0f},
        {"no marks, no record", 0, 0, 0, 0.0f, 0.0f},
        {"no marks, a record", 0, 0, 50, 1.0f, 1.0f},
    };
    // The table is static, so the whole of it is copied before row 3 is replaced and put back at
    // the end.
    const Table original = DB::Dictionary_Explain;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Makes a one-row table through the same CSV reader, so the marks can be chosen freely
        // while the columns keep the names the area code looks up.
        const Table row = Z_CSVReader::ReadText("구역 이름,구역 기록,결과03,결과04\nTest,생존시간," + std::to_string(c.m3) + "," +
                                                std::to_string(c.m4) + "\n");
        // back() on an empty table would be undefined, so the parse result is checked first.
        ASSERT_FALSE(row.empty());
        DB::Dictionary_Explain[3] = row.back();
        DB::Array_AreaBestScoreNum[3] = c.best;
        // Recomputes both bars from the replaced row and record without entering the menu again.
        m->Area_Information(3);
        EXPECT_EQ(m->Img_AreaProgressBar_A->fillAmount(), c.a);
        EXPECT_EQ(m->Img_AreaProgressBar_B->fillAmount(), c.b);
    }
    DB::Dictionary_Explain = original;
}

}  // namespace
