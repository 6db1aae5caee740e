// Research: research levels bought for points, and research points spent on and taken back from
// the 24 nodes.
#include "game/menu/A_MainMenuInformation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/MenuUi.h"
#include "game/state/Z_Database.h"

#include <string>

using namespace menu_ui;
using DB = Z_Database;

namespace {

constexpr int kNodeCount = 24;
constexpr int kMaxNodeLevel = 2;
// At most 30 levels can be bought while the 24 nodes take 2 each, 48 in all, so a player can never
// fill every node.
constexpr int kMaxResearchLevel = 30;
// The ability table row is the base plus the node id: node 5 reads row 225 for level 1 and row 265
// for level 2.
constexpr int kLevel1Row = 220;
constexpr int kLevel2Row = 260;

constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kGreyText{0.4f, 0.4f, 0.4f, 1.0f};

// Portrait colours by node level, not selected and selected.
const engine::Color kNormal[3] = {Rgb255(120.0f, 120.0f, 120.0f), Rgb255(255.0f, 230.0f, 130.0f), Rgb255(255.0f, 160.0f, 120.0f)};
// Indexed by node level 0 to 2 like kNormal, so a level must be inside that range before it is
// used as an index.
const engine::Color kSelected[3] = {kWhite, Rgb255(255.0f, 255.0f, 200.0f), Rgb255(255.0f, 220.0f, 180.0f)};

// Slot 0 of the arrays is not a node, which lets Select_ResearchID use 0 for "nothing selected".
bool IsNode(int id) { return id >= 1 && id <= kNodeCount; }

// Returns a reference, so callers change the stored level through it. The id is not checked here;
// callers pass 1 to 24.
int& NodeLevel(int id) { return DB::Array_Research_Level[static_cast<std::size_t>(id)]; }

std::string Label(int row) { return TableRowAt(DB::Dictionary_Name, row).Text("연구"); }

// The price of research level n: rows 1 to 30 of the explain table.
int LevelPrice(int level) { return TableRowAt(DB::Dictionary_Explain, level).Int("연구포인트 적용"); }

void SetScale(engine::Image* image, float s) {
    if (image) image->gameObject()->transform().setLocalScale({s, s, 1.0f});
}

}  // namespace

// Restores the rule the screen depends on: unspent points equal levels bought minus the sum of all
// node levels. Returns true only if a stored value had to change, so that the caller saves only
// then.
bool A_MainMenuInformation::Research_Repair() {
    bool changed = false;
    auto fix = [&changed](int& value, int fixed) {
        if (value != fixed) {
            value = fixed;
            changed = true;
        }
    };
    // The bought level is bounded first because both the give-back loop and the final point count
    // measure against it.
    fix(DB::Game_ResearchLevel, engine::Clamp(DB::Game_ResearchLevel, 0, kMaxResearchLevel));
    int spent = 0;
    for (std::size_t i = 0; i < DB::Array_Research_Level.size(); ++i) {
        const int id = static_cast<int>(i);
        int& level = DB::Array_Research_Level[i];
        // Slots that are not nodes are forced to 0, so they add nothing to the sum below.
        fix(level, IsNode(id) ? engine::Clamp(level, 0, kMaxNodeLevel) : 0);
        spent += level;
    }
    // More spent than bought: the last nodes give their levels back until the books balance.
    for (int id = kNodeCount; id >= 1 && spent > DB::Game_ResearchLevel; --id) {
        // With 5 levels bought, 7 spent and node 24 at level 2, node 24 drops to 0, spent reaches
        // 5 and the lower nodes keep their levels.
        while (NodeLevel(id) > 0 && spent > DB::Game_ResearchLevel) {
            --NodeLevel(id);
            --spent;
            changed = true;
        }
    }
    // The levels bought are what the player paid for; the unspent points are what is left of them.
    fix(DB::Game_ResearchPoint, DB::Game_ResearchLevel - spent);
    return changed;
}

