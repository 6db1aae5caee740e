#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

struct UpdateNotice;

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
class Z_GPGSManager : public engine::Component {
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

    // The first start's game-services client: built with cloud saved games on, made the active
    // platform, debug log off. An already active client (a test's) is kept and configured alike.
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

    // Copies the just-written progress to the cloud saved game (online-services code).
    void SaveToCloud() {}
    // Shows the cloud result panel for ResultID and hides the wait panel (online-services code).
    void Show_CloudResult(int ResultID) { (void)ResultID; }
    // OK of the cloud result panel; reloads the scene after a cloud load (online-services code).
    void Button_CloudResult() {}
    // Press feedback: "UI" 1, the button at 0.95 for 0.2 s of real time.
    engine::Routine ButtonClickEffect(engine::Transform* Transform_Button);
};
