#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/services/GameServices.h"
#include "game/state/GameServicesBoard.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct UpdateNotice;

namespace CloudSnapshot {
struct Progress;
}
namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}
class V_SoundManager;

// The save manager on the main camera of the menu and battle scenes: the progress and snapshot
// files, and the online half (sign-in, leaderboards, the cloud copy). Grown by the save code and
// the online-services code.
class Z_GPGSManager : public engine::Component, public GameServicesBoard {
public:
    // The scene's sound player, for the press feedback (set in the scene).
    V_SoundManager* Script_SoundManager = nullptr;
    // The update notice and its fade cover (set in the scene).
    engine::GameObject* Obj_FadeA = nullptr;
    engine::Image* Img_FadeA = nullptr;
    engine::GameObject* Obj_FieldUpdateNotice = nullptr;
    engine::GameObject* Obj_ButtonUpdateNoticeOK = nullptr;
    engine::Text* Text_UpdateNoticeName = nullptr;
    engine::Text* Text_UpdateNoticeExplain01 = nullptr;
    engine::Text* Text_UpdateNoticeExplain02 = nullptr;
    engine::Text* Text_UpdateNoticeExplain03 = nullptr;
    engine::Text* Text_UpdateNoticeExplain04 = nullptr;
    engine::Text* Text_UpdateNoticeOK = nullptr;

    // The cloud panels and their buttons (set in the scene; the menu shares the panels).
    engine::GameObject* Obj_MainCamera = nullptr;
    engine::GameObject* Obj_FieldCloudWait = nullptr;
    engine::GameObject* Obj_FieldCloudResult = nullptr;
    engine::GameObject* Obj_ButtonCloudResult = nullptr;
    engine::GameObject* Obj_ButtonCloudSave_Option = nullptr;
    engine::GameObject* Obj_ButtonCloudSave_Apply = nullptr;
    engine::GameObject* Obj_ButtonCloudSave_Exit = nullptr;
    engine::GameObject* Obj_ButtonCloudLoad_Option = nullptr;
    engine::GameObject* Obj_ButtonCloudLoad_Apply = nullptr;
    engine::GameObject* Obj_ButtonCloudLoad_Exit = nullptr;
    engine::GameObject* Obj_FieldCloudSaveWarning = nullptr;
    engine::GameObject* Obj_FieldCloudLoadWarning = nullptr;
    engine::GameObject* Obj_FadeGPGS = nullptr;
    engine::Text* Text_CloudResultName = nullptr;
    engine::Text* Text_CloudResultExplain = nullptr;
    // The rank panel's line that says why a sign-in failed; empty otherwise (set in the scene).
    engine::Text* Text_LoginResult = nullptr;

    // The menu's entry once the files are read: its information, or the intro for a player who
    // has not seen it (set by the menu scene; the battle scene has no menu to enter).
    std::function<void()> Menu_Information;
    std::function<void()> Menu_StartIntro;

    // Last cloud result shown; only 3 changes what the OK button does.
    int CloudID = 0;
    std::string FileName_Save;
    std::string FileName_Load;

    // LeaderboardIds, ConsoleLog and LastCloudSyncRealTime are on GameServicesBoard.
    // Reads the board ids from the shipped settings and their override.
    static void LoadLeaderboardIds();
    // Adds a console line (a bounded record; also on stderr).
    static void Log(std::string line);

    ~Z_GPGSManager() override;

    // Sign-in, sign-out and the leaderboards.
    // The rows of Dictionary_Name's "메인 메뉴" column that the rank panel shows after a refused
    // sign-in and after one that found no internet.
    static constexpr int kLoginFailedRow = 17;
    static constexpr int kLoginNoInternetRow = 18;
    void OnLogin();
    void OnLogOut();
    void OnShowLeaderBoard();
    bool CheckLogin() const;
    // The component of the loaded scene, or a new one on a new object "GPGSManager".
    static Z_GPGSManager* Instance();

    // Cloud save and load.
    void Button_CloudSave_Option();
    void Button_CloudSave_Exit();
    void Button_CloudSave_Apply();
    void Button_CloudLoad_Option();
    void Button_CloudLoad_Exit();
    void Button_CloudLoad_Apply();
    // OK of the result panel: after a load it reloads the menu (or, for a snapshot in the other
    // language, restarts the loading); otherwise it closes the panels.
    void Button_CloudResult();
    // Fills and shows the result panel for ResultID and hides the wait panel.
    void Show_CloudResult(int ResultID);
    // The cloud half of the save, after the progress files were written.
    void SaveToCloud();
    void OpenSavedGame(const std::string& filename, bool bSave);
    void OnSavedGameOpenedToSave(engine::ServiceStatus status, const engine::SavedGame& game);
    void SaveGame(const engine::SavedGame& game, std::vector<std::uint8_t> savedData, double totalPlaytime);
    void OnSavedGameWritten(engine::ServiceStatus status);
    void LoadFromCloud();
    void OnSavedGameOpenedToRead(engine::ServiceStatus status, const engine::SavedGame& game);
    void LoadGameData(const engine::SavedGame& game);
    void OnSavedGameDataRead(engine::ServiceStatus status, const std::vector<std::uint8_t>& data);
    // True while a cloud operation holds the screen (its wait or result panel is up): the back
    // key then does nothing.
    bool IsCloudModal() const;
    // The back-key steps of the two cloud warnings: true when the press was taken.
    bool BackKey_CloudWarnings();
    // The back key on the cloud result: closes it as its OK button does; true when it was shown.
    bool BackKey_CloudResult();

    // The first start's game-services client: built with cloud saved games on, made the active
    // platform, debug log off. An already active client (a test's) is kept and configured alike.
    // Also reads the board ids and hands the local client our leaderboard screen.
    static void StartGameServicesClient();

    // Rewrites all eleven progress files and the marker file, then acts on CloudType: 1 copies
    // to the cloud, 2 shows the cloud-load result, 3 restarts the start-up in the new language;
    // any other value does nothing more.
    void SaveLocalData(int CloudType);
    // Writes the fourteen autosave files from the snapshot fields.
    void AutoSaveLocalData_Save();
    // Discards the run snapshot in memory and on disk.
    void AutoSaveLocalData_SaveReset();
    // Reads the progress and snapshot files, runs the data migrations and opens the update
    // notice, the intro or the menu.
    void LoadLocalData();
    // The intro while it has not been seen, else the menu.
    void MainMenu_Inf();

    // Fills and shows the update notice of `notice` (choice 6 or 7). Without a notice panel in
    // the scene it goes straight on to the menu, so a load never ends on a dead screen.
    void Open_UpdateNotice(const UpdateNotice& notice);
    void Button_UpdateNoticeOK();
    engine::Routine FadeA_IN();
    engine::Routine Play_UpdateNoticeOK();

    // Press feedback: "UI" 1, the button at 0.95 for 0.2 s of real time.
    engine::Routine ButtonClickEffect(engine::Transform* Transform_Button);

private:
    // A client's answer that comes after this component is gone is dropped.
    template <typename F>
    auto Guarded(F f);
    void Feedback(engine::GameObject* button);
    // Row 0 empties the line.
    void ShowLoginResult(int nameRow);
    // Takes the snapshot's progress into the state and writes all eleven progress files as one
    // change; when they cannot be written the files are untouched and the state is put back.
    // True when the new progress is saved.
    bool ApplyCloudProgress(const CloudSnapshot::Progress& progress);

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // Set when an applied snapshot changed the language: the OK button then restarts the loading.
    bool cloudLanguageChanged_ = false;
};
