#pragma once

namespace engine {
class GameObject;
}  // namespace engine

// Half the width and height of the ground round the view inside which enemies stay; every spawn
// point but the colossus's lies within it.
inline constexpr float kLeftBehindHalfWidth = 18.0f, kLeftBehindHalfHeight = 22.0f;

// A frame round the view, beyond every spawn point, that silently clears the enemies a walking
// player has left behind, so the spawner's pool frees up and the field ahead fills again.
void BuildLeftBehindFrame(engine::GameObject* cameraObject);
