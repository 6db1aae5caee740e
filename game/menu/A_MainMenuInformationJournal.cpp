// Journal: two groups of goal entries, locked until their progress reaches the condition, and
// the detail of a completed entry.
#include "game/menu/A_MainMenuInformation.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/MenuUi.h"
#include "game/state/Z_Database.h"

#include <cstdio>
#include <string>

using namespace menu_ui;
using DB = Z_Database;

namespace {

// Shows each journal entry as locked or open and fills the detail panel for the one tapped.
// Journal_BuildStep walks both groups and calls Journal_Information for each id, which compares
// the stored progress with the table's condition. A locked entry has its button disabled, and an
// open one leads to Button_JournalShow. Progress is only read here, so an entry's look changes
// when Journal_Information runs for it again.
const engine::Color kTabSelected = Rgb255(255.0f, 255.0f, 127.5f);
const engine::Color kTabOther = Rgb255(127.5f, 127.5f, 127.5f);

// Slot 0 is not an entry, and the array size is an exclusive bound. The bound comes from the
// progress array alone, so the button and portrait arrays need at least as many slots.
bool IsJournal(int id) { return id >= 1 && id < static_cast<int>(DB::Array_JournalProgress.size()); }

// A null parent or an index out of range gives nullptr, which lets ChildText and
// Journal_Information look up nested children without checking each level.
engine::GameObject* Child(engine::GameObject* o, int index) {
    if (!o || index < 0 || index >= o->transform().childCount()) return nullptr;
    return o->transform().GetChild(index)->gameObject();
}

engine::Text* ChildText(engine::GameObject* o, int index) {
    engine::GameObject* c = Child(o, index);
    return c ? c->GetComponent<engine::Text>() : nullptr;
}

void TabColours(engine::GameObject* selected, engine::GameObject* other) {
    SetColor(ChildText(selected, 0), kTabSelected);
    SetColor(ChildText(other, 0), kTabOther);
}

}  // namespace

// Relies on the child order of the button: 0 is the portrait, 1 the name and 2 the lock cover,
// whose own children 1 to 3 are texts.
void A_MainMenuInformation::Journal_Information(int JournalNum) {
    if (!IsJournal(JournalNum)) return;
    const auto n = static_cast<std::size_t>(JournalNum);
    engine::GameObject* button = Array_JournalButton[n];
    if (!button) return;
    const TableRow& row = TableRowAt(DB::Dictionary_Explain, JournalNum);
    engine::GameObject* lock = Child(button, 2);
    // Reaching the condition exactly is enough: with a condition of 10, progress 9 stays locked
    // and 10 opens.
    if (DB::Array_JournalProgress[n] < row.Int("일지 조건 값A")) {
        SetActive(lock, true);
        SetButtonEnabled(button, false);
        // Blanks the lock's texts and returns, so portrait and name are left untouched while the
        // entry is locked.
        for (int k = 1; k <= 3; ++k) SetText(ChildText(lock, k), "");
        return;
    }
    SetActive(lock, false);
    SetButtonEnabled(button, true);
    if (engine::GameObject* image = Child(button, 0)) {
        if (auto* portrait = image->GetComponent<engine::Image>()) portrait->setSprite(DB::SpriteList_JournalPortrait[n]);
    }
    SetText(ChildText(button, 1), row.Text("일지 이름"));
}

