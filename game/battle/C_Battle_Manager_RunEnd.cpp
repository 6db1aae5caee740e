/*
 * Closes a battle and leads the player from the result to the main menu. End_Battle stops the
 * battle, books points, record and journal progress, and hands over to the journal chain, which
 * ends in the result fade. The scene button then converts the reward into science points, classes
 * and practice, saves them, and only afterwards plays the counting animations. The reward screens
 * are stepped through by one button that shows the next item at each press and leaves for the menu
 * when nothing remains. Amounts are therefore booked ahead of their display, and the order of
 * these steps matters.
 */
#include "game/battle/C_Battle_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/C_Battle_Item.h"
#include "game/progression/V_Ability_Manager.h"
#include "game/progression/V_Artifact_Manager.h"
#include "game/services/Z_GPGSManager.h"
#include "game/state/IdFamilies.h"
#include "game/state/V_SoundManager.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"
#include "game/state/SaveFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include "game/battle/C_Battle_Manager_Shared.h"

using engine::Clamp;
using engine::kNoLimit;
using engine::Random;
using namespace battle_manager;

// The bonuses form a percentage that is doubled: a bonus of 10 with a rate of 0 gives 220, and
// time and kill rewards of 300 and 200 then give 1100. The upper bound is the largest float below
// 2^31, so the conversion to int cannot overflow.
int C_Battle_Manager::RunRewardPoint(float pointBonusRatio, int bounsPointRate, float timeReward, float killReward) {
    const float F = std::floor((pointBonusRatio + static_cast<float>(bounsPointRate + 100)) * 2.0f);
    const float e = std::floor(F * (timeReward + killReward) * 0.01f);
    return static_cast<int>(Clamp(e, 0.0f, 2147483520.0f));
}

// Larger rewards count for less. A reward of 300 gives 132 directly; 500 gives 220, cut to 165;
// 1000 gives 440, cut to 330 and then to 231. The result stays between 0 and 300.
int C_Battle_Manager::ScienceTally(int rewardPoint) {
    int N = static_cast<int>(std::floor(static_cast<float>(rewardPoint) * 0.44f));
    if (N >= 151) {
        N = static_cast<int>(std::floor(static_cast<float>(N) * 0.75f));
        if (N >= 251) N = static_cast<int>(std::floor(static_cast<float>(N) * 0.7f));
    }
    return Clamp(N, 0, 300);
}

