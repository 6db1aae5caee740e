// Class selection, area selection and the battle start, and the waiting run snapshot.
#include "game/menu/A_MainMenuInformation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/MenuUi.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/services/Z_GPGSManager.h"
#include "game/state/IdFamilies.h"
#include "game/state/RunSnapshot.h"
#include "game/state/Z_Database.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

using namespace menu_ui;
using DB = Z_Database;

namespace {

// Class ids run without gaps from here to kLastClass, so id minus kFirstClass indexes both the
// practice array and the card list.
constexpr int kFirstClass = kClassFirstId;
constexpr int kLastClass = 64;
constexpr int kAreaCount = 8;
// This area is paid for on each start and goes through a confirmation sheet instead of starting at
// once.
constexpr int kSpecialArea = 6;
constexpr int kSpecialAreaCost = 1000;

constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kMasteredTint = Rgb255(230.0f, 190.0f, 190.0f);
constexpr engine::Color kSelectedTint{1.0f, 1.0f, 0.65f, 1.0f};

bool IsClassID(int id) { return id >= kFirstClass && id <= kLastClass; }

// An id outside the practice array counts as 0 percent, which also makes it not mastered.
int ClassPractice(int classID) {
    const int index = classID - kFirstClass;
    if (index < 0 || index >= static_cast<int>(DB::Array_AbilityClassPractice.size())) return 0;
    return DB::Array_AbilityClassPractice[static_cast<std::size_t>(index)];
}

// The obtained list is searched for the plain class id, so pass the id without the 30 that a
// mastered class gets in battle.
bool IsOwned(int classID) {
    return std::find(DB::List_AbilityClassObtain.begin(), DB::List_AbilityClassObtain.end(), classID) !=
           DB::List_AbilityClassObtain.end();
}

void SetScale(engine::GameObject* object, float s) {
    if (object) object->transform().setLocalScale({s, s, 1.0f});
}

engine::Image* CardImage(engine::GameObject* card) { return card ? card->GetComponent<engine::Image>() : nullptr; }

// Bar fill in single precision; a table without marks gives an empty bar, never NaN.
float BarFill(float numerator, float denominator) {
    // Zero divided by zero is NaN, which compares false against both bounds, so it is caught
    // before the clamp.
    const float f = numerator / denominator;
    if (std::isnan(f)) return 0.0f;
    return engine::Clamp(f, 0.0f, 1.0f);
}

// Pads to at least two digits but does not cut: 7 gives "07" and 125 gives "125".
std::string TwoDigits(int v) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", v);
    return buffer;
}

// The area comes out of the saved array, so it is bounded to 1 to 8 before it is used as an area
// id.
int SnapshotArea() { return engine::Clamp(DB::Array_Int_AutoSaveGame[1], 1, kAreaCount); }

// What waits in the snapshot now; the panels' buttons act only on their own kind. A snapshot
// that fails its checks (damaged, or written by another game) is only ever settled.
bool AliveSnapshotWaits() { return RunSnapshot::IsResumable(); }
// True for a snapshot that is marked present, has not been paid and cannot be resumed; these are
// the ones settled for points.
bool DeathSnapshotWaits() {
    return DB::Array_Int_AutoSaveGame[0] == 1 && !RunSnapshot::IsPaid() && !RunSnapshot::IsResumable();
}

}  // namespace

// Mastery starts at 100 percent practice; 99 is still an ordinary class.
bool A_MainMenuInformation::IsClassMastered(int classID) { return ClassPractice(classID) > 99; }

// Finds a card by id, relying on Create_Class adding the cards in id order. Id 0 gives a negative
// index and so null, as does any id before the cards are built.
engine::GameObject* A_MainMenuInformation::ClassSheet(int classID) const {
    const int index = classID - kFirstClass;
    if (index < 0 || index >= static_cast<int>(List_ObjClassSheet.size())) return nullptr;
    return List_ObjClassSheet[static_cast<std::size_t>(index)];
}

