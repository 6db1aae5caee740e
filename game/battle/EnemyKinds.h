#pragma once

// The tuning an enemy body takes for its kind at every spawn, one row per kind; the set-up reads
// it after the unit-stat row. A kind without a row gets no tuning, its target priority included.

#include "engine/core/Math.h"

#include <array>
#include <optional>

namespace enemy_kinds {

struct Rgb {
    float r, g, b;
};

// Bosses 22 and 24 grow with the number of times their kind joined the spawn roster.
enum class Growth { None, Enemy22Num, Enemy24Num };

// The range the body's size ratio is drawn from; a growing kind's top is max + clamp(count x 0.02, 0, cap).
inline constexpr float kGrowthPerJoin = 0.02f;
struct SizeRange {
    float min, max;
    Growth growth = Growth::None;
    float growthCap = 0.0f;
};

// The children a boss arranges at set-up: boss 23's trap parts, boss 26's layers.
enum class Parts { None, Traps, Layers };

struct Row {
    int id;
    int deathVariantMax;  // U{1..max}; 1 gives 1 without a draw; 0 keeps the last life's variant
    engine::Color tint;
    engine::Vec3 box;
    std::optional<SizeRange> size{};
    std::optional<float> detonateArea{};  // none keeps the last life's value
    float priority = 1.0f;
    std::optional<engine::Vec3> boxCentre{};
    std::optional<Rgb> flash{};
    std::optional<Rgb> hydraFlash{};
    std::optional<engine::Vec3> spritePosition{};
    std::optional<float> hpMaxRatioBonus{};
    Parts parts = Parts::None;
};

inline constexpr engine::Color kOpaque{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color kHidden{1.0f, 1.0f, 1.0f, 0.0f};

inline constexpr std::array kRows{
    Row{.id = 11, .deathVariantMax = 3, .tint = kOpaque, .box = {0.23f, 0.23f, 1.0f}, .detonateArea = 0.77f},
    Row{.id = 12, .deathVariantMax = 4, .tint = kOpaque, .box = {0.44f, 0.55f, 1.0f}, .detonateArea = 0.88f},
    Row{.id = 13, .deathVariantMax = 4, .tint = kOpaque, .box = {0.44f, 0.55f, 1.0f}, .detonateArea = 0.88f},
    Row{.id = 14, .deathVariantMax = 4, .tint = kOpaque, .box = {0.6f, 0.8f, 1.0f}, .detonateArea = 1.1f},
    Row{.id = 15,
        .deathVariantMax = 0,
        .tint = kOpaque,
        .box = {0.77f, 0.77f, 1.0f},
        .detonateArea = 1.12f,
        .hydraFlash = Rgb{0.0f, 0.25f, 0.0f}},
    Row{.id = 16,
        .deathVariantMax = 1,
        .tint = kOpaque,
        .box = {0.83f, 0.83f, 1.0f},
        .detonateArea = 1.66f,
        .flash = Rgb{0.2f, 0.2f, 0.2f}},
    Row{.id = 17,
        .deathVariantMax = 0,
        .tint = kOpaque,
        .box = {0.33f, 0.44f, 1.0f},
        .detonateArea = 0.8f,
        .boxCentre = engine::Vec3{0.0f, 0.0f, 1.0f}},
    Row{.id = 18,
        .deathVariantMax = 0,
        .tint = kOpaque,
        .box = {0.45f, 0.45f, 1.0f},
        .detonateArea = 0.99f,
        .boxCentre = engine::Vec3{0.0f, 0.0f, 1.0f}},
    Row{.id = 21,
        .deathVariantMax = 0,
        .tint = kOpaque,
        .box = {1.15f, 1.15f, 1.0f},
        .detonateArea = 1.7f,
        .priority = 0.9f,
        .flash = Rgb{1.0f, 0.3f, 0.3f},
        .hydraFlash = Rgb{1.0f, 0.3f, 0.3f}},
    Row{.id = 22,
        .deathVariantMax = 0,
        .tint = kOpaque,
        .box = {0.66f, 0.77f, 1.0f},
        .size = SizeRange{0.9f, 1.05f, Growth::Enemy22Num, 1.0f},
        .detonateArea = 1.05f},
    Row{.id = 23,
        .deathVariantMax = 1,
        .tint = kHidden,
        .box = {1.25f, 1.25f, 1.0f},
        .flash = Rgb{0.2f, 0.2f, 0.2f},
        .spritePosition = engine::Vec3{0.0f, 0.0f, 51.0f},
        .parts = Parts::Traps},
    Row{.id = 24,
        .deathVariantMax = 0,
        .tint = {0.0f, 1.0f, 1.0f, 1.0f},
        .box = {1.2f, 1.2f, 1.0f},
        .size = SizeRange{0.9f, 1.0f, Growth::Enemy24Num, 0.5f},
        .detonateArea = 1.33f,
        .hydraFlash = Rgb{0.0f, 0.25f, 0.0f}},
    Row{.id = 25,
        .deathVariantMax = 1,
        .tint = kOpaque,
        .box = {2.45f, 2.45f, 1.0f},
        .size = SizeRange{1.033f, 1.055f},
        .priority = 0.6f,
        .flash = Rgb{0.125f, 0.125f, 0.125f},
        .hydraFlash = Rgb{0.0f, 0.125f, 0.0f},
        .spritePosition = engine::Vec3{0.0f, 0.0f, 0.33f},
        .hpMaxRatioBonus = 0.08f},
    Row{.id = 26,
        .deathVariantMax = 0,
        .tint = kHidden,
        .box = {2.0f, 2.0f, 1.0f},
        .size = SizeRange{2.5f, 2.555f},
        .spritePosition = engine::Vec3{0.0f, 0.0f, 52.001f},
        .hpMaxRatioBonus = 0.22f,
        .parts = Parts::Layers},
};

constexpr const Row* Find(int id) {
    for (const Row& row : kRows)
        if (row.id == id) return &row;
    return nullptr;
}

// Boss 23's trap parts: pattern p, part k sits at (a x u, b x v), u and v drawn per coordinate.
inline constexpr float kTrapLayout[3][5][2] = {
    {{-5.2f, 0.3f}, {-2.0f, -3.8f}, {-1.5f, 4.0f}, {4.5f, 2.3f}, {3.85f, -2.0f}},
    {{-3.5f, -2.75f}, {-5.0f, 1.6f}, {2.4f, -3.8f}, {-1.2f, 4.2f}, {5.0f, 0.5f}},
    {{-5.2f, 0.2f}, {-2.2f, 3.7f}, {1.35f, -4.0f}, {3.5f, 1.8f}, {5.0f, -1.3f}}};

// Boss 26's four layers, in front of its picture; the last is spread wide.
inline constexpr float kLayerDepth[4] = {52.002f, 52.001f, 52.002f, 52.003f};
inline constexpr float kWideLayerScale = 50.0f;

}  // namespace enemy_kinds
