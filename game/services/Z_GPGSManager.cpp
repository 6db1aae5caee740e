#include "game/services/Z_GPGSManager.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/services/GameServices.h"
#include "engine/services/LocalGameServices.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/LeaderboardOverlay.h"
#include "game/state/DataMigrations.h"
#include "game/state/SaveFiles.h"
#include "game/state/SaveSettings.h"
#include "game/state/Z_Database.h"
#include "game/state/PressFeedback.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using DB = Z_Database;
using SaveFiles::ProgressFile;

constexpr int kEnglishNoticeFontSize = 18;

std::string JoinLines(std::initializer_list<std::string_view> lines) {
    std::string out;
    for (std::string_view line : lines) {
        if (!out.empty()) out.push_back('\n');
        out += line;
    }
    return out;
}

void SetText(engine::Text* text, std::string value) {
    if (text) text->setText(std::move(value));
}

void SetFontSize(engine::Text* text, int size) {
    if (text) text->setFontSize(size);
}

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

void SetFadeAlpha(engine::Image* image, float alpha) {
    if (image) image->setColor({0.0f, 0.0f, 0.0f, alpha});
}

// An empty snapshot: int slot 0 is 0, the lists are empty and the obtain list is the blank one.
void EmptySnapshotInMemory() {
    DB::Array_Int_AutoSaveGame.fill(0);
    DB::Array_Float_AutoSaveGame.fill(0.0);
    DB::List_ArtifactPossibleGrade_C_AutoSave.clear();
    DB::List_ArtifactPossibleGrade_B_AutoSave.clear();
    DB::List_ArtifactPossibleGrade_A_AutoSave.clear();
    DB::List_ArtifactPossibleGrade_S_AutoSave.clear();
    DB::List_ArtifactEquip_AutoSave.clear();
    DB::List_ArtifactObtainLimit_AutoSave = DB::List_ArtifactObtainLimit_Reset;
    DB::List_AllyAbilityLearn_AutoSave.clear();
    DB::List_AllyAbilityPossible_AutoSave.clear();
    DB::List_AllyAbilityCorePossible_AutoSave.clear();
    DB::List_UnitEnemyDistribution_AutoSave.clear();
    DB::List_UnitEnemySpecialDistribution_AutoSave.clear();
    DB::List_ApplyEnemyAbilityPossible_AutoSave.clear();
}

// What a kill between two files of one save leaves behind, put right: a journal's reward whose
// progress landed but whose points did not is paid, and science spent on classes whose file did
// not land is given back, so the next tally awards them again.
void FinishInterruptedSave() {
    bool points = false;
    if (DB::Game_JournalPointsDue > DB::Game_Point) {
        DB::Game_Point = DB::Game_JournalPointsDue;
        points = true;
    }
    const int owned = static_cast<int>(DB::List_AbilityClassObtain.size());
    if (DB::Game_PaidClassCount > owned) {
        const int cost = DB::Game_SciencePointCost > 0 ? DB::Game_SciencePointCost : 200;
        const std::int64_t back = static_cast<std::int64_t>(DB::Game_PaidClassCount - owned) * cost;
        DB::Game_SciencePoint = static_cast<int>(std::min<std::int64_t>(DB::Game_SciencePoint + back, INT32_MAX));
        points = true;
    }
    DB::Game_PaidClassCount = owned;
    // The points first: until they land, the due total stays on the disk to be paid again.
    if (points) SaveFiles::WriteProgressFile(ProgressFile::SingleValue);
    if (DB::Game_JournalPointsDue != 0) {
        DB::Game_JournalPointsDue = 0;
        SaveFiles::WriteProgressFile(ProgressFile::JournalProgress);
    }
}

}  // namespace

void Z_GPGSManager::StartGameServicesClient() {
    static engine::LocalGameServices localClient;
    engine::GameServicesClient* client = engine::GameServices::Active();
    if (!client) client = &localClient;
    engine::GameServicesConfig config;
    config.enableSavedGames = true;
    client->Initialize(config);
    engine::GameServices::Activate(client);
    client->SetDebugLogEnabled(false);
    // The local client has no leaderboard screen of its own: ours draws it.
    if (client == &localClient) {
        localClient.SetLeaderboardScreen(LeaderboardOverlay::Show);
        localClient.SetSignInScreen(LeaderboardOverlay::ShowSignIn);
        localClient.SetUnnamedPlayerName([] { return TableRowAt(DB::Dictionary_Name, 16).Text("메인 메뉴"); });
    }
    LoadLeaderboardIds();
}

