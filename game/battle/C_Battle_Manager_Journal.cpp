/*
 * Pays and shows completed journals after a battle, one pop-up at a time. The end chain takes the
 * next journal id from the queue, and closing its pop-up calls the chain again, until the queue is
 * empty and the ending or the result screen follows. Rewards are booked while the pop-up is being
 * built behind a black cover, not when the player closes it. Point totals go through a saturating
 * add.
 */
#include "game/battle/C_Battle_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/C_Battle_Manager_Shared.h"
#include "game/services/Z_GPGSManager.h"
#include "game/state/SaveFiles.h"
#include "game/state/Z_Database.h"

#include <cstdint>
#include <cstdio>
#include <string>

using namespace battle_manager;

// The sum is made in 64 bits and then held to the int range, so 2147483000 + 1000 gives 2147483647
// instead of overflowing.
int C_Battle_Manager::AddPoints(int points, long long add) {
    const long long sum = static_cast<long long>(points) + add;
    return static_cast<int>(engine::Clamp(sum, static_cast<long long>(INT32_MIN), static_cast<long long>(INT32_MAX)));
}

// Hands back the raw area and points through the references, even when they produce no text. The
// area name is read one row further down: area 3 takes its name from row 4. With neither reward
// the text is empty.
std::string C_Battle_Manager::JournalRewardText(int journalId, int& areaLine, int& points) {
    using DB = Z_Database;
    const TableRow& j = TableRowAt(DB::Dictionary_Explain, journalId);
    areaLine = j.Int("일지 보상 구역");
    points = j.Int("일지 보상 포인트");
    std::string text;
    if (areaLine >= 1 && areaLine <= 7)
        text += "<color=#96FF32>" + NameCell(4, "일지") + " : " + TableRowAt(DB::Dictionary_Explain, areaLine + 1).Text("구역 이름") +
                "</color>\n";
    if (points >= 1) text += "<color=#50C8C8>" + NameCell(5, "일지") + " +" + std::to_string(points) + "</color>";
    return text;
}

// Starts exactly one follow-up per call. The id leaves the queue and the ending flag is cleared
// before the routine starts, so the next call moves on instead of repeating the same screen.
void C_Battle_Manager::NextOfEndChain() {
    if (!List_ApplyJournalID.empty()) {
        const int id = List_ApplyJournalID.front();
        List_ApplyJournalID.erase(List_ApplyJournalID.begin());
        StartRoutine("Fade_Journal", Fade_Journal(id));
    } else if (IsEndingDue) {
        IsEndingDue = false;
        StartRoutine("Fade_EndingA", Fade_EndingA());
    } else {
        StartRoutine("Fade_OUT", Fade_OUT());
    }
}

engine::Routine C_Battle_Manager::Fade_Journal(int PJournalID) {
    using DB = Z_Database;
    engine::Time::setTimeScale(1.0f);
    SetActive(Obj_FadeJournal_Front, true);
    for (int i = 0; i <= 30; ++i) {
        SetAlpha(Img_FadeJournal_Front, 0.0f, 0.0f, 0.0f, static_cast<float>(i) / 30.0f);
        co_await engine::Wait(0.02f);
    }
    // The cover is fully black by now, so the panels can be switched on and filled without being
    // seen.
    SetActive(Obj_ArmageddonGround_Destroy, true);
    SetActive(Obj_FadeJournal_Back, true);
    SetActive(Obj_FieldJournal, true);
    const TableRow& j = TableRowAt(DB::Dictionary_Explain, PJournalID);
    if (Text_JournalName) Text_JournalName->setText(j.Text("일지 이름"));
    std::string explain;
    for (int k = 1; k <= 13; ++k) {
        char column[32];
        std::snprintf(column, sizeof column, "일지 설명줄%02d", k);
        if (k > 1) explain += "\n";
        explain += j.Text(column);
    }
    if (Text_JournalExplain) Text_JournalExplain->setText(explain);
    int areaLine = 0, points = 0;
    const std::string effect = JournalRewardText(PJournalID, areaLine, points);
    if (Text_JournalEffect) Text_JournalEffect->setText(effect);
    // The points go to the saved total and to RewardPoint. End_Battle has already written the
    // result text, so it is refreshed here, and the science tally later works from the raised
    // RewardPoint.
    if (points >= 1) {
        DB::Game_Point = AddPoints(DB::Game_Point, points);
        RewardPoint = AddPoints(RewardPoint, points);
        if (Text_ResultPoint) Text_ResultPoint->setText(Label(8) + " +" + std::to_string(RewardPoint));
    }
    // The explanation sits 25 units lower when the reward text has two lines, area and points.
    if (Obj_JournalExplain)
        Obj_JournalExplain->transform().setLocalPosition({0.0f, areaLine >= 1 && points >= 1 ? -315.0f : -290.0f, 0.0f});
    if (Img_JournalPortrait)
        Img_JournalPortrait->setSprite(PJournalID >= 0 && static_cast<std::size_t>(PJournalID) < DB::SpriteList_JournalPortrait.size()
                                           ? DB::SpriteList_JournalPortrait[static_cast<std::size_t>(PJournalID)]
                                           : nullptr);
    if (Script_GPGSManager) {
        // The journal's progress, with the points total this save comes to, lands before the
        // points: a kill between leaves the reward due (the next start pays it) rather than paid
        // beside a journal the next run would complete and pay again.
        DB::Game_JournalPointsDue = DB::Game_Point;
        SaveFiles::WriteProgressFile(SaveFiles::ProgressFile::JournalProgress);
        Script_GPGSManager->SaveLocalData(0);
        DB::Game_JournalPointsDue = 0;
    }
    for (int i = 0; i <= 40; ++i) {
        SetAlpha(Img_FadeJournal_Front, 0.0f, 0.0f, 0.0f, static_cast<float>(40 - i) / 40.0f);
        co_await engine::Wait(0.02f);
    }
    SetActive(Obj_FadeJournal_Front, false);
    // Input opens only after the reveal has finished; until IsJournalShown is set,
    // Button_JournalExit ignores taps.
    SetInteractable(Obj_FieldJournal, true);
    IsJournalShown = true;
}

void C_Battle_Manager::Button_JournalExit() {
    // One close per pop-up: a second tap while it closes would skip the next journal's reward.
    if (!IsJournalShown) return;
    IsJournalShown = false;
    StartRoutine("Fade_JournalExit", Fade_JournalExit());
}

engine::Routine C_Battle_Manager::Fade_JournalExit() {
    SetActive(Obj_FadeJournal_Front, true);
    for (int i = 0; i <= 20; ++i) {
        SetAlpha(Img_FadeJournal_Front, 0.0f, 0.0f, 0.0f, static_cast<float>(i) / 20.0f);
        co_await engine::Wait(0.02f);
    }
    // The journal panel is hidden while the cover is black, and only then does the chain start the
    // next screen.
    SetActive(Obj_FieldJournal, false);
    SetActive(Obj_FadeJournal_Front, false);
    NextOfEndChain();
}