// Books the whole run in a fixed order: routines stop first, points and record come next, then the
// save, then the journals. The screens that follow only read these values or add journal rewards
// to them.
void C_Battle_Manager::End_Battle() {
    using DB = Z_Database;
    // Once per battle, and before anything is booked: a second call must not pay twice.
    if (Battle_IsEndFade) return;
    Battle_IsEndFade = true;

    if (Script_SoundManager) Script_SoundManager->PlaySound("UI", 2);
    // The field-wipe loop too: a wipe after the end would start the spawners again under the
    // result screens.
    for (const char* r : {"Play_Time", "EnemyLevelUp", "Create_UnitEnemy", "Create_UnitEnemySpecial", "Create_UnitEnemyVoid",
                          "Play_ArmageddonAttack"})
        StopRoutine(r);
    Battle_IsPlay = false;
    if (Script_AllyUnit) Script_AllyUnit->Display_BattleStatus();

    const float t = DB::Game_SurvivalTime;
    const int area = DB::Game_AreaID;
    const TableRow& E = TableRowAt(DB::Dictionary_Explain, area);
    int titleRow = 0;
    // The thresholds come from the area's row and are tested from the longest down, so the first
    // match is the best band reached. A longer band has its own range of title rows to draw from;
    // below all bands the title row stays 0.
    if (t >= static_cast<float>(E.Int("결과04"))) {
        titleRow = Random::Range(7, 10);
        ExplainColor_R = 0.0f, ExplainColor_G = 1.0f, ExplainColor_B = 1.0f;
    } else if (t >= static_cast<float>(E.Int("결과03"))) {
        titleRow = Random::Range(4, 6);
        ExplainColor_R = 150.0f / 255.0f, ExplainColor_G = 200.0f / 255.0f, ExplainColor_B = 0.0f;
    } else if (t >= static_cast<float>(E.Int("결과02"))) {
        titleRow = Random::Range(2, 3);
        ExplainColor_R = 230.0f / 255.0f, ExplainColor_G = 170.0f / 255.0f, ExplainColor_B = 60.0f / 255.0f;
    } else if (t >= static_cast<float>(E.Int("결과01"))) {
        titleRow = 1;
        ExplainColor_R = 230.0f / 255.0f, ExplainColor_G = 170.0f / 255.0f, ExplainColor_B = 60.0f / 255.0f;
    } else {
        // A run too short for any band keeps a plain light text, never the black of no colour.
        ExplainColor_R = ExplainColor_G = ExplainColor_B = 200.0f / 255.0f;
    }
    const std::string bestLabel = "-" + E.Text("구역 이름") + " " + NameCell(1, "전투 기록") + " ";

    RewardPoint = AddPoints(RewardPoint, RunRewardPoint(DB::AllyUnitVar_PointBonusRatio, BounsPointRate, Time_RewardPoint, Kill_RewardPoint));
    // Taken after the run reward but before the cell points, which therefore do not count towards
    // practice. A reward of 1100 gives 27, and the cap of 50 is reached at 2000.
    RewardPoint_Practice = Clamp(static_cast<int>(std::floor(static_cast<float>(RewardPoint) * 0.025f)), 0, 50);
    RewardPoint = AddPoints(RewardPoint, Reward_ItemCellPoint);
    DB::Game_Point = AddPoints(DB::Game_Point, RewardPoint);
    // Booked with the points, in the same file: a snapshot of this run left by a kill before it
    // is emptied is never paid again.
    DB::Game_PaidRunID = std::max(DB::Game_PaidRunID, DB::Game_RunID);

    const TableRow& title = TableRowAt(DB::Dictionary_Explain, titleRow);
    if (Text_ResultTitle) Text_ResultTitle->setText(title.Text("사망 이름"));
    if (Text_ResultExplain) {
        std::string explain;
        for (int k = 1; k <= 5; ++k) {
            if (k > 1) explain += "\n";
            explain += title.Text(("사망 설명줄0" + std::to_string(k)).c_str());
        }
        Text_ResultExplain->setText(explain);
    }
    // The battle clock's own text is preferred, so the result shows the same time the player last
    // saw.
    const std::string clock = Text_Time ? Text_Time->text() : ClockText(t);
    if (Text_ResultTime) Text_ResultTime->setText(Label(2) + " " + clock);
    if (Text_ResultCount) Text_ResultCount->setText(Label(3) + " " + std::to_string(DB::Game_KillMonsterNum));
    if (Text_ResultPoint) Text_ResultPoint->setText(Label(8) + " +" + std::to_string(RewardPoint));
    const std::string level = Label(7) + " : " + std::to_string(DB::AllyUnitGlobal_Level);
    if (Text_ResultCharacterLevel) Text_ResultCharacterLevel->setText(level);
    if (Text_ResultStatus_CharacterLevel) Text_ResultStatus_CharacterLevel->setText(level);
    if (Text_ResultCellPoint)
        Text_ResultCellPoint->setText(Reward_ItemCellPoint < 1 ? std::string{}
                                                               : Label(9) + " " + std::to_string(Reward_ItemCellPoint));

    // The record is kept in whole seconds and must be updated before the save below to be part of
    // it. A best of 125 is shown as 02 : 05. An area outside the array has no record and leaves
    // the text untouched.
    if (area >= 0 && static_cast<std::size_t>(area) < DB::Array_AreaBestScoreNum.size()) {
        int& best = DB::Array_AreaBestScoreNum[static_cast<std::size_t>(area)];
        if (t > static_cast<float>(best) && t < 999999.0f) best = engine::RoundToInt(t);
        if (Text_AreaBestScore)
            Text_AreaBestScore->setText(bestLabel + TwoDigits(best / 60) + " : " + TwoDigits(best % 60) + "-");
    }

    if (Script_GPGSManager) {
        // The run's progress and the emptied snapshot are taken here, in this order, and reach
        // the disk on the file worker: written directly they held the death's frame for about
        // 80 ms. Every later read or direct write of a save waits for them.
        SaveFiles::DeferredWrites deferred;
        Script_GPGSManager->SaveLocalData(0);
        Script_GPGSManager->AutoSaveLocalData_SaveReset();
    }

    List_ApplyJournalID.clear();
    // Advances one journal row if it belongs to this area and is not yet complete. Since finished
    // rows return early, a journal enters the queue only in the run that completes it.
    auto visit = [&](int r) {
        const TableRow& row = TableRowAt(DB::Dictionary_Explain, r);
        if (row.Int("일지 구역ID") != area || r < 0 || static_cast<std::size_t>(r) >= DB::Array_JournalProgress.size()) return;
        int& p = DB::Array_JournalProgress[static_cast<std::size_t>(r)];
        const int A = row.Int("일지 조건 값A");
        const int B = row.Int("일지 조건 값B");
        if (p >= A) return;
        const std::string& type = row.Text("일지 조건 유형");
        if (type == "생존횟수") {
            // Condition B is in minutes: with B = 10 the run must last at least 600 seconds to
            // count once.
            if (t >= static_cast<float>(B * 60)) p += 1;
        } else if (type == "적 처치횟수") {
            // Kills add up over several runs and stop at A: with A = 100, progress 90 and 25
            // kills, the row ends at 100 and is queued.
            p = Clamp(p + DB::Game_KillMonsterNum, 0, A);
        }
        if (p >= A) List_ApplyJournalID.push_back(r);
    };
    // Journal rows run 1 to 40 and 41 to 79 (the progress array's size): a damaged count must not
    // drive the loops past them.
    const int nA = Clamp(TableRowAt(DB::Dictionary_Explain, 0).Int("일지개수"), 0, 40);
    const int nB = Clamp(TableRowAt(DB::Dictionary_Explain, 1).Int("일지개수"), 0, 39);
    for (int r = 1; r <= nA; ++r) visit(r);
    for (int r = 41; r <= 40 + nB; ++r) visit(r);

    // A run that completes a final journal (group B) plays the ending before its result.
    IsEndingDue = std::any_of(List_ApplyJournalID.begin(), List_ApplyJournalID.end(), [](int id) { return id >= 41; });
    NextOfEndChain();
}

