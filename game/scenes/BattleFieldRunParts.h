#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class C_Battle_Manager;

// The battle scene's atmosphere overlay and rain, the field wipe's pictures, the journal
// pop-up and the ending sheets. `field` is the battle field container, `ui` the canvas.
void BuildBattleRunParts(C_Battle_Manager* bm, engine::GameObject* cameraObject, engine::Transform* field,
                         engine::Transform* ui);