// Draws the screen with no node selected. The repair runs first so that the texts and portrait
// colours below show corrected values.
void A_MainMenuInformation::Research_Information() {
    if (Research_Repair()) Save();
    // The price is that of the next level, so it is read only below level 30; at the top there is
    // no next row to price.
    if (DB::Game_ResearchLevel < kMaxResearchLevel) Select_ResearchCost = LevelPrice(DB::Game_ResearchLevel + 1);
    SetText(Text_ResearchPoint, std::to_string(DB::Game_ResearchPoint));
    SetText(Text_ResearchName, Label(1));
    SetText(Text_ResearchLevel, "");
    SetText(Text_ResearchEffect, Label(2));
    for (int id = 1; id <= kNodeCount; ++id) {
        const int level = NodeLevel(id);
        if (level >= 0 && level <= kMaxNodeLevel) SetColor(Array_ReseachPortrait[static_cast<std::size_t>(id)], kNormal[level]);
    }
    if (DB::Game_ResearchLevel >= kMaxResearchLevel) {
        Research_MaxState();
    } else {
        SetText(Text_ButtonResearchPurchase_IN, "<color=#32FF64>" + Label(3) + "</color>");
    }
}

// Fills the panel for one node at the given level. Levels 0 and 1 both show the level 1 effect,
// and the first dot tells whether it is already bought; level 2 lights both dots and shows the
// level 2 effect.
void A_MainMenuInformation::Research_Detail(int id, int level) {
    std::string dots = level >= 1 ? "<color=#FFFFC8>●</color> " : "<color=#7D7D7D>●</color> ";
    dots += level == 2 ? "<color=#FFFFC8>  ●</color> " : "<color=#7D7D7D>  ●</color> ";
    SetText(Text_ResearchLevel, dots);

    const TableRow& row = TableRowAt(DB::Dictionary_Ability, (level == 2 ? kLevel2Row : kLevel1Row) + id);
    const int lines = row.Int("효과 설명줄 개수");
    std::string effect;
    // The colour cell is placed before the text and closed by the tag added here. A row with no
    // lines leaves the effect empty.
    if (lines >= 1) effect = row.Text("설명줄01 색깔") + row.Text("효과 설명줄01") + "</color>";
    if (lines >= 2) effect += ",  " + row.Text("설명줄02 색깔") + row.Text("효과 설명줄02") + "</color>";
    SetText(Text_ResearchEffect, effect);

    // Spending needs a free point and a level below 2, refunding needs a level of at least 1; at
    // level 1 with a point left both buttons work.
    const bool canSpend = level <= 1 && DB::Game_ResearchPoint >= 1;
    SetButtonEnabled(Obj_ButtonResearch_Select, canSpend);
    SetColor(Text_ButtonResearch_Select, canSpend ? kWhite : kGreyText);
    const bool canRefund = level >= 1;
    SetButtonEnabled(Obj_ButtonResearch_Cancel, canRefund);
    SetColor(Text_ButtonResearch_Cancel, canRefund ? kWhite : kGreyText);
}

// Returns the node's portrait to its unselected look and the panel to its prompt texts. It also
// swaps the spend and refund buttons for the purchase button, the reverse of what Button_Research
// does.
void A_MainMenuInformation::Research_Deselect() {
    // The id is kept before the selection is cleared, since the portrait still has to be found by
    // it.
    const int id = Select_ResearchID;
    Select_ResearchID = 0;
    if (IsNode(id)) {
        engine::Image* portrait = Array_ReseachPortrait[static_cast<std::size_t>(id)];
        // Uses the level remembered at selection, which Research_AfterChange keeps in step with
        // the stored one.
        if (Select_ResearchLevelNum >= 0 && Select_ResearchLevelNum <= kMaxNodeLevel) SetColor(portrait, kNormal[Select_ResearchLevelNum]);
        SetScale(portrait, 0.5f);
    }
    SetText(Text_ResearchName, Label(1));
    SetText(Text_ResearchLevel, "");
    SetText(Text_ResearchEffect, Label(2));
    SetActive(Obj_ButtonResearchPurchase_IN, true);
    SetActive(Obj_ButtonResearch_Select, false);
    SetActive(Obj_ButtonResearch_Cancel, false);
}