// Builds 24 cards in 6 rows of 4, then selects the class of the last battle. The cards must exist
// before Select_Class runs, because it looks up the card it highlights.
void A_MainMenuInformation::Create_Class() {
    List_ObjClassSheet.clear();
    if (Obj_ClassSheet && Obj_FieldClass) {
        engine::Scene* scene = gameObject()->scene();
        int id = kFirstClass - 1;
        for (int row = 0; row <= 5; ++row) {
            for (int column = 0; column <= 3; ++column) {
                // Starts one below the first class and is raised before use, so the first card
                // gets kFirstClass. The same id names the card and picks its portrait.
                ++id;
                engine::GameObject* card = scene->Instantiate(Obj_ClassSheet, &Obj_FieldClass->transform());
                // Columns run from x -195 to 195 in steps of 130, rows from y 245 down to -445 in
                // steps of 138.
                card->transform().setLocalPosition(
                    {-195.0f + 130.0f * static_cast<float>(column), 245.0f - 138.0f * static_cast<float>(row), 0.0f});
                card->setName(std::to_string(id));
                List_ObjClassSheet.push_back(card);
                card->SetActive(true);
                if (engine::Image* image = CardImage(card)) {
                    image->setSprite(DB::SpriteList_AbilityPortrait[static_cast<std::size_t>(id)]);
                    image->setColor(IsClassMastered(id) ? kMasteredTint : kWhite);
                }
                // Classes not owned are still shown, but their cards cannot be tapped.
                SetInteractable(card, IsOwned(id));
            }
        }
    }
    // Start_Battle stores a mastered class with 30 added; this takes it back to the card's id, for
    // example 94 to 64.
    if (DB::Game_BattleClassID > 70) DB::Game_BattleClassID -= 30;
    Select_Class(DB::Game_BattleClassID);
}

// Gives a card its unselected size and tint; mastered classes return to their own tint, not to
// white.
void A_MainMenuInformation::Restore_ClassSheet(int classID) {
    engine::GameObject* card = ClassSheet(classID);
    SetScale(card, 0.52f);
    SetColor(CardImage(card), IsClassMastered(classID) ? kMasteredTint : kWhite);
}

