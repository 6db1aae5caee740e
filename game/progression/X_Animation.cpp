/*
 * Destroys the object that carries the component, and the component with it.
 */
#include "game/progression/X_Animation.h"

#include "engine/core/GameObject.h"

void X_Animation::AniDestroy() { engine::Destroy(gameObject()); }