void A_MainMenuInformation::Button_Research(int Button_Tagint) {
    PlayClick();
    // Only a node can be selected; a tag outside 1..24 leaves the selection as it is.
    if (!IsNode(Button_Tagint)) return;
    const int prev = Select_ResearchID;
    // A second tap on the selected node works as a toggle and clears the selection.
    if (Button_Tagint == prev) {
        Research_Deselect();
        return;
    }
    // The previous portrait is restored before Select_ResearchLevelNum is overwritten, because its
    // colour depends on that old level.
    if (IsNode(prev)) {
        engine::Image* old = Array_ReseachPortrait[static_cast<std::size_t>(prev)];
        if (Select_ResearchLevelNum >= 0 && Select_ResearchLevelNum <= kMaxNodeLevel) SetColor(old, kNormal[Select_ResearchLevelNum]);
        SetScale(old, 0.5f);
    }
    const int id = Button_Tagint;
    Select_ResearchID = id;
    // Clamped because the level indexes kSelected, which has three entries.
    const int level = engine::Clamp(NodeLevel(id), 0, kMaxNodeLevel);
    Select_ResearchLevelNum = level;
    engine::Image* portrait = Array_ReseachPortrait[static_cast<std::size_t>(id)];
    SetColor(portrait, kSelected[level]);
    SetScale(portrait, 0.52f);
    // The name is taken from the level 1 row at every level; only the effect text changes rows.
    SetText(Text_ResearchName, TableRowAt(DB::Dictionary_Ability, kLevel1Row + id).Text("이름"));
    Research_Detail(id, level);
    SetActive(Obj_ButtonResearchPurchase_IN, false);
    SetActive(Obj_ButtonResearch_Select, true);
    SetActive(Obj_ButtonResearch_Cancel, true);
}

void A_MainMenuInformation::Button_ResearchBackGround() {
    if (Select_ResearchID != 0) Research_Deselect();
}

// Shared ending of spending and refunding. It needs a selected node whose level is 0 to 2, which
// the guards of both callers ensure, and it must run after both the points and the node level have
// changed, since it draws from them and then saves them.
void A_MainMenuInformation::Research_AfterChange() {
    const int id = Select_ResearchID;
    const int level = NodeLevel(id);
    Select_ResearchLevelNum = level;
    SetColor(Array_ReseachPortrait[static_cast<std::size_t>(id)], kSelected[level]);
    Research_Detail(id, level);
    Refresh_PointTexts();
    SetText(Text_ResearchPoint, std::to_string(DB::Game_ResearchPoint));
    Save();
}

void A_MainMenuInformation::Button_Research_Select() {
    // Guarded beyond the button's state: a node must be selected and below its top level.
    if (!IsNode(Select_ResearchID) || NodeLevel(Select_ResearchID) >= kMaxNodeLevel) return;
    // Tests the remembered level and the points as well, so a tap with no point left cannot push
    // the balance below zero.
    if (Select_ResearchLevelNum > 1 || DB::Game_ResearchPoint < 1) return;
    // The point and the node level move by one in opposite directions, which keeps points plus
    // node levels equal to the levels bought.
    DB::Game_ResearchPoint -= 1;
    Feedback(Obj_ButtonResearch_Select);
    NodeLevel(Select_ResearchID) += 1;
    Research_AfterChange();
}

void A_MainMenuInformation::Button_Research_Cancel() {
    if (!IsNode(Select_ResearchID) || NodeLevel(Select_ResearchID) < 1) return;
    if (Select_ResearchLevelNum < 1) return;
    // A refund returns the full point, so moving a point between nodes costs nothing.
    DB::Game_ResearchPoint += 1;
    Feedback(Obj_ButtonResearch_Cancel);
    NodeLevel(Select_ResearchID) -= 1;
    Research_AfterChange();
}

void A_MainMenuInformation::Button_Research_IN() {
    Select_ResearchID = 0;
    Feedback(Obj_ButtonFieldResearch_IN);
    SetActive(Obj_FieldResearch, true);
}

void A_MainMenuInformation::Button_Research_OUT() {
    Feedback(Obj_ButtonFieldResearch_OUT);
    SetActive(Obj_FieldResearch, false);
    // Deselecting on the way out resets the portrait and buttons, so the screen opens next time
    // without a highlighted node.
    if (Select_ResearchID != 0) Research_Deselect();
    Select_ResearchID = 0;
    Save();
}