// Acts as a toggle: passing the class already selected clears the selection, passing another one
// moves it. The name, effect and practice texts are then rebuilt from the result.
void A_MainMenuInformation::Select_Class(int PSelectClassID) {
    // Only a class id or 0 can be selected; anything else would start a battle with no class.
    if (PSelectClassID != 0 && !IsClassID(PSelectClassID)) PSelectClassID = SelectClassID;
    // The old card is restored while SelectClassID still names it.
    if (SelectClassID != 0) Restore_ClassSheet(SelectClassID);
    if (PSelectClassID == SelectClassID) {
        SelectClassID = 0;
        SetInteractable(Obj_ButtonFieldArea_IN, false);
        SetColor(Text_BattleStart, {0.4f, 0.4f, 0.4f, 1.0f});
    } else {
        SelectClassID = PSelectClassID;
        engine::GameObject* card = ClassSheet(SelectClassID);
        SetColor(CardImage(card), kSelectedTint);
        SetScale(card, 0.55f);
        SetInteractable(Obj_ButtonFieldArea_IN, true);
        SetColor(Text_BattleStart, {1.0f, 0.5f, 0.25f, 1.0f});
    }
    SetText(Text_ClassName, "");
    SetText(Text_ClassEffect, "");

    const TableRow& labels4 = TableRowAt(DB::Dictionary_Name, 4);
    // With no class chosen the panel shows the prompt texts and an empty practice line.
    if (SelectClassID == 0) {
        SetText(Text_ClassName, "<color=#FFFFFF>" + TableRowAt(DB::Dictionary_Name, 1).Text("학파선택") + "</color>");
        SetText(Text_ClassEffect, "<color=#FFFFFF>" + TableRowAt(DB::Dictionary_Name, 2).Text("학파선택") + "</color>");
        SetText(Text_ClassPractice, "");
        return;
    }
    const int k = SelectClassID;
    SetText(Text_ClassName, TableRowAt(DB::Dictionary_Ability, k).Text("이름"));
    SetColor(Text_ClassName, kSelectedTint);
    // A mastered class keeps its name from row k but takes its effect from 30 rows further on:
    // class 64 reads row 94.
    int effectRow = k;
    if (IsClassMastered(k)) {
        SetText(Text_ClassPractice, TableRowAt(DB::Dictionary_Name, 5).Text("학파선택"));
        SetColor(Text_ClassPractice, Rgb255(255.0f, 175.0f, 175.0f));
        effectRow = k + 30;
    } else {
        SetText(Text_ClassPractice, labels4.Text("학파선택") + " : " + std::to_string(ClassPractice(k)) + "%");
        SetColor(Text_ClassPractice, Rgb255(255.0f, 135.0f, 0.0f));
    }
    const TableRow& row = TableRowAt(DB::Dictionary_Ability, effectRow);
    const int lines = row.Int("효과 설명줄 개수");
    // The effect text was emptied above, so a row without lines leaves it blank.
    if (lines < 1) return;
    std::string effect = "\n" + row.Text("설명줄01 색깔") + row.Text("효과 설명줄01");
    if (lines == 1) {
        effect += "</color>";
    } else if (lines == 2) {
        effect += "</color>\n" + row.Text("설명줄02 색깔") + row.Text("효과 설명줄02") + "</color>";
    } else {
        // From three lines on, the second and third share one text line, separated by a comma.
        effect += "</color>\n" + row.Text("설명줄02 색깔") + row.Text("효과 설명줄02") + ",  </color>" +
                  row.Text("설명줄03 색깔") + row.Text("효과 설명줄03") + "</color>";
    }
    SetText(Text_ClassEffect, effect);
}

// Only opens the class panel; the battle itself starts later, from the area panel.
void A_MainMenuInformation::ButtonClick_StartGame() {
    Feedback(Obj_ButtonFieldClass_IN);
    SetActive(Obj_FieldClass, true);
}

void A_MainMenuInformation::Button_Class_OUT() {
    Feedback(Obj_ButtonFieldClass_OUT);
    SetActive(Obj_FieldClass, false);
    // Passing the selected id back triggers the toggle and clears the selection, so closing the
    // panel drops the chosen class.
    if (SelectClassID != 0) Select_Class(SelectClassID);
}

// Brings the stored area into range and works out the highest area open to the player from the
// journal progress.
void A_MainMenuInformation::Area_Unlock() {
    // Only areas 1 to 8 exist; an edited or damaged save must not page beyond them.
    DB::Game_AreaID = DB::Game_AreaID == 0 ? 1 : engine::Clamp(DB::Game_AreaID, 1, kAreaCount);
    DB::Game_AreaMaxNum = 1;
    for (int n = 1; n <= 7; ++n) {
        // Row n holds the progress needed to open area n + 1. The loop does not stop at an unmet
        // row, so the highest met one decides: rows 1 and 3 met give 4.
        if (DB::Array_JournalProgress[static_cast<std::size_t>(n)] >= TableRowAt(DB::Dictionary_Explain, n).Int("일지 조건 값A"))
            DB::Game_AreaMaxNum = n + 1;
    }
}

