// Encyclopedia: the item, ability, magic and artifact pages, built once per menu build, and the tabs.
#include "game/menu/A_MainMenuInformation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/MenuUi.h"
#include "game/progression/X_Select_AbilityShow.h"
#include "game/progression/X_Select_Artifact.h"
#include "game/state/IdFamilies.h"
#include "game/state/Z_Database.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace menu_ui;
using DB = Z_Database;

namespace {

// Fills four pages with cards and switches between them by tab. Book_Information gathers a list of
// ids for each page, turns its length into a page size and hands both to Build_BookPage, which
// copies the cards. After that the tab buttons just go through BookInf, which toggles pages and
// recolours captions without rebuilding anything. Build_BookPage adds cards and removes none, so a
// second run over the same fields would lay a second set on top of the first.
constexpr int kItemIds[] = {301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 311};
// The ability page's order is fixed: spells by kind, then the counted abilities.
constexpr int kAbilityIds[] = {1, 7, 5, 10, 12, 13, 16, 15, 17, 9, 3, 4, 18, 8, 2, 20, 6, 11, 19, 14, 21, 22, 23, 24, 25, 26, 27};
// One below the first artifact id, so a 1-based index i gives the i-th artifact as kArtifactBase +
// i.
constexpr int kArtifactBase = kFirstArtifactId - 1;
// Stands in for "no upper limit" in the page size clamps, where just the lower bound is meant to
// act.
constexpr float kMaxHeight = 9999999.0f;

const engine::Color kTabSelected = Rgb255(255.0f, 255.0f, 127.5f);
const engine::Color kTabOther = Rgb255(127.5f, 127.5f, 127.5f);

// Under the default rounding mode a half goes to the even neighbour: 1358.5 becomes 1358, while
// 979.5 becomes 980.
int RoundEven(float v) { return static_cast<int>(std::nearbyint(v)); }

// Division rounded up, so a part-filled last row still counts: 27 cards in 3 columns take 9 rows,
// 28 take 10, and none take 0.
int Rows(int count, int columns) { return (count + columns - 1) / columns; }

}  // namespace

// Orders the found artifacts by sign, then grade 1 to 3, then id. If base+1 has grade 2 and base+3
// has grade 1, the result is base+3, base+1, -(base+3), -(base+1). A grade outside 1..3 keeps an
// artifact off the page.
std::vector<int> A_MainMenuInformation::BookArtifactList() {
    const int n = TableRowAt(DB::Dictionary_Ability, 4).Int("기술 개수");
    auto inCodex = [](int id) {
        return std::find(DB::List_Book_Artifact.begin(), DB::List_Book_Artifact.end(), id) != DB::List_Book_Artifact.end();
    };
    std::vector<int> list;
    for (int sign : {1, -1}) {
        for (int grade = 1; grade <= 3; ++grade) {
            for (int i = 1; i <= n; ++i) {
                const int id = kArtifactBase + i;
                // Both lookups use the positive id, and the sign is put on only when the entry is
                // stored. One codex entry therefore yields two cards, one for each sign.
                if (inCodex(id) && TableRowAt(DB::Dictionary_Ability, id).Int("요구레벨") == grade) list.push_back(sign * id);
            }
        }
    }
    return list;
}

// The page is at least 850 high, and the overflow is the part beyond that. The 11 items give 32 +
// 11 * 189.5 = 2116.5, so height 2116 and overflow 1266 after rounding to even; up to 4 rows fit
// with no overflow.
A_MainMenuInformation::BookPageSize A_MainMenuInformation::BookItemPageSize(int rows) {
    const float h = 32.0f + static_cast<float>(rows) * 189.5f;
    return {RoundEven(engine::Clamp(h, 850.0f, kMaxHeight)), RoundEven(engine::Clamp(h - 850.0f, 0.0f, kMaxHeight))};
}

// The 813 is 850 less the 37 of margin, so the overflow is again height minus 850. Nine rows give
// 2305 and 1455; three rows would need 793 and are raised to 850 with overflow 0.
A_MainMenuInformation::BookPageSize A_MainMenuInformation::BookCardPageSize(int rows) {
    const float r = static_cast<float>(rows);
    return {RoundEven(engine::Clamp(37.0f + 252.0f * r, 850.0f, kMaxHeight)), RoundEven(engine::Clamp(252.0f * r - 813.0f, 0.0f, kMaxHeight))};
}

