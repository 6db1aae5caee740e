#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiFactory.h"
#include "game/menu/A_MainMenuInformation.h"
#include "game/scenes/GameScenes.h"
#include "game/services/Z_GPGSManager.h"
#include "game/state/Z_Database.h"

// The menu scene: its camera carries the save manager, the menu controller and the sound player;
// the Z_Database component wakes last, when the references are in place, and enters the menu.
void BuildMainMenuScene(engine::Scene& scene) {
    engine::GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->setTag("MainCamera");
    cameraObject->transform().setLocalPosition({0.0f, 0.0f, -10.0f});
    cameraObject->AddComponent<engine::Camera>()->setBackgroundColor({0.05f, 0.06f, 0.1f, 1.0f});

    engine::CreateCanvas("Canvas");
    cameraObject->AddComponent<Z_GPGSManager>();
    cameraObject->AddComponent<A_MainMenuInformation>();
    AddSoundPlayer(cameraObject);

    auto* db = cameraObject->AddComponent<Z_Database>();
    db->Obj_MainCamera = cameraObject;
}
