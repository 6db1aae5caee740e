/*
 * Builds a game sound clip as 16-bit samples, from nothing but a sound type and a clip number.
 * SynthesizeClip sizes a zeroed float buffer, the helpers above it write oscillators and noise
 * into it, and a last pass scales and converts the sum. Music and Hum overwrite each sample, while
 * Tone and Burst add to what is there, so layers of those two can be stacked. Edges multiplies the
 * finished mix, so it has to follow the layers it fades.
 */
#include "tools/assetgen/Synth.h"

#include "tools/assetgen/Canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr float kTwoPi = 6.28318531f;
constexpr float kRate = static_cast<float>(kSampleRate);

float Semitones(float base, float steps) { return base * std::pow(2.0f, steps / 12.0f); }

struct Noise {
    std::uint32_t state;
    float Next() {
        // The low 8 bits are dropped because the low bits of such a generator repeat quickly. The
        // remaining 24 bits divided by 2^23 span 0 to just under 2, so the result lies in [-1, 1).
        // Equal seeds give equal noise.
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
};

// A one-pole low-pass: enough to turn white noise into rumble or hiss.
struct LowPass {
    // The share of the gap to the input closed per sample: 1 passes the input through, smaller
    // values smooth more. y carries over between samples, so each sound needs its own filter.
    float a, y = 0.0f;
    float operator()(float x) { return y += a * (x - y); }
};

// Phase is counted in cycles, not radians, in these wave functions, and only its fractional part
// matters.
float Square(float phase) { return phase - std::floor(phase) < 0.5f ? 1.0f : -1.0f; }
float Saw(float phase) { return 2.0f * (phase - std::floor(phase)) - 1.0f; }
float Tri(float phase) { return 1.0f - 4.0f * std::fabs(phase - std::floor(phase) - 0.5f); }

// Fades the first and last few milliseconds so no clip clicks at its edges.
void Edges(std::vector<float>& s, float attackMs, float releaseMs) {
    int a = static_cast<int>(attackMs * kRate / 1000.0f), r = static_cast<int>(releaseMs * kRate / 1000.0f);
    int n = static_cast<int>(s.size());
    // A zero-length fade never enters its loop, so there is no division by zero. In a clip shorter
    // than both fades together they overlap and multiply.
    for (int i = 0; i < std::min(a, n); ++i) s[static_cast<std::size_t>(i)] *= static_cast<float>(i) / static_cast<float>(a);
    for (int i = 0; i < std::min(r, n); ++i) s[static_cast<std::size_t>(n - 1 - i)] *= static_cast<float>(i) / static_cast<float>(r);
}

// The music bed: bass, pad chord and a plucked arpeggio over four chords, each note faded in
// and out within its own span so the clip loops seamlessly.
void Music(std::vector<float>& s, int n) {
    static constexpr int kProgressions[4][4] = {{0, 5, 7, 3}, {0, 8, 3, 10}, {0, 3, 5, 7}, {0, 10, 8, 7}};
    // Requires a non-negative n, since a negative remainder would index before the table.
    const int* prog = kProgressions[n % 4];
    // Lands -5 to +6 semitones around 110 Hz; n = 1 gives 5 - 5 = 0, exactly 110 Hz.
    const float root = Semitones(110.0f, static_cast<float>((n * 5) % 12) - 5.0f);
    const bool minor = n % 2 == 0;
    const std::size_t total = s.size();
    const std::size_t bar = total / 4;
    const int stepsPerBar = 8;
    // The clip needs at least 32 samples, or step becomes zero and the divisions by it below fail.
    const std::size_t step = bar / stepsPerBar;
    for (std::size_t i = 0; i < total; ++i) {
        // Samples left over when the length isn't a multiple of 4 stay in the last bar, where
        // inBar is clamped to 1.
        std::size_t b = std::min<std::size_t>(i / bar, 3);
        float t = static_cast<float>(i) / kRate;
        float inBar = static_cast<float>(i - b * bar) / static_cast<float>(bar);
        float chordRoot = Semitones(root, static_cast<float>(prog[b]));
        float third = minor ? 3.0f : 4.0f;
        // Zero at both ends of a bar, which silences pad and bass just where the chord, and with
        // it their phase, jumps.
        float barEnv = std::sin(3.14159265f * std::clamp(inBar, 0.0f, 1.0f));
        float pad = (Tri(t * chordRoot * 2.0f) + Tri(t * Semitones(chordRoot * 2.0f, third)) +
                     Tri(t * Semitones(chordRoot * 2.0f, 7.0f))) *
                    0.06f * (0.35f + 0.65f * barEnv) * std::min(1.0f, barEnv * 8.0f);
        float bass = std::sin(kTwoPi * chordRoot * 0.5f * t) * 0.22f * std::min(1.0f, barEnv * 4.0f);
        std::size_t k = (i - b * bar) / step;
        float inStep = static_cast<float>((i - b * bar) % step) / static_cast<float>(step);
        static constexpr float kArp[8] = {0, 7, 12, 7, 0, 12, 19, 12};
        // Adding n rotates the pattern, so clip 2 starts on the third entry, 12. The modulo also
        // covers k reaching 8 in the samples left over after the eighth step.
        float note = Semitones(chordRoot * 4.0f, kArp[(k + static_cast<std::size_t>(n)) % 8] + (k % 4 == 1 ? third - 4.0f : 0.0f));
        float pluck = std::sin(kTwoPi * note * t) * std::exp(-inStep * 6.0f) * std::sin(3.14159265f * inStep) * 0.12f;
        s[i] = pad + bass + pluck;
    }
}

void Tone(std::vector<float>& s, float f0, float f1, float curve, float (*wave)(float), float gain) {
    float phase = 0.0f;
    const float len = static_cast<float>(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        float u = static_cast<float>(i) / len;
        float f = f0 + (f1 - f0) * std::pow(u, curve);
        // Accumulating phase keeps the wave continuous while the frequency moves. A curve below 1
        // makes most of the sweep happen early: from 880 to 1320 Hz at 0.5, a quarter of the way
        // in is already 1100 Hz.
        phase += f / kRate;
        s[i] += wave(phase) * gain * (1.0f - u);
    }
}

void Burst(std::vector<float>& s, std::uint32_t seed, float filter, float decay, float gain) {
    Noise noise{seed};
    LowPass lp{filter};
    const float len = static_cast<float>(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        float u = static_cast<float>(i) / len;
        // Decay is measured over the whole clip, not in seconds, so a longer clip fades
        // proportionally slower and ends at exp(-decay).
        s[i] += lp(noise.Next()) * gain * std::exp(-u * decay);
    }
}

float SineWave(float phase) { return std::sin(kTwoPi * phase); }

// A steady electric hum whose partials complete whole cycles in the clip, so it loops cleanly.
void Hum(std::vector<float>& s, int n) {
    const float seconds = static_cast<float>(s.size()) / kRate;
    // Rounds the cycle count, not the frequency: 100 Hz over 1.234 s is 123.4 cycles, rounded to
    // 123, or about 99.7 Hz.
    const float base = std::round((90.0f + 10.0f * static_cast<float>(n % 5)) * seconds) / seconds;
    Noise noise{Hash(n, 77)};
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // The sine exceeds 0.8 for about a fifth of its cycle, giving roughly seven louder bursts
        // of crackle a second.
        float crackle = noise.Next() * (std::sin(kTwoPi * t * std::round(7.0f * seconds) / seconds) > 0.8f ? 0.12f : 0.02f);
        s[i] = Saw(base * t) * 0.18f + Square(base * 2.0f * t) * 0.05f + crackle;
    }
}

}  // namespace

