#pragma once

#include "engine/core/Component.h"

// A pooled hit spark. The projectile code plays its frames; until then it hands its object
// straight back to List_BulletHit_Empty.
class C_Battle_BulletHit : public engine::Component {
public:
    void BulletHitStart(int PApply_BulletHitID);
};