// Sizes the page's scroll content, lines its field up with the top, and copies one named card
// per id: one column of item cards, or three columns of cards.
void A_MainMenuInformation::Build_BookPage(engine::GameObject* field, engine::GameObject* content, const engine::Prefab& sheet,
                                           const std::vector<int>& ids, bool cards, BookPageSize size) {
    if (!field || !content) return;
    if (auto* rect = content->GetComponent<engine::RectTransform>()) rect->setSize({rect->size().x, static_cast<float>(size.height)});
    // Field and content move by the same amount in opposite directions. An overflow of 1455 halves
    // to 727 in integer division, and a page without overflow leaves both at 0.
    const int half = size.overflow / 2;
    field->transform().setLocalPosition({0.0f, static_cast<float>(half), 0.0f});
    content->transform().setLocalPosition({0.0f, static_cast<float>(-half), 0.0f});
    // Checked after the sizing, so a page without a sheet still gets its height and position and
    // simply stays empty.
    if (!sheet) return;
    engine::Scene* scene = gameObject()->scene();
    for (std::size_t k = 0; k < ids.size(); ++k) {
        const int i = static_cast<int>(k);
        // Columns sit at x -195, 0 and 195, and rows step down by 280, so the fifth card (i = 4)
        // lands at 0, 30. Item cards go straight down in steps of 210.
        const engine::Vec3 at = cards ? engine::Vec3{-195.0f + 195.0f * static_cast<float>(i % 3), 310.0f - 280.0f * static_cast<float>(i / 3), 0.0f}
                                      : engine::Vec3{0.0f, 345.0f - 210.0f * static_cast<float>(i), 0.0f};
        engine::GameObject* card = scene->Instantiate(sheet, &field->transform());
        card->transform().setLocalPosition(at);
        // The name holds the id as text, minus sign included for the second artifact set. It is
        // set before the two start calls below, which are given no id of their own.
        card->setName(std::to_string(ids[k]));
        if (auto* ability = card->GetComponent<X_Select_AbilityShow>()) ability->Start_AbilityShow();
        if (auto* artifact = card->GetComponent<X_Select_Artifact>()) artifact->Start_Artifact();
        card->SetActive(true);
    }
}

void A_MainMenuInformation::Book_Information() {
    const std::vector<int> items(std::begin(kItemIds), std::end(kItemIds));
    const std::vector<int> abilities(std::begin(kAbilityIds), std::end(kAbilityIds));
    const std::vector<int> artifacts = BookArtifactList();
    // The magic page: the spells alone, in id order, as the ability page draws them.
    std::vector<int> spells;
    for (int id : kAbilityIds)
        if (TableRowAt(DB::Dictionary_Ability, id).Text("유형") == "마법") spells.push_back(id);
    std::sort(spells.begin(), spells.end());

    Build_BookPage(Obj_FieldBook_Item, Obj_FieldBook_ItemContent, Obj_ItemSheet, items, false,
                   BookItemPageSize(static_cast<int>(items.size())));
    Build_BookPage(Obj_FieldBook_Ability, Obj_FieldBook_AbilityContent, Obj_AbilitySheet, abilities, true,
                   BookCardPageSize(Rows(static_cast<int>(abilities.size()), 3)));
    Build_BookPage(Obj_FieldBook_Magic, Obj_FieldBook_MagicContent, Obj_AbilitySheet, spells, true,
                   BookCardPageSize(Rows(static_cast<int>(spells.size()), 3)));
    const int n = static_cast<int>(artifacts.size());
    // Doubled because BookArtifactList can list each artifact under both signs; three found
    // artifacts out of ten show as 6/20.
    const int all = 2 * TableRowAt(DB::Dictionary_Ability, 4).Int("기술 개수");
    SetText(Text_BookArifactNum, std::to_string(n) + "/" + std::to_string(all));
    SetActive(Obj_FieldBook_ArtifactZeroExplain, n < 1);
    Build_BookPage(Obj_FieldBook_Artifact, Obj_FieldBook_ArtifactContent, Obj_ArtifactSheet, artifacts, true,
                   BookCardPageSize(Rows(n, 3)));
    // Leaves the item page open after a build, whichever tab was chosen before.
    BookInf(1);
}

// An id outside 1..4 returns before anything is touched, so the current tab stays as it was.
void A_MainMenuInformation::BookInf(int PJournalID) {
    if (PJournalID < 1 || PJournalID > 4) return;
    engine::GameObject* pages[] = {Obj_FieldGroundBook_Item, Obj_FieldGroundBook_Ability, Obj_FieldGroundBook_Magic,
                                   Obj_FieldGroundBook_Artifact};
    engine::Text* captions[] = {Text_ButtonBook_Item, Text_ButtonBook_Ability, Text_ButtonBook_Magic, Text_ButtonBook_Artifact};
    for (int t = 1; t <= 4; ++t) {
        SetActive(pages[t - 1], t == PJournalID);
        SetColor(captions[t - 1], t == PJournalID ? kTabSelected : kTabOther);
    }
    // The artifact count follows the tab too: it is highlighted on page 4 and grey on the others.
    SetColor(Text_BookArifactNum, PJournalID == 4 ? Rgb255(255.0f, 229.5f, 153.0f) : Rgb255(168.0f, 168.0f, 168.0f));
}

// The click is played here and not in BookInf, so the tab choice at the end of Book_Information
// makes no click.
void A_MainMenuInformation::Button_BookItem() {
    PlayClick();
    BookInf(1);
}

void A_MainMenuInformation::Button_BookAbility() {
    PlayClick();
    BookInf(2);
}

void A_MainMenuInformation::Button_BookMagic() {
    PlayClick();
    BookInf(3);
}

void A_MainMenuInformation::Button_BookArtifact() {
    PlayClick();
    BookInf(4);
}

// Shows the panel without touching the pages, so it reopens on the tab last passed to BookInf.
void A_MainMenuInformation::Button_Book_IN() {
    SetActive(Obj_FieldBook, true);
    Feedback(Obj_ButtonBook_IN);
}

void A_MainMenuInformation::Button_Book_OUT() {
    SetActive(Obj_FieldBook, false);
    Feedback(Obj_ButtonBook_OUT);
}