void Z_GPGSManager::SaveLocalData(int CloudType) {
    DB::Game_IsSaveData = true;
    for (int i = 0; i < SaveFiles::kProgressFileCount; ++i) {
        SaveFiles::WriteProgressFile(static_cast<ProgressFile>(i));
    }
    DB::Game_IsPassword = SaveSettings::FormatMarker;
    SaveFiles::WriteMarkerFile();

    switch (CloudType) {
        case 1: SaveToCloud(); break;
        case 2: Show_CloudResult(3); break;
        case 3:
            DB::Game_IsStart = false;
            engine::SceneManager::LoadScene("A_Loading");
            break;
        default: break;
    }
}

void Z_GPGSManager::AutoSaveLocalData_Save() { SaveFiles::WriteAutoSaveFiles(); }

void Z_GPGSManager::AutoSaveLocalData_SaveReset() {
    EmptySnapshotInMemory();
    AutoSaveLocalData_Save();
}

void Z_GPGSManager::LoadLocalData() {
    // A cloud load cut short by a kill, or by a rename that failed in this process, ends first.
    SaveFiles::FinishInterruptedProgressReplace();
    DB::Game_JournalPointsDue = 0;
    DB::Game_PaidClassCount = 0;
    for (int i = 0; i < SaveFiles::kProgressFileCount; ++i) {
        SaveFiles::ReadProgressFile(static_cast<ProgressFile>(i));
    }
    // The entry's writes (the marker, the migrations' files, on a first start every snapshot
    // file, then the menu build's saves) go to the file worker: written directly they held the
    // menu's build for 20 to 110 ms on a busy disk. A read of a file waits only for that file's
    // write, so the entry reads what it read before; the menu waits for them before it takes taps.
    SaveFiles::DeferredWrites deferred;
    DB::Game_IsPassword = SaveSettings::FormatMarker;
    SaveFiles::WriteMarkerFile();

    FinishInterruptedSave();
    DataMigrations::RepairExperiments();
    DataMigrations::RunBeforeSnapshot();

    EmptySnapshotInMemory();
    SaveFiles::ReadAutoSaveFile(0);
    // The double half is needed now only when a snapshot waits: the migrations may pay it out.
    if (DB::Array_Int_AutoSaveGame[0] == 1) SaveFiles::ReadAutoSaveFile(1);

    const UpdateNotice notice = DataMigrations::RunAfterSnapshot();

    DB::Game_IsAutoSave = DB::Array_Int_AutoSaveGame[0] == 1;
    if (DB::Game_IsAutoSave) {
        for (int i = 2; i < SaveFiles::kAutoSaveFileCount; ++i) SaveFiles::ReadAutoSaveFile(i);
    }

    if (notice.choice == 6 || notice.choice == 7) {
        Open_UpdateNotice(notice);
    } else {
        MainMenu_Inf();
    }
}

void Z_GPGSManager::MainMenu_Inf() {
    if (DB::Game_IsIntro) {
        if (Menu_Information) Menu_Information();
    } else {
        if (Menu_StartIntro) Menu_StartIntro();
    }
}