// Holds the result's colours in one place, so the fade in and the later fade out cannot drift
// apart. The best score has its own alpha because it peaks at 30/50 = 0.6 while the other texts
// reach 1.
void C_Battle_Manager::SetResultAlpha(float a, float bestAlpha) {
    // A pale best score that still reads at the part alpha it fades in to.
    SetAlpha(Img_EndingPortrait, 90.0f / 255.0f, 30.0f / 255.0f, 10.0f / 255.0f, a);
    SetAlpha(Text_ResultTitle, 1.0f, 0.0f, 0.0f, a);
    SetAlpha(Text_ResultExplain, ExplainColor_R, ExplainColor_G, ExplainColor_B, a);
    SetAlpha(Text_ResultTime, 1.0f, 80.0f / 255.0f, 0.0f, a);
    SetAlpha(Text_ResultCount, 1.0f, 80.0f / 255.0f, 0.0f, a);
    SetAlpha(Text_ResultPoint, 0.0f, 1.0f, 1.0f, a);
    SetAlpha(Text_ResultCellPoint, 0.0f, 180.0f / 255.0f, 180.0f / 255.0f, a);
    SetAlpha(Text_AreaBestScore, 1.0f, 205.0f / 255.0f, 150.0f / 255.0f, bestAlpha);
    SetAlpha(Text_ResultCharacterLevel, 1.0f, 150.0f / 255.0f, 0.0f, a);
}

engine::Routine C_Battle_Manager::Fade_OUT() {
    SetActive(Obj_FieldResult, true);
    SetActive(Obj_Fade, true);
    // The battle may have been running at a faster speed; the fade is timed at normal speed.
    engine::Time::setTimeScale(1.0f);
    for (int i = 0; i <= 30; ++i) {
        const float a = static_cast<float>(i) / 30.0f;
        SetAlpha(Img_Fade, 0.0f, 0.0f, 0.0f, a);
        SetResultAlpha(a, static_cast<float>(i) / 50.0f);
        SetAlpha(Text_ResultStatus_IN, 1.0f, 1.0f, 225.0f / 255.0f, a);
        // Still unseen at alpha 0: laid out over this step's frames, not all in the next one.
        if (i == 0) ResultTextsAhead();
        co_await engine::Wait(0.02f);
    }
    SetActive(Obj_ArmageddonGround_Destroy, true);
    // The buttons accept input only once the result is fully visible.
    SetInteractable(Obj_ButtonEnd, true);
    SetInteractable(Obj_ButtonAbilityShow_IN, true);
    SetInteractable(Obj_ButtonArtifactShow_IN, true);
}

