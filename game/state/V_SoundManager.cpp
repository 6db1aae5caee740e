/*
 * Plays sounds by type name and clip number. PlaySound serves UI, music and the looping zone sound
 * directly on their sources; the six effect types each start a routine that ends up in
 * PlayLimited, which counts the clips playing per type and drops a request once its type is at the
 * limit. The clip number reaches that routine through the shared ApplySoundNum, and the counts
 * live on SoundLimitBoard.
 */
#include "game/state/V_SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/state/SoundLimitBoard.h"
#include "game/state/Z_Database.h"

namespace {

// Clip numbers run from 1 to 85; anything else names no clip.
template <typename List>
auto ItemOr(const List& list, int n, decltype(list[0]) fallback) {
    // The fallback may bind to a temporary such as nullptr; the auto return type copies the value
    // out, so no reference to it escapes.
    return n >= 0 && static_cast<std::size_t>(n) < list.size() ? list[static_cast<std::size_t>(n)] : fallback;
}

}  // namespace

// A type that matches no branch plays nothing, but ApplySoundNum has changed by then.
void V_SoundManager::PlaySound(std::string_view SoundType, int SoundNum) {
    // Must come before any routine starts, since PlayLimited takes its clip number from here and
    // not from a parameter.
    ApplySoundNum = SoundNum;
    if (SoundType == "UI") {
        if (Audio_Effect01) Audio_Effect01->PlayOneShot(ItemOr(Z_Database::SoundList_UI, SoundNum, nullptr));
    } else if (SoundType == "BGM") {
        if (Audio_BGM) {
            Audio_BGM->setClip(ItemOr(Z_Database::SoundList_BGM, SoundNum, nullptr));
            Audio_BGM->Play();
        }
    } else if (SoundType == "Etc_ElectricZone") {
        if (Audio_EffectLoop) {
            // The zone sound shares its clip list with the Etc effects but has its own source and
            // takes no count.
            Audio_EffectLoop->setClip(ItemOr(Z_Database::SoundList_Etc, SoundNum, nullptr));
            Audio_EffectLoop->Play();
        }
    } else if (SoundType == "BulletFire") {
        StartRoutine("PlaySound_BulletFire", PlaySound_BulletFire());
    } else if (SoundType == "BulletHit") {
        StartRoutine("PlaySound_BulletHit", PlaySound_BulletHit());
    } else if (SoundType == "Explosion") {
        StartRoutine("PlaySound_Explosion", PlaySound_Explosion());
    } else if (SoundType == "Death") {
        StartRoutine("PlaySound_Death", PlaySound_Death());
    } else if (SoundType == "Blood") {
        StartRoutine("PlaySound_Blood", PlaySound_Blood());
    } else if (SoundType == "Etc") {
        StartRoutine("PlaySound_Etc", PlaySound_Etc());
    }
}

// A PlayLimited routine stopped during its wait never gives its count back; zeroing the counters
// clears such leftovers.
void V_SoundManager::ResetEffectCounters() {
    SoundLimitBoard::SoundEffectLimitNum_BulletFire = 0;
    SoundLimitBoard::SoundEffectLimitNum_BulletHit = 0;
    SoundLimitBoard::SoundEffectLimitNum_Explosion = 0;
    SoundLimitBoard::SoundEffectLimitNum_Death = 0;
    SoundLimitBoard::SoundEffectLimitNum_Blood = 0;
    SoundLimitBoard::SoundEffectLimitNum_Etc = 0;
}

// These six are plain functions, not coroutines: each returns the routine PlayLimited creates,
// with only the type differing.
engine::Routine V_SoundManager::PlaySound_BulletFire() { return PlayLimited(Effect::BulletFire); }
engine::Routine V_SoundManager::PlaySound_BulletHit() { return PlayLimited(Effect::BulletHit); }
engine::Routine V_SoundManager::PlaySound_Explosion() { return PlayLimited(Effect::Explosion); }
engine::Routine V_SoundManager::PlaySound_Death() { return PlayLimited(Effect::Death); }
engine::Routine V_SoundManager::PlaySound_Blood() { return PlayLimited(Effect::Blood); }
engine::Routine V_SoundManager::PlaySound_Etc() { return PlayLimited(Effect::Etc); }

engine::Routine V_SoundManager::PlayLimited(Effect type) {
    int* counter = nullptr;
    engine::AudioSource* source = nullptr;
    const engine::AudioClip* clip = nullptr;
    float length = 0.0f;
    // The first step runs inside PlaySound, so ApplySoundNum is still this request's number.
    const int n = ApplySoundNum;
    // Clip and length come from parallel lists read at the same number, so the two lists of a type
    // must stay in step.
    switch (type) {
        case Effect::BulletFire:
            counter = &SoundLimitBoard::SoundEffectLimitNum_BulletFire;
            source = Audio_Effect02;
            clip = ItemOr(Z_Database::SoundList_BulletFire, n, nullptr);
            length = ItemOr(Z_Database::LSoundList_BulletFire, n, 0.0f);
            break;
        case Effect::BulletHit:
            counter = &SoundLimitBoard::SoundEffectLimitNum_BulletHit;
            source = Audio_Effect03;
            clip = ItemOr(Z_Database::SoundList_BulletHit, n, nullptr);
            length = ItemOr(Z_Database::LSoundList_BulletHit, n, 0.0f);
            break;
        case Effect::Explosion:
            counter = &SoundLimitBoard::SoundEffectLimitNum_Explosion;
            source = Audio_Effect04;
            clip = ItemOr(Z_Database::SoundList_Explosion, n, nullptr);
            length = ItemOr(Z_Database::LSoundList_Explosion, n, 0.0f);
            break;
        case Effect::Death:
            counter = &SoundLimitBoard::SoundEffectLimitNum_Death;
            source = Audio_Effect05;
            clip = ItemOr(Z_Database::SoundList_Death, n, nullptr);
            length = ItemOr(Z_Database::LSoundList_Death, n, 0.0f);
            break;
        case Effect::Blood:
            counter = &SoundLimitBoard::SoundEffectLimitNum_Blood;
            source = Audio_Effect06;
            clip = ItemOr(Z_Database::SoundList_Blood, n, nullptr);
            length = ItemOr(Z_Database::LSoundList_Blood, n, 0.0f);
            break;
        case Effect::Etc:
            counter = &SoundLimitBoard::SoundEffectLimitNum_Etc;
            source = Audio_Effect07;
            clip = ItemOr(Z_Database::SoundList_Etc, n, nullptr);
            length = ItemOr(Z_Database::LSoundList_Etc, n, 0.0f);
            break;
    }
    // The test comes before the count rises: with a limit of 3, say, counts 0 to 2 play and a
    // count of 3 drops the request, which is not queued for later.
    if (*counter > kEffectLimit - 1) co_return;
    // Without a source nothing is heard, yet the request still takes a count for the clip's
    // length. A number outside the lists gives a null clip and a wait of 0.
    if (source) source->PlayOneShot(clip);
    ++*counter;
    // The count is held for the clip's listed length. The counter points to a static field, so the
    // decrement after the wait needs nothing from the manager itself.
    co_await engine::Wait(length);
    --*counter;
}