// Draws one area: record, progress bars, bonus, portrait and buttons. It reads Game_AreaMaxNum, so
// Area_Unlock has to run before it. The id is clamped locally for the table and array lookups; the
// stored area is not touched.
void A_MainMenuInformation::Area_Information(int PAreaID) {
    const int k = engine::Clamp(PAreaID, 1, kAreaCount);
    const TableRow& row = TableRowAt(DB::Dictionary_Explain, k);
    SetText(Text_AreaName, row.Text("구역 이름"));

    const int best = DB::Array_AreaBestScoreNum[static_cast<std::size_t>(k)];
    const std::string& record = row.Text("구역 기록");
    // The row's own text decides how the record is read: as seconds survived or as a count of
    // kills. Any other text leaves the record label unchanged.
    if (record == "생존시간") {
        // A best of 3725 seconds shows as "62 : 05". From 100 minutes on the label is moved right
        // by 10 to fit the third digit.
        const int minutes = best / 60;
        const int seconds = best % 60;
        if (Obj_AreaBestScore)
            Obj_AreaBestScore->transform().setLocalPosition({minutes >= 100 ? 10.0f : 0.0f, -48.0f, 0.0f});
        SetText(Text_AreaBestScore, TwoDigits(minutes) + " : " + TwoDigits(seconds));
    } else if (record == "적 처치횟수") {
        // Without the caption row the count stands alone.
        const std::string caption = LabelCellOr(4, "전투 기록", "");
        SetText(Text_AreaBestScore, (caption.empty() ? std::string{} : caption + " : ") + std::to_string(best));
    }
    SetText(Text_AreaExplain, row.Text("구역 설명줄01") + "\n" + row.Text("구역 설명줄02") + "\n" + row.Text("구역 설명줄03"));

    const int m3 = row.Int("결과03");
    const int m4 = row.Int("결과04");
    SetText(Text_AreaProgressBar01, "0");
    // The marks are divided by 60 for display only; the bars and colours below compare against the
    // raw values.
    SetText(Text_AreaProgressBar02, std::to_string(m3 / 60));
    SetText(Text_AreaProgressBar03, std::to_string(m4 / 60));
    // The two bars form one scale: A fills up to the first mark, B from there to the second. With
    // marks 600 and 1200, a best of 900 gives A 1.5, clamped to 1, and B 300 / 600 = 0.5.
    if (Img_AreaProgressBar_A) Img_AreaProgressBar_A->setFillAmount(BarFill(static_cast<float>(best), static_cast<float>(m3)));
    // Below the first mark the numerator is negative, and the clamp in BarFill keeps this bar
    // empty.
    if (Img_AreaProgressBar_B)
        Img_AreaProgressBar_B->setFillAmount(BarFill(static_cast<float>(best - m3), static_cast<float>(m4 - m3)));
    const engine::Color reached = Rgb255(80.0f, 255.0f, 80.0f);
    const engine::Color notReached = Rgb255(168.0f, 168.0f, 168.0f);
    SetColor(Text_AreaProgressBar01, best >= 1 ? reached : notReached);
    SetColor(Text_AreaProgressBar02, best >= m3 ? reached : notReached);
    SetColor(Text_AreaProgressBar03, best >= m4 ? reached : notReached);

    const int bonus = row.Int("구역 포인트 보상 배율");
    if (bonus < 1)
        SetText(Text_AreaPointBonus, "");
    else
        SetText(Text_AreaPointBonus, TableRowAt(DB::Dictionary_Name, 2).Text("구역선택") + " +" + std::to_string(bonus) + "%");
    SetText(Text_AreaEffect, row.Text("구역 효과"));
    if (Img_AreaPortrait) Img_AreaPortrait->setSprite(DB::SpriteList_AreaPortrait[static_cast<std::size_t>(k)]);

    const bool left = k > 1;
    // Paging right ends at the highest open area, which is at most 8, so the last area never
    // offers a next one.
    const bool right = k < DB::Game_AreaMaxNum;
    SetButtonEnabled(Obj_ButtonAreaMoveL, left);
    SetButtonEnabled(Obj_ButtonAreaMoveR, right);
    if (Obj_ButtonAreaMoveL) SetColor(Obj_ButtonAreaMoveL->GetComponent<engine::Image>(), {1.0f, 1.0f, 1.0f, left ? 1.0f : 0.4f});
    if (Obj_ButtonAreaMoveR) SetColor(Obj_ButtonAreaMoveR->GetComponent<engine::Image>(), {1.0f, 1.0f, 1.0f, right ? 1.0f : 0.4f});
    // A stored area beyond the opened ones stays on show but cannot be started.
    SetInteractable(Obj_ButtonAreaStart, k <= DB::Game_AreaMaxNum);
}