void Z_GPGSManager::Open_UpdateNotice(const UpdateNotice& notice) {
    if (!Obj_FieldUpdateNotice) {
        MainMenu_Inf();
        return;
    }
    SetActive(Obj_FadeA, true);
    const bool korean = DB::Game_SystemLanguage == 1;
    const std::string points = std::to_string(notice.points);

    if (notice.choice == 7) {
        if (korean) {
            SetText(Text_UpdateNoticeName, "업데이트");
            SetText(Text_UpdateNoticeExplain01, "v 0.821");
            SetText(Text_UpdateNoticeExplain02,
                    JoinLines({"- 0.821 업데이트에서 추가로 난이도 조정이 이뤄집니다.",
                               "- 포인트 획득량이 올랐으며 중반부 난이도가 상승합니다.",
                               "- 모든 구역의 최종 일지 해금 조건이 30분으로 조정되었습니다.",
                               "- 난이도의 변경으로 구역별 최고 기록 데이터가 다시 갱신됩니다."}));
        } else {
            SetFontSize(Text_UpdateNoticeExplain02, kEnglishNoticeFontSize);
            SetFontSize(Text_UpdateNoticeExplain03, kEnglishNoticeFontSize);
            SetText(Text_UpdateNoticeName, "Update");
            SetText(Text_UpdateNoticeExplain01, "v 0.821");
            SetText(Text_UpdateNoticeExplain02,
                    JoinLines({"- Additional difficulty adjustments are made in update 0.821.",
                               "- The amount of points earned has increased and the difficulty has increased.",
                               "- The final log unlock time for all zones has been changed to 30 minutes.",
                               "- Due to the change in difficulty, the best record data for each zone is updated again."}));
        }
        SetText(Text_UpdateNoticeOK, TableRowAt(DB::Dictionary_Name, 8).Text("자동 저장"));
        if (notice.points < 1) {
            SetText(Text_UpdateNoticeExplain03, "");
            SetText(Text_UpdateNoticeExplain04, "");
        } else if (korean) {
            SetText(Text_UpdateNoticeExplain03,
                    JoinLines({"이번 업데이트에서 저장 데이터가 변경되어", "자동 저장 데이터가 사라집니다.",
                               "자동 저장에서 획득한 포인트는 계산되어 지급됩니다."}));
            SetText(Text_UpdateNoticeExplain04, "포인트 획득량 : " + points);
        } else {
            SetText(Text_UpdateNoticeExplain03,
                    JoinLines({"Autosave data has been changed in this update,", "so autosave data is gone.",
                               "Points earned in auto-save are calculated and added."}));
            SetText(Text_UpdateNoticeExplain04, "Points Earned : " + points);
        }
    } else if (korean) {
        SetText(Text_UpdateNoticeName, "업데이트");
        SetText(Text_UpdateNoticeExplain01, "v 0.806");
        SetText(Text_UpdateNoticeExplain03,
                JoinLines({"이번 업데이트에서 일부 컨텐츠가 변경되어", "자동 저장 데이터가 사라집니다.",
                           "자동 저장에서 획득한 포인트는 계산되어 지급됩니다."}));
        SetText(Text_UpdateNoticeExplain04, "포인트 획득량 : " + points);
    } else {
        // The 0.806 notice was written in Korean only; an English player gets it in English.
        SetFontSize(Text_UpdateNoticeExplain03, kEnglishNoticeFontSize);
        SetText(Text_UpdateNoticeName, "Update");
        SetText(Text_UpdateNoticeExplain01, "v 0.806");
        SetText(Text_UpdateNoticeExplain03,
                JoinLines({"Some content has been changed in this update,", "so autosave data is gone.",
                           "Points earned in auto-save are calculated and added."}));
        SetText(Text_UpdateNoticeExplain04, "Points Earned : " + points);
    }

    SetActive(Obj_FieldUpdateNotice, true);
    StartRoutine("FadeA_IN", FadeA_IN());
}

void Z_GPGSManager::Button_UpdateNoticeOK() {
    if (Obj_ButtonUpdateNoticeOK) {
        StartRoutine("ButtonClickEffect", ButtonClickEffect(&Obj_ButtonUpdateNoticeOK->transform()));
    }
    StartRoutine("Play_UpdateNoticeOK", Play_UpdateNoticeOK());
}

engine::Routine Z_GPGSManager::FadeA_IN() {
    for (int i = 0; i <= 20; ++i) {
        SetFadeAlpha(Img_FadeA, 1.0f - static_cast<float>(i) / 20.0f);
        co_await engine::Wait(0.02f);
    }
    SetActive(Obj_FadeA, false);
}

engine::Routine Z_GPGSManager::Play_UpdateNoticeOK() {
    SetFadeAlpha(Img_FadeA, 0.0f);
    SetActive(Obj_FadeA, true);
    for (int i = 0; i <= 20; ++i) {
        SetFadeAlpha(Img_FadeA, static_cast<float>(i) / 20.0f);
        co_await engine::Wait(0.02f);
    }
    SetActive(Obj_FieldUpdateNotice, false);
    SetActive(Obj_FadeA, false);
    if (Menu_Information) Menu_Information();
}

engine::Routine Z_GPGSManager::ButtonClickEffect(engine::Transform* Transform_Button) {
    return PressFeedback(Script_SoundManager, Transform_Button, 0.95f, 0.2f, 1.0f);
}
