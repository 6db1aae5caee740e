#pragma once

#include "engine/audio/AudioClip.h"

#include <array>
#include <optional>
#include <string_view>

// Header only and free of game code, so the engine's tests can check the generated clips
// against the lengths promised here.
namespace assetgen {

enum class SoundType { BGM, UI, BulletFire, BulletHit, Explosion, Death, Blood, Etc };

inline constexpr std::array<std::string_view, 8> kSoundTypeNames = {"BGM",       "UI",    "BulletFire", "BulletHit",
                                                                    "Explosion", "Death", "Blood",      "Etc"};

// Milliseconds are whole samples at this rate, so every length reads back exactly.
inline constexpr int kSampleRate = engine::kClipSampleRate;

inline std::optional<SoundType> SoundTypeByName(std::string_view name) {
    for (std::size_t i = 0; i < kSoundTypeNames.size(); ++i)
        if (kSoundTypeNames[i] == name) return static_cast<SoundType>(i);
    return std::nullopt;
}

// Every clip of a type has its own length, so a test (or a listener) can tell them apart and
// the sound player's slot waits differ per clip.
inline constexpr int ClipMilliseconds(SoundType type, int n) {
    switch (type) {
        case SoundType::BGM: return 8000 + 250 * n;
        case SoundType::UI: return 100 + 20 * n;
        case SoundType::BulletFire: return 120 + 4 * n;
        case SoundType::BulletHit: return 150 + 10 * n;
        case SoundType::Explosion: return 500 + 10 * n;
        case SoundType::Death: return 900 + 25 * n;
        case SoundType::Blood: return 180 + 20 * n;
        case SoundType::Etc: return 250 + 15 * n;
    }
    return 0;
}

inline constexpr int ClipFrames(SoundType type, int n) { return ClipMilliseconds(type, n) * (kSampleRate / 1000); }

// Clips the game plays on a looping source; their ends join their starts without a click.
inline constexpr bool ClipLoops(SoundType type, int n) { return type == SoundType::BGM || (type == SoundType::Etc && (n == 2 || n == 24)); }

// Peak level of a clip as a fraction of full scale: effects near -6 dBFS, the looping hums a
// little under them, the music beneath (about -14 dBFS).
inline constexpr float ClipPeak(SoundType type, int n) {
    if (type == SoundType::BGM) return 0.2f;
    if (ClipLoops(type, n)) return 0.35f;
    return 0.5f;
}

}  // namespace assetgen
