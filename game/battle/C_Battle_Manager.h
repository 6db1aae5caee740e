#pragma once

#include "engine/core/Component.h"

// The battle controller. Its static state outlives the battle scene.
class C_Battle_Manager : public engine::Component {
public:
    // Effect clips of each type that are playing now; the sound player alone changes them, and
    // the battle set-up zeroes them.
    static inline int SoundEffectLimitNum_BulletFire = 0;
    static inline int SoundEffectLimitNum_BulletHit = 0;
    static inline int SoundEffectLimitNum_Explosion = 0;
    static inline int SoundEffectLimitNum_Death = 0;
    static inline int SoundEffectLimitNum_Blood = 0;
    static inline int SoundEffectLimitNum_Etc = 0;
};
