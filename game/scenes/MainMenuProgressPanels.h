#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class A_MainMenuInformation;
class V_SoundManager;

// The menu's progress screens as an editor would have placed them: research with its purchase
// panel, experiments, the journal with its detail, the encyclopedia, and the ability detail panel
// its cards open (drawn by the unit component on `camera`). Call after the main screen is built.
void BuildMainMenuProgressPanels(A_MainMenuInformation* menu, engine::Transform* root, engine::GameObject* camera,
                                 V_SoundManager* sound);