void A_MainMenuInformation::Button_FieldArea_IN() {
    // The area panel opens only with a class selected, whatever the button's state.
    if (!IsClassID(SelectClassID)) return;
    Feedback(Obj_ButtonFieldArea_IN);
    SetActive(Obj_FieldArea, true);
}

void A_MainMenuInformation::Button_FieldArea_OUT() {
    Feedback(Obj_ButtonFieldArea_OUT);
    SetActive(Obj_FieldArea, false);
}

void A_MainMenuInformation::Button_AreaMoveL() {
    if (DB::Game_AreaID <= 1) return;
    // Both arrows are switched off first; Area_Information switches each back on only if there is
    // an area on that side.
    SetButtonEnabled(Obj_ButtonAreaMoveL, false);
    SetButtonEnabled(Obj_ButtonAreaMoveR, false);
    Feedback(Obj_ButtonAreaMoveL);
    DB::Game_AreaID -= 1;
    Area_Information(DB::Game_AreaID);
}

void A_MainMenuInformation::Button_AreaMoveR() {
    // Tests the number of areas too, so the id stays within 8 whatever Game_AreaMaxNum holds.
    if (DB::Game_AreaID >= DB::Game_AreaMaxNum || DB::Game_AreaID >= kAreaCount) return;
    SetButtonEnabled(Obj_ButtonAreaMoveL, false);
    SetButtonEnabled(Obj_ButtonAreaMoveR, false);
    Feedback(Obj_ButtonAreaMoveR);
    DB::Game_AreaID += 1;
    Area_Information(DB::Game_AreaID);
}

void A_MainMenuInformation::Button_AreaStart() {
    // A class the player no longer owns (a load since it was chosen) or a locked area never starts.
    if (!IsClassID(SelectClassID) || !IsOwned(SelectClassID) || DB::Game_AreaID > DB::Game_AreaMaxNum || IsBattleStarting) return;
    // Area 6 charges nothing here: the sheet opens with its start button and colours set by
    // whether 1000 points are available, and Button_AreaSpecialSheet_Start takes them.
    if (DB::Game_AreaID == kSpecialArea) {
        const bool affordable = DB::Game_Point >= kSpecialAreaCost;
        SetButtonEnabled(Obj_ButtonFieldAreaSpecialSheet_Start, affordable);
        SetColor(Text_AreaSpecialSheet_Start, affordable ? engine::Color{0.2f, 1.0f, 0.2f, 1.0f} : engine::Color{0.5f, 0.5f, 0.5f, 1.0f});
        SetColor(Text_AreaSpecialSheet_Cost, affordable ? engine::Color{1.0f, 0.5f, 0.0f, 1.0f} : engine::Color{0.623f, 0.3f, 0.0f, 1.0f});
        SetActive(Obj_FieldAreaSpecialSheet, true);
        return;
    }
    Feedback(Obj_ButtonAreaStart);
    Start_Battle();
}

void A_MainMenuInformation::Button_AreaSpecialSheet_Start() {
    if (DB::Game_AreaID != kSpecialArea || DB::Game_Point < kSpecialAreaCost) return;
    // The conditions of Button_AreaStart are tested again before any points are taken, so a start
    // that would be refused costs nothing.
    if (!IsClassID(SelectClassID) || !IsOwned(SelectClassID) || DB::Game_AreaID > DB::Game_AreaMaxNum || IsBattleStarting) return;
    // The price is taken and saved before the battle starts, so the saved balance already includes
    // it when the run begins.
    DB::Game_Point -= kSpecialAreaCost;
    Refresh_PointTexts();
    Save();
    Feedback(Obj_ButtonFieldAreaSpecialSheet_Start);
    Start_Battle();
}