void C_Battle_Manager::Button_SceneMove() {
    // Once: the tally pays science points and practice, and the button stays live when no
    // science screen follows.
    if (IsSceneMoveStarted) return;
    IsSceneMoveStarted = true;
    StartRoutine("Fade_OUT_ScienceMove", Fade_OUT_ScienceMove());
}

// Works out and saves all gains first, then animates them. The earlier values are kept aside
// before booking, so that the bars can count up from where the player stood.
engine::Routine C_Battle_Manager::Fade_OUT_ScienceMove() {
    using DB = Z_Database;
    List_ApplyAbilityClassReward.clear();
    List_ApplyAbilityClassPossible.clear();
    // A cost of zero or less would break the modulo and the divisions below, so 200 takes its
    // place.
    const int cost = DB::Game_SciencePointCost > 0 ? DB::Game_SciencePointCost : 200;
    float ApplySciencePointNum_Past = static_cast<float>(DB::Game_SciencePoint % cost);
    const int N = ScienceTally(RewardPoint);
    const int s = N + DB::Game_SciencePoint;
    // Full multiples of the cost become level-ups and the rest is kept. With 150 points held, a
    // tally of 231 and a cost of 200, the sum of 381 gives one level-up and leaves 181.
    RewardLevelUp = s / cost;
    DB::Game_SciencePoint = s - RewardLevelUp * cost;
    for (int id = 41; id <= 64; ++id)
        if (std::find(DB::List_AbilityClassObtain.begin(), DB::List_AbilityClassObtain.end(), id) ==
            DB::List_AbilityClassObtain.end())
            List_ApplyAbilityClassPossible.push_back(id);
    // Draws without repetition: a drawn id leaves the candidates and joins the obtained list at
    // once, so the save below includes it. If the candidates run out, the remaining level-ups give
    // no class.
    for (int k = 0; k < RewardLevelUp; ++k) {
        if (List_ApplyAbilityClassPossible.empty()) break;
        const int idx = Random::Range(0, static_cast<int>(List_ApplyAbilityClassPossible.size()) - 1);
        const int id = List_ApplyAbilityClassPossible[static_cast<std::size_t>(idx)];
        List_ApplyAbilityClassPossible.erase(List_ApplyAbilityClassPossible.begin() + idx);
        List_ApplyAbilityClassReward.push_back(id);
        DB::List_AbilityClassObtain.push_back(id);
    }
    const int c = DB::Game_BattleClassID;
    if (c >= kClassFirstId && c <= 69) {
        const std::size_t k = static_cast<std::size_t>(c - kClassFirstId);
        // Read before the gain is added, because Fade_RewardClass counts up from this value.
        // Practice of 100 or more receives nothing further.
        PracticePointNum_Past = DB::Array_AbilityClassPractice[k];
        if (PracticePointNum_Past <= 99 && RewardPoint_Practice > 0) {
            DB::Array_AbilityClassPractice[k] += RewardPoint_Practice;
            if (Img_PracticeBar_Front) Img_PracticeBar_Front->setFillAmount(static_cast<float>(PracticePointNum_Past) / 100.0f);
            if (Text_PracticePoint) Text_PracticePoint->setText(std::to_string(PracticePointNum_Past) + "%");
        }
    }
    if (Script_GPGSManager) {
        // As at the end of the run: the tally's bytes now, the disk on the worker.
        SaveFiles::DeferredWrites deferred;
        Script_GPGSManager->SaveLocalData(0);
    }

    // Skips the tally screen when no class is left to win, even if the last one was won just now,
    // or when there are no points to count. The check also guarantees N is at least 1 for the
    // division in the counting loop.
    if (List_ApplyAbilityClassPossible.empty() || N < 1) {
        Button_RewardClass();
        co_return;
    }
    SetInteractable(Obj_ButtonEnd, false);
    for (int i = 0; i <= 20; ++i) {
        const float a = static_cast<float>(20 - i) / 20.0f;
        // Starts at 30/50 = 0.6, the alpha at which Fade_OUT left the best score, and reaches 0
        // together with the other texts.
        SetResultAlpha(a, (30.0f - 1.5f * static_cast<float>(i)) / 50.0f);
        SetAlpha(Text_ResultAbilityInf, 1.0f, 1.0f, 225.0f / 255.0f, a);
        SetAlpha(Text_ResultArtifactInf, 1.0f, 1.0f, 225.0f / 255.0f, a);
        co_await engine::Wait(0.02f);
    }
    auto showBar = [&] {
        if (Img_ScienceBar_Front) Img_ScienceBar_Front->setFillAmount(ApplySciencePointNum_Past / static_cast<float>(cost));
        if (Text_SciencePoint)
            Text_SciencePoint->setText(std::to_string(static_cast<int>(ApplySciencePointNum_Past)) + "/" + std::to_string(cost));
    };
    SetActive(Obj_FieldScienceClass, true);
    // The result's texts have faded out; its buttons have not, and would show through the tally's
    // fading cover: the result goes as the tally comes.
    SetActive(Obj_FieldResult, false);
    showBar();
    if (Text_RewardPoint_Science) Text_RewardPoint_Science->setText(Label(11) + " " + std::to_string(N) + " P");
    for (int i = 0; i <= 20; ++i) {
        SetAlpha(Img_Fade_ScienceClass, 0.0f, 0.0f, 0.0f, static_cast<float>(20 - i) / 20.0f);
        co_await engine::Wait(0.02f);
    }
    SetActive(Obj_Fade_ScienceClass, false);
    int Display_ScienceLevelNum = 0;
    // Display only, as the saved points were settled above. The bar moves in steps of 3, 2 or 1
    // and starts again from 0 whenever it reaches the cost, which also raises the shown level
    // count. The waits grow from almost nothing to about a millisecond.
    for (int l = 0; l < N;) {
        const float d = static_cast<float>(N) - ApplySciencePointNum_Past;
        const int step = d > 50.0f ? 3 : d > 20.0f ? 2 : 1;
        ApplySciencePointNum_Past += static_cast<float>(step);
        if (ApplySciencePointNum_Past >= static_cast<float>(cost)) {
            ApplySciencePointNum_Past = 0.0f;
            ++Display_ScienceLevelNum;
        }
        if (Display_ScienceLevelNum > 0 && Text_ScienceLevelNum)
            Text_ScienceLevelNum->setText(Label(12) + " : " + std::to_string(Display_ScienceLevelNum));
        showBar();
        co_await engine::Wait(static_cast<float>(l + step - 1) / (static_cast<float>(N) * 1000.0f));
        l += step;
    }
    SetActive(Obj_Button_RewardClass, true);
}

