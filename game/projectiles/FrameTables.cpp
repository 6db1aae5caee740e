/*
 * Finds the sound player by going from an object to its scene and the object named Main Camera; a
 * missing link gives null.
 */
#include "game/projectiles/FrameTables.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/state/V_SoundManager.h"

namespace frames {

V_SoundManager* SceneSoundPlayer(const engine::GameObject& anyObject) {
    engine::Scene* scene = anyObject.scene();
    engine::GameObject* camera = scene ? scene->Find("Main Camera") : nullptr;
    return camera ? camera->GetComponent<V_SoundManager>() : nullptr;
}

}  // namespace frames
