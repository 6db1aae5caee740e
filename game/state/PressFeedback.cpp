/*
 * One coroutine sets a button's scale on both sides of a real-time wait.
 */
#include "game/state/PressFeedback.h"

#include "engine/core/Transform.h"
#include "game/state/V_SoundManager.h"

engine::Routine PressFeedback(V_SoundManager* sound, engine::Transform* button, float pressed, float seconds,
                              float restored) {
    // A null pointer skips only its own steps; the wait still runs.
    if (sound) sound->PlaySound("UI", 1);
    if (button) button->setLocalScale({pressed, pressed, 1.0f});
    co_await engine::WaitRealtime(seconds);
    if (button) button->setLocalScale({restored, restored, 1.0f});
}