// Called by the player's button and also directly when the tally is skipped. The button is hidden
// at once, so it cannot be pressed again until the next screen is ready.
void C_Battle_Manager::Button_RewardClass() {
    SetActive(Obj_Fade_RewardClass, true);
    SetActive(Obj_Button_RewardClass, false);
    StartRoutine("Fade_RewardClass", Fade_RewardClass());
}

// Shows one reward per call: each won class in turn, then the practice gain, then the main menu.
// What has been shown is removed from the state, and that is how the next press knows where to
// continue.
engine::Routine C_Battle_Manager::Fade_RewardClass() {
    using DB = Z_Database;
    for (int i = 0; i <= 20; ++i) {
        SetAlpha(Img_Fade_RewardClass, 0.0f, 0.0f, 0.0f, static_cast<float>(i) / 20.0f);
        co_await engine::Wait(0.02f);
    }
    // Ids outside the portrait list give a null sprite instead of reading past its end.
    auto portrait = [](int id) -> const engine::Sprite* {
        return id >= 0 && static_cast<std::size_t>(id) < DB::SpriteList_AbilityPortrait.size()
                   ? DB::SpriteList_AbilityPortrait[static_cast<std::size_t>(id)]
                   : nullptr;
    };
    if (!List_ApplyAbilityClassReward.empty()) {
        const int id = List_ApplyAbilityClassReward.front();
        List_ApplyAbilityClassReward.erase(List_ApplyAbilityClassReward.begin());
        if (Img_RewardClassPortrait) Img_RewardClassPortrait->setSprite(portrait(id));
        if (Text_RewardClassName) Text_RewardClassName->setText(TableRowAt(DB::Dictionary_Ability, id).Text("이름"));
        SetActive(Obj_FieldRewardClass, true);
        SetActive(Obj_FieldScienceClass, false);
        for (int i = 0; i <= 20; ++i) {
            SetAlpha(Img_Fade_RewardClass, 0.0f, 0.0f, 0.0f, static_cast<float>(20 - i) / 20.0f);
            co_await engine::Wait(0.02f);
        }
        SetActive(Obj_Fade_RewardClass, false);
        SetActive(Obj_Button_RewardClass, true);
    } else if (RewardPoint_Practice >= 1 && DB::Game_BattleClassID <= 69) {
        const int c = DB::Game_BattleClassID;
        if (Img_PracticeClassPortrait) Img_PracticeClassPortrait->setSprite(portrait(c));
        if (Text_PracticeClassName) Text_PracticeClassName->setText(TableRowAt(DB::Dictionary_Ability, c).Text("이름"));
        SetActive(Obj_FieldRewardClass, false);
        SetActive(Obj_FieldScienceClass, false);
        SetActive(Obj_FieldPracticeClass, true);
        for (int i = 0; i <= 20; ++i) {
            SetAlpha(Img_Fade_RewardClass, 0.0f, 0.0f, 0.0f, static_cast<float>(20 - i) / 20.0f);
            co_await engine::Wait(0.02f);
        }
        SetActive(Obj_Fade_RewardClass, false);
        // Counts one point at a time from the old value and stops at 100. Starting at 90 with a
        // gain of 27, it takes ten steps, then the text and the bar change to the mastered look.
        for (int j = 0; j < RewardPoint_Practice; ++j) {
            ++PracticePointNum_Past;
            if (Img_PracticeBar_Front) Img_PracticeBar_Front->setFillAmount(static_cast<float>(PracticePointNum_Past) / 100.0f);
            if (PracticePointNum_Past < 100) {
                if (Text_PracticePoint) Text_PracticePoint->setText(std::to_string(PracticePointNum_Past) + "%");
                co_await engine::Wait(static_cast<float>(j) / (static_cast<float>(RewardPoint_Practice) * 50.0f));
            } else {
                const engine::Color mastered{1.0f, 175.0f / 255.0f, 175.0f / 255.0f, 1.0f};
                if (Text_PracticePoint) {
                    Text_PracticePoint->setText(NameCell(20, "전투 정보"));
                    Text_PracticePoint->setColor(mastered);
                }
                if (Img_PracticeBar_Front) Img_PracticeBar_Front->setColor(mastered);
                break;
            }
        }
        // Without this reset the next press would show the practice screen again and never reach
        // the menu.
        RewardPoint_Practice = 0;
        SetActive(Obj_Button_RewardClass, true);
    } else {
        Scene_Moving("A_MainMenu", "");
    }
}

// The status page is a single object shared between screens, so it is moved under the result's
// panel before that panel opens.
void C_Battle_Manager::Button_Status_IN_Result() {
    if (Obj_FieldStatusGround && Obj_FieldResultStatus)
        Obj_FieldStatusGround->transform().SetParent(&Obj_FieldResultStatus->transform(), true);
    // The values are built hidden; the page is theirs, so they show with it.
    SetActive(Obj_FieldStatusGround, true);
    if (Obj_ButtonStatus_IN_Result) StartButtonClickEffect(&Obj_ButtonStatus_IN_Result->transform());
    SetActive(Obj_FieldResultStatus, true);
}

void C_Battle_Manager::Button_Status_OUT_Result() {
    if (Obj_ButtonStatus_OUT_Result) StartButtonClickEffect(&Obj_ButtonStatus_OUT_Result->transform());
    SetActive(Obj_FieldResultStatus, false);
}

void C_Battle_Manager::Scene_Moving(const std::string& Scene_PresentName, const std::string& Scene_PresentAddName) {
    Z_Database::Scene_Moving(Scene_PresentName, Scene_PresentAddName);
}