// Feedback comes before the id check, so a tap with an unknown tag still gets a response although
// no panel opens.
void A_MainMenuInformation::Button_JournalShow(engine::GameObject* PObjJournal, int PJournalID) {
    Feedback(PObjJournal);
    // Only a journal id has a detail; a tag that names none opens nothing.
    if (!IsJournal(PJournalID)) return;
    SetText(Text_JournalName, "");
    SetText(Text_JournalExplain, "");
    SetText(Text_JournalEffect, "");
    const TableRow& row = TableRowAt(DB::Dictionary_Explain, PJournalID);
    SetText(Text_JournalName, row.Text("일지 이름"));
    std::string explain;
    // Reads 13 numbered columns, padded to two digits from 01 to 13. An empty column still adds
    // its line break, so later lines keep their place.
    for (int k = 1; k <= 13; ++k) {
        // In UTF-8 the longest column name takes 18 bytes plus the terminator, well inside the 32.
        char column[32];
        std::snprintf(column, sizeof column, "일지 설명줄%02d", k);
        if (k > 1) explain += "\n";
        explain += row.Text(column);
    }
    SetText(Text_JournalExplain, explain);
    const int area = row.Int("일지 보상 구역");
    const int points = row.Int("일지 보상 포인트");
    std::string effect;
    // Area names start at row 2 of the table, hence area + 1: area 1 reads row 2 and area 7 reads
    // row 8. Any other area adds no line.
    if (area >= 1 && area <= 7) {
        effect = "<color=#96FF32>" + TableRowAt(DB::Dictionary_Name, 4).Text("일지") + " : " +
                 TableRowAt(DB::Dictionary_Explain, area + 1).Text("구역 이름") + "</color>" + "\n";
    }
    if (points > 0) effect += "<color=#50C8C8>" + TableRowAt(DB::Dictionary_Name, 5).Text("일지") + " +" + std::to_string(points) + "</color>";
    SetText(Text_JournalEffect, effect);
    // With both an area and points the text is placed 25 units lower, at -315 instead of -290.
    if (Obj_JournalExplain) Obj_JournalExplain->transform().setLocalPosition({0.0f, area >= 1 && points >= 1 ? -315.0f : -290.0f, 0.0f});
    if (Img_JournalPortrait) Img_JournalPortrait->setSprite(DB::SpriteList_JournalPortrait[static_cast<std::size_t>(PJournalID)]);
    // Shown last, once texts and portrait are in place, so the previous entry is not seen.
    SetActive(Obj_FieldJournalShow, true);
}

void A_MainMenuInformation::Button_JournalShow_OUT() {
    SetActive(Obj_FieldJournalShow, false);
    Feedback(Obj_ButtonFieldJournalShow_OUT);
}

void A_MainMenuInformation::Button_FieldJournal_IN() {
    Feedback(Obj_ButtonFieldJournal_IN);
    SetActive(Obj_FieldJournal, true);
}

void A_MainMenuInformation::Button_FieldJournal_OUT() {
    Feedback(Obj_ButtonFieldJournal_OUT);
    SetActive(Obj_FieldJournal, false);
}

// Recolours the tabs and swaps the two group panels; the entries themselves are not rebuilt.
void A_MainMenuInformation::Button_JournalASelect() {
    PlayClick();
    TabColours(Obj_ButtonJournalASelect, Obj_ButtonJournalBSelect);
    SetActive(Obj_FieldJournalA, true);
    SetActive(Obj_FieldJournalB, false);
}

void A_MainMenuInformation::Button_JournalBSelect() {
    PlayClick();
    TabColours(Obj_ButtonJournalBSelect, Obj_ButtonJournalASelect);
    SetActive(Obj_FieldJournalB, true);
    SetActive(Obj_FieldJournalA, false);
}

void A_MainMenuInformation::Journal_BuildStep() {
    const int a = TableRowAt(DB::Dictionary_Explain, 0).Int("일지개수");
    const int b = TableRowAt(DB::Dictionary_Explain, 1).Int("일지개수");
    for (int n = 1; n <= a; ++n) Journal_Information(n);
    // The second group starts at id 41, so a count of 3 covers 41, 42 and 43, and the first group
    // has to stay within 1 to 40. Ids beyond the progress array are skipped by
    // Journal_Information.
    for (int n = 41; n <= 40 + b; ++n) Journal_Information(n);
    // Marks the first tab as selected without a click sound; which group panel is active is left
    // alone.
    TabColours(Obj_ButtonJournalASelect, Obj_ButtonJournalBSelect);
}