void A_MainMenuInformation::Button_AreaSpecialSheet_OUT() {
    Feedback(Obj_ButtonFieldAreaSpecialSheet_OUT);
    SetActive(Obj_FieldAreaSpecialSheet, false);
}

// The run start fades out over a few frames; a second tap in that time must not append the
// class again nor pay area 6 twice.
void A_MainMenuInformation::Start_Battle() {
    // Set before anything else; the start buttons and both resume panel buttons test it and do
    // nothing once a battle is on its way.
    IsBattleStarting = true;
    int id = SelectClassID;
    // A mastered class enters battle under its id plus 30, for example 64 as 94. SelectClassID
    // itself keeps the plain id, which the cards and the ownership test use.
    if (IsClassMastered(id)) id += 30;
    DB::Game_BattleClassID = id;
    // The class id and ability 1 are put in the learned list before Start_Ability is called.
    DB::List_AllyAbilityLearn.push_back(id);
    DB::List_AllyAbilityLearn.push_back(1);
    if (Obj_MainCamera) {
        if (auto* abilities = Obj_MainCamera->GetComponent<V_Ability_Manager>()) abilities->Start_Ability();
    }
}

// Works out what a snapshot is worth in points. With rewards 120.7 and 30.2, 50 cell points and a
// rate of 20, the whole parts add up to 200, times 120 gives 24000, and a hundredth of that is
// 240.
int A_MainMenuInformation::AutoSaveSettlementPoints() {
    // A paid run's snapshot is worth nothing more; a set of two snapshots' files pays from its
    // int file alone.
    if (RunSnapshot::IsPaid()) return 0;
    const RunSnapshot::Settlement s = RunSnapshot::SettlementValues();
    // A damaged snapshot may hold any number: every conversion back to int is clamped, so the
    // worst case is a wrong offer, never undefined arithmetic.
    auto wholePart = [](double slot) -> std::int64_t {
        // Each reward is rounded to single precision before its fraction is cut, so 2.99999999
        // becomes 3 and not 2. The two rewards are cut separately, before they are added.
        const double v = std::floor(static_cast<double>(static_cast<float>(slot)));
        if (std::isnan(v)) return 0;
        return static_cast<std::int64_t>(engine::Clamp(v, -2.0e9, 2.0e9));
    };
    // Summed in 64 bits, since two parts at the 2.0e9 bound already exceed the range of an int.
    const std::int64_t sum = wholePart(s.timeReward) + wholePart(s.killReward) + s.cellPoints;
    // Exact in double for every product a real run can reach.
    const double product = static_cast<double>(sum) * (static_cast<double>(s.pointRate) + 100.0);
    const float points = static_cast<float>(product) * 0.01f;
    return static_cast<int>(engine::Clamp(static_cast<double>(std::floor(points)), static_cast<double>(INT_MIN),
                                          static_cast<double>(INT_MAX)));
}

// Decides what to do with a waiting snapshot: one that can be resumed opens the resume panel, one
// worth more than 10 points opens the payout panel, and anything else is reset at once.
void A_MainMenuInformation::AutoSave_Check() {
    if (!DB::Game_IsAutoSave) return;
    if (AliveSnapshotWaits()) {
        SetActive(Obj_FieldAutoSave, true);
        return;
    }
    // The amount is kept in a member, so the payout button later pays exactly the number shown
    // here.
    AutoSave_RestorePointNum = AutoSaveSettlementPoints();
    // The limit is exclusive: 11 points open the panel, 10 go on to the reset below.
    if (AutoSave_RestorePointNum > 10) {
        SetText(Text_AutoSaveRestore_Point, TableRowAt(DB::Dictionary_Name, 7).Text("자동 저장") + std::to_string(AutoSave_RestorePointNum));
        SetActive(Obj_FieldAutoSave_Restore, true);
        return;
    }
    DB::Game_IsLoadAutoSave = false;
    if (Obj_MainCamera) {
        if (auto* saves = Obj_MainCamera->GetComponent<Z_GPGSManager>()) saves->AutoSaveLocalData_SaveReset();
    }
}

