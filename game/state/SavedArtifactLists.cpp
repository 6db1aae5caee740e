#include "game/state/SavedArtifactLists.h"

#include "game/state/IdFamilies.h"
#include "game/state/Table.h"
#include "game/state/Z_Database.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr std::size_t kEquipListSize = 20;
constexpr int kFirstSlot = 1;
constexpr int kLastSlot = 10;
constexpr std::size_t kObtainLimitSize = 501;
// Artifact ids the obtain-limit encoding can hold: index id - 100 and id + 100 up to 400.
constexpr int kLastArtifactId = 299;

bool IsArtifactRow(int id) {
    if (id < kFirstArtifactId || id > kLastArtifactId) return false;
    const int grade = TableRowAt(Z_Database::Dictionary_Ability, id).Int("요구레벨");
    return grade >= 1 && grade <= 3;
}

}  // namespace

void CleanSavedArtifactEquip(std::vector<int>& list) {
    list.resize(kEquipListSize, 0);
    std::vector<int> held;
    for (std::size_t k = 0; k < kEquipListSize; ++k) {
        int& v = list[k];
        const bool slot = k >= static_cast<std::size_t>(kFirstSlot) && k <= static_cast<std::size_t>(kLastSlot);
        // The absolute value of INT_MIN does not exist; it is no artifact either.
        const int id = v == 0 || v < -kLastArtifactId ? 0 : std::abs(v);
        if (!slot || !IsArtifactRow(id) || std::find(held.begin(), held.end(), id) != held.end()) {
            v = 0;
            continue;
        }
        held.push_back(id);
    }
}

void CleanSavedArtifactObtainLimit(std::vector<int>& list) {
    list.resize(kObtainLimitSize, 0);
    for (int& v : list) v = std::max(v, 0);
}
