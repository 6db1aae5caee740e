#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}

// The save manager on the main camera of the menu and battle scenes: the progress and snapshot
// files, and the online half (sign-in, leaderboards, the cloud copy). Grown by the save code and
// the online-services code.
class Z_GPGSManager : public engine::Component {
public:
    // Reads the progress and snapshot files, runs the data migrations and opens the update
    // notice, the intro or the menu (save code).
    void LoadLocalData() {}

    // Copies the just-written progress to the cloud saved game (online-services code).
    void SaveToCloud() {}
    // Shows the cloud result panel for ResultID and hides the wait panel (online-services code).
    void Show_CloudResult(int ResultID) { (void)ResultID; }
    // OK of the cloud result panel; reloads the scene after a cloud load (online-services code).
    void Button_CloudResult() {}
    // Press feedback: "UI" 1, scale 0.95 for 0.2 s of real time (online-services code).
    engine::Routine ButtonClickEffect(engine::Transform* Transform_Button) {
        (void)Transform_Button;
        co_return;
    }
};