void A_MainMenuInformation::Button_AutoSave_IN() {
    // The snapshot is tested again at the tap, as it may have changed since the panel was opened.
    if (!DB::Game_IsAutoSave || !AliveSnapshotWaits() || IsBattleStarting) return;
    IsBattleStarting = true;
    Feedback(Obj_ButtonAutoSave_IN);
    // The load flag and the area are both set before the scene change. The area comes from the
    // snapshot and replaces the one chosen in the menu.
    DB::Game_IsLoadAutoSave = true;
    DB::Game_AreaID = SnapshotArea();
    if (Obj_MainCamera) {
        if (auto* abilities = Obj_MainCamera->GetComponent<V_Ability_Manager>()) abilities->SceneMove_BattleField();
    }
}

void A_MainMenuInformation::Button_AutoSave_OUT() {
    // A snapshot taken at death is paid, never thrown away unpaid.
    if (!AliveSnapshotWaits() || IsBattleStarting) return;
    Feedback(Obj_ButtonAutoSave_OUT);
    // Declining a resumable run clears the load flag and resets the snapshot; no points are paid
    // for it.
    DB::Game_IsLoadAutoSave = false;
    SetActive(Obj_FieldAutoSave, false);
    if (Obj_MainCamera) {
        if (auto* saves = Obj_MainCamera->GetComponent<Z_GPGSManager>()) saves->AutoSaveLocalData_SaveReset();
    }
}

void A_MainMenuInformation::Button_AutoSave_Restore_OUT() {
    // Pays once: the snapshot is gone after the first tap.
    if (!DeathSnapshotWaits()) return;
    // Added in 64 bits and then clamped, so a balance of 2147483000 plus 1000 stops at 2147483647
    // instead of overflowing.
    DB::Game_Point = static_cast<int>(engine::Clamp(static_cast<std::int64_t>(DB::Game_Point) + AutoSave_RestorePointNum,
                                                    static_cast<std::int64_t>(INT_MIN), static_cast<std::int64_t>(INT_MAX)));
    // Cleared once added, so no leftover amount can be paid by a later call.
    AutoSave_RestorePointNum = 0;
    DB::Game_IsLoadAutoSave = false;
    // Booked in the same file as the points: a kill before the snapshot is emptied leaves it
    // paid, and the next start throws it away.
    DB::Game_PaidRunID = std::max(DB::Game_PaidRunID, RunSnapshot::SettlementValues().runId);
    // Must stay ahead of the reset: with the order swapped, a stop in between would lose the
    // snapshot before its points were saved.
    Save();
    if (Obj_MainCamera) {
        if (auto* saves = Obj_MainCamera->GetComponent<Z_GPGSManager>()) saves->AutoSaveLocalData_SaveReset();
    }
    Refresh_PointTexts();
    Feedback(Obj_ButtonAutoSave_Restore_OUT);
    SetActive(Obj_FieldAutoSave_Restore, false);
}

// Every panel has its own copy of the balance, so call this after each change to Game_Point to
// keep all four alike.
void A_MainMenuInformation::Refresh_PointTexts() {
    const std::string text = "P " + std::to_string(DB::Game_Point);
    SetText(Text_Point, text);
    SetText(Text_Point_ResearchPurchase, text);
    SetText(Text_Point_Experiment, text);
    SetText(Text_Point_AreaSpecialSheet, text);
}