std::vector<std::int16_t> SynthesizeClip(SoundType type, int n) {
    std::vector<float> s(static_cast<std::size_t>(ClipFrames(type, n)), 0.0f);
    // Pitch repeats every 12 clips.
    const float pitch = static_cast<float>(n % 12);
    switch (type) {
        case SoundType::BGM:
            Music(s, n);
            break;
        case SoundType::UI:
            Tone(s, Semitones(880.0f, pitch), Semitones(1320.0f, pitch), 0.5f, SineWave, 0.45f);
            Edges(s, 2.0f, 20.0f);
            break;
        case SoundType::BulletFire:
            Tone(s, Semitones(1400.0f, pitch), Semitones(300.0f, pitch), 0.6f, n % 3 == 0 ? Square : Saw, 0.25f);
            Burst(s, Hash(n, 1), 0.5f, 12.0f, 0.1f);
            Edges(s, 1.0f, 15.0f);
            break;
        case SoundType::BulletHit:
            Burst(s, Hash(n, 2), 0.35f, 9.0f, 0.45f);
            Tone(s, Semitones(420.0f, pitch), 120.0f, 0.5f, SineWave, 0.35f);
            Edges(s, 1.0f, 20.0f);
            break;
        case SoundType::Explosion:
            // Strong smoothing also shrinks the noise, to about 16% of its level at 0.05, hence
            // the large gain next to the brighter burst below.
            Burst(s, Hash(n, 3), 0.05f + 0.002f * pitch, 4.0f, 1.25f);
            Burst(s, Hash(n, 4), 0.4f, 14.0f, 0.3f);
            Tone(s, Semitones(90.0f, pitch * 0.5f), 35.0f, 0.4f, SineWave, 0.5f);
            Edges(s, 2.0f, 60.0f);
            break;
        case SoundType::Death:
            Tone(s, Semitones(660.0f, pitch), 80.0f, 0.7f, Square, 0.2f);
            Tone(s, Semitones(330.0f, pitch), 60.0f, 0.9f, Tri, 0.3f);
            Edges(s, 3.0f, 80.0f);
            break;
        case SoundType::Blood:
            Burst(s, Hash(n, 5), 0.12f, 7.0f, 0.9f);
            Tone(s, 200.0f + 20.0f * pitch, 90.0f, 1.0f, SineWave, 0.3f);
            Edges(s, 2.0f, 30.0f);
            break;
        case SoundType::Etc:
            // A looping clip skips Edges, whose fades would leave a dip at each repeat.
            if (ClipLoops(type, n)) {
                Hum(s, n);
                break;
            }
            // A chime of three rising notes, its key by the clip number.
            for (int k = 0; k < 3; ++k) {
                // Notes start at 0, 1/4 and 1/2 of the clip and all ring to its end. Each gets its
                // own buffer so that Tone's fade spans the note rather than the clip.
                std::size_t from = s.size() * static_cast<std::size_t>(k) / 4;
                std::vector<float> note(s.size() - from, 0.0f);
                // Start and end frequency are equal, so the pitch holds still. Notes lie 3 to 5
                // semitones apart: clip 2 plays 0, 5 and 10 above its base.
                Tone(note, Semitones(660.0f, pitch + static_cast<float>(k * (3 + n % 3))), Semitones(660.0f, pitch + static_cast<float>(k * (3 + n % 3))),
                     1.0f, n % 2 ? Tri : SineWave, 0.28f);
                for (std::size_t i = 0; i < note.size(); ++i) s[from + i] += note[i];
            }
            Edges(s, 2.0f, 30.0f);
            break;
    }
    // Level every clip to its type's peak, so effects sit where a player expects and the music
    // lies beneath them whatever the synthesis above happened to sum to.
    float peak = 0.0f;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    // Because of this scaling, the gains passed above set only the balance between layers, not the
    // loudness. A silent clip gets gain 0 instead of a division by zero.
    const float gain = peak > 0.0f ? ClipPeak(type, n) / peak : 0.0f;
    std::vector<std::int16_t> out(s.size());
    for (std::size_t i = 0; i < s.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(s[i] * gain, -1.0f, 1.0f) * 32767.0f));
    return out;
}

}  // namespace assetgen
