#pragma once

#include "engine/core/Math.h"
#include "game/state/Z_Database.h"

#include <array>
#include <cmath>
#include <span>
#include <string_view>

// One stat variable of Z_Database: its name as written in code, its field, and the value the stat
// rebuild (player) or a fresh battle (enemy) gives it before any effect applies.
struct StatVariableInfo {
    std::string_view name;
    float* address;
    float rebuildStart;
    bool isEnemy;
    bool resetsToStart;  // false for the derived EnemyUnitVar_DefenseBreakRatio
};

inline constexpr int kAllyUnitVarCount = 409;
inline constexpr int kEnemyUnitVarCount = 19;
inline constexpr int kStatVariableCount = kAllyUnitVarCount + kEnemyUnitVarCount;

// All 428 in their fixed order: the player block first, then the enemy block.
inline constexpr std::array<StatVariableInfo, kStatVariableCount> kStatVariables = {{
#define EF_ALLY_INFO(name, rebuildStart, resets) {#name, &Z_Database::name, rebuildStart, false, resets},
#define EF_ENEMY_INFO(name, rebuildStart, resets) {#name, &Z_Database::name, rebuildStart, true, resets},
    EF_ALLY_UNIT_VARS(EF_ALLY_INFO) EF_ENEMY_UNIT_VARS(EF_ENEMY_INFO)
#undef EF_ALLY_INFO
#undef EF_ENEMY_INFO
}};

// The stat variable of that exact name, or nullptr.
const StatVariableInfo* FindStatVariable(std::string_view name);
// Its field, or nullptr.
inline float* FindStatVariableAddress(std::string_view name) {
    const StatVariableInfo* info = FindStatVariable(name);
    return info ? info->address : nullptr;
}

// The rules every reader of the stat variables shares; each reader's own formula picks the base,
// the pair and the low clamp. Products are evaluated left to right in float.

// Low clamps of the down factor of a pair: 0 in general, 0.01 for damages, counts and most sizes.
inline constexpr float kStatPairLow = 0.0f;
inline constexpr float kStatPairLowMin = 0.01f;

// The down side of an up-down pair: clamp((100 - down) / 100, low, no limit).
inline float StatDownFactor(float down, float low) { return engine::Clamp((100.0f - down) / 100.0f, low, engine::kNoLimit); }

// base x (100 + up) / 100 x clamp((100 - down) / 100, low, no limit).
inline float StatPair(float base, float up, float down, float low) {
    return base * (100.0f + up) / 100.0f * StatDownFactor(down, low);
}

// A count with a count pair: floor((base + num) x (100 + up) / 100 x the down factor at 0.01).
inline float StatCountPair(float base, float num, float up, float down) {
    return std::floor(StatPair(base + num, up, down, kStatPairLowMin));
}

// Period and damage-taken factors start at 1 and each effect multiplies them. A period up effect
// shortens the period; a damage-taken up effect raises the damage.
inline void StatPeriodFactorUp(float& factor, float v) { factor *= (100.0f - v) / 100.0f; }
inline void StatPeriodFactorDown(float& factor, float v) { factor *= (100.0f + v) / 100.0f; }
inline void StatHitDamageFactorUp(float& factor, float v) { factor *= (100.0f + v) / 100.0f; }
inline void StatHitDamageFactorDown(float& factor, float v) { factor *= (100.0f - v) / 100.0f; }

// Fields kept in hundredths of a second, and in hundredths of a percent.
inline float StatHundredths(float v) { return v * 0.01f; }
inline float StatTenThousandths(float v) { return v * 0.0001f; }

// A chance P in percent, rounded half to even, succeeds when P >= U{1..100}.
bool StatChance(float percent);

// An enemy resistance: 1 - clamp((100 - down) / 100, 0, no limit) x (base + num) / 100 x (100 + up) / 100.
inline float StatEnemyResistance(float base, float num, float up, float down) {
    return 1.0f - StatDownFactor(down, 0.0f) * (base + num) / 100.0f * (100.0f + up) / 100.0f;
}
