#pragma once

#include "engine/core/Component.h"

// Removes its own object; an animation clip calls it at its last frame.
class X_Animation : public engine::Component {
public:
    void AniDestroy();
};
