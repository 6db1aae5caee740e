#pragma once

class A_MainMenuInformation;
class Z_GPGSManager;
namespace engine {
class Transform;
}

// The menu's online panels: the cloud save and load buttons on the option panel, their warnings,
// the wait and result panels and the reload cover, and the sign-in, sign-out and leaderboard
// buttons on the rank panel. Built after the option and rank panels, so the cloud dialogs lie
// over them.
void BuildMainMenuCloudPanels(A_MainMenuInformation& menu, Z_GPGSManager& online, engine::Transform* root);