// Prepares the purchase panel for the next level. Call it only below level 30: at level 29 it
// reads price row 30, the last one.
void A_MainMenuInformation::Research_PurchaseState() {
    Select_ResearchCost = LevelPrice(DB::Game_ResearchLevel + 1);
    SetButtonEnabled(Obj_ButtonResearchPurchase_Select, true);
    SetButtonEnabled(Obj_ButtonResearchPurchase_IN, true);
    SetText(Text_ButtonResearchPurchase_IN, "<color=#32FF64>" + Label(3) + "</color>");
    SetText(Text_ResearchPurchase_Cost, "P " + std::to_string(Select_ResearchCost));
    // Having exactly the price is enough to buy; only a smaller balance disables the button and
    // dims the texts.
    if (DB::Game_Point < Select_ResearchCost) {
        SetButtonEnabled(Obj_ButtonResearchPurchase_Select, false);
        SetColor(Text_ResearchPurchase_Explain, {0.5f, 0.5f, 0.5f, 1.0f});
        SetColor(Text_ResearchPurchase_Cost, {0.623f, 0.3f, 0.0f, 1.0f});
    } else {
        SetButtonEnabled(Obj_ButtonResearchPurchase_Select, true);
        SetColor(Text_ResearchPurchase_Explain, {0.2f, 1.0f, 0.2f, 1.0f});
        SetColor(Text_ResearchPurchase_Cost, {1.0f, 0.5f, 0.0f, 1.0f});
    }
}

// Closes the purchase for good once level 30 is reached: both purchase buttons go dead, the price
// is emptied and the next level's number is hidden, leaving the current level alone in the panel.
void A_MainMenuInformation::Research_MaxState() {
    SetButtonEnabled(Obj_ButtonResearchPurchase_Select, false);
    SetButtonEnabled(Obj_ButtonResearchPurchase_IN, false);
    SetText(Text_ButtonResearchPurchase_IN, "<color=#FF6464>" + Label(4) + " </color> ");
    SetText(Text_ResearchPurchase_Explain, Label(4));
    SetColor(Text_ResearchPurchase_Explain, {1.0f, 0.4f, 0.4f, 1.0f});
    SetText(Text_ResearchPurchase_Cost, "");
    if (Obj_ResearchPurchase_Level_P) Obj_ResearchPurchase_Level_P->transform().setLocalPosition({0.0f, 50.0f, 0.0f});
    SetActive(Obj_ResearchPurchase_Level_U, false);
    SetActive(Obj_ResearchPurchase_Display, false);
}

void A_MainMenuInformation::Button_ResearchPurchase_IN() {
    SetText(Text_ResearchPurchase_Level_P, std::to_string(DB::Game_ResearchLevel));
    SetText(Text_ResearchPurchase_Level_U, std::to_string(DB::Game_ResearchLevel + 1));
    // At the top level the panel keeps the look that Research_MaxState gave it.
    if (DB::Game_ResearchLevel < kMaxResearchLevel) Research_PurchaseState();
    Feedback(Obj_ButtonResearchPurchase_IN);
    SetActive(Obj_FieldResearchPurchase, true);
}

void A_MainMenuInformation::Button_ResearchPurchase_Select() {
    // No price is charged beyond the last level, whatever the button's state.
    if (DB::Game_ResearchLevel >= kMaxResearchLevel || DB::Game_Point < Select_ResearchCost) return;
    // The charge must come before Research_PurchaseState, which replaces Select_ResearchCost with
    // the price of the following level.
    DB::Game_Point -= Select_ResearchCost;
    // Level and unspent points rise together, so the sum that Research_Repair checks still holds.
    DB::Game_ResearchLevel += 1;
    DB::Game_ResearchPoint += 1;
    SetText(Text_ResearchPurchase_Level_P, std::to_string(DB::Game_ResearchLevel));
    SetText(Text_ResearchPurchase_Level_U, std::to_string(DB::Game_ResearchLevel + 1));
    Refresh_PointTexts();
    // Buying level 30 takes the second branch; any earlier purchase reloads the price and tests
    // the remaining points against it.
    if (DB::Game_ResearchLevel < kMaxResearchLevel) {
        Research_PurchaseState();
    } else {
        Research_MaxState();
    }
    Feedback(Obj_ButtonResearchPurchase_Select);
    Refresh_PointTexts();
    SetText(Text_ResearchPoint, std::to_string(DB::Game_ResearchPoint));
    Save();
}

void A_MainMenuInformation::Button_ResearchPurchase_OUT() {
    Feedback(Obj_ButtonResearchPurchase_OUT);
    SetActive(Obj_FieldResearchPurchase, false);
}
