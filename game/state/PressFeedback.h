#pragma once

#include "engine/core/Routine.h"

namespace engine {
class Transform;
}
class V_SoundManager;

// The feedback every button press gives: the click sound, the button shrunk to `pressed` for
// `seconds` of real time (choices pause the game), then set to `restored`. Components start it
// under their own routine name.
engine::Routine PressFeedback(V_SoundManager* sound, engine::Transform* button, float pressed = 0.95f,
                              float seconds = 0.2f, float restored = 1.0f);
