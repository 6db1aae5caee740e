#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
}

// The scene's sound player: music, interface clicks and the effect types, each effect type
// capped at 15 clips playing at once.
class V_SoundManager : public engine::Component {
public:
    static constexpr int kEffectLimit = 15;

    // Set in the scene.
    engine::AudioSource* Audio_BGM = nullptr;
    engine::AudioSource* Audio_Effect01 = nullptr;  // UI
    engine::AudioSource* Audio_Effect02 = nullptr;  // BulletFire
    engine::AudioSource* Audio_Effect03 = nullptr;  // BulletHit
    engine::AudioSource* Audio_Effect04 = nullptr;  // Explosion
    engine::AudioSource* Audio_Effect05 = nullptr;  // Death
    engine::AudioSource* Audio_Effect06 = nullptr;  // Blood
    engine::AudioSource* Audio_Effect07 = nullptr;  // Etc
    engine::AudioSource* Audio_EffectLoop = nullptr;

    int ApplySoundNum = 0;

    void PlaySound(std::string_view SoundType, int SoundNum);

    // Zeroes the effect counters; a battle set-up calls it so clips cut short by a scene change
    // never leave a type silenced.
    static void ResetEffectCounters();

    engine::Routine PlaySound_BulletFire();
    engine::Routine PlaySound_BulletHit();
    engine::Routine PlaySound_Explosion();
    engine::Routine PlaySound_Death();
    engine::Routine PlaySound_Blood();
    engine::Routine PlaySound_Etc();

private:
    enum class Effect { BulletFire, BulletHit, Explosion, Death, Blood, Etc };
    engine::Routine PlayLimited(Effect type);
};
