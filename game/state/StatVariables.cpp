/*
 * Finds stat variables by name and rolls percent chances. An index array sorted at compile time
 * lets lookups use a binary search while kStatVariables keeps its fixed order.
 */
#include "game/state/StatVariables.h"

#include "engine/core/Random.h"

#include <algorithm>

namespace {

// Indices of kStatVariables sorted by name, for the name lookups of the effect table and tools.
constexpr std::array<int, kStatVariableCount> SortedByName() {
    std::array<int, kStatVariableCount> order{};
    for (int i = 0; i < kStatVariableCount; ++i) order[static_cast<std::size_t>(i)] = i;
    std::sort(order.begin(), order.end(), [](int a, int b) {
        return kStatVariables[static_cast<std::size_t>(a)].name < kStatVariables[static_cast<std::size_t>(b)].name;
    });
    return order;
}

constexpr std::array<int, kStatVariableCount> kByName = SortedByName();

}  // namespace

const StatVariableInfo* FindStatVariable(std::string_view name) {
    auto it = std::lower_bound(kByName.begin(), kByName.end(), name, [](int index, std::string_view key) {
        return kStatVariables[static_cast<std::size_t>(index)].name < key;
    });
    // lower_bound stops at the first name not below the key, so this equality test is what rejects
    // an unknown name.
    if (it == kByName.end() || kStatVariables[static_cast<std::size_t>(*it)].name != name) return nullptr;
    return &kStatVariables[static_cast<std::size_t>(*it)];
}

// 2.5 rounds to 2 and wins on rolls 1 and 2; 0.5 rounds to 0 and never wins.
bool StatChance(float percent) { return engine::RoundHalfEven(percent) >= static_cast<float>(engine::Random::Range(1, 100)); }

#define EF_COUNT_STAT_VARIABLE(name, rebuildStart, resets) +1
// A count set too high would otherwise pad kStatVariables with blank entries.
static_assert(0 EF_ALLY_UNIT_VARS(EF_COUNT_STAT_VARIABLE) == kAllyUnitVarCount);
static_assert(0 EF_ENEMY_UNIT_VARS(EF_COUNT_STAT_VARIABLE) == kEnemyUnitVarCount);
#undef EF_COUNT_STAT_VARIABLE

static_assert([] {
    // Sorting puts equal names side by side, so comparing neighbours finds any duplicate.
    for (std::size_t i = 1; i < kByName.size(); ++i) {
        if (kStatVariables[static_cast<std::size_t>(kByName[i - 1])].name ==
            kStatVariables[static_cast<std::size_t>(kByName[i])].name) {
            return false;
        }
    }
    return true;
}(), "every stat variable name is written once");
