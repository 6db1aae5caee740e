#include "game/state/RunSnapshot.h"

#include "game/state/SaveFiles.h"
#include "game/state/SavedArtifactLists.h"
#include "game/state/Z_Database.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace RunSnapshot {
namespace {

using DB = Z_Database;

bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }

bool RowsOf(const std::vector<int>& list, const Table& table, bool zeroAllowed) {
    for (int id : list)
        if (!(zeroAllowed && id == 0) && !In(id, 1, static_cast<int>(table.size()) - 1)) return false;
    return true;
}

// Artifact lists hold a reinforced artifact as its negated id.
bool ArtifactRowsOf(const std::vector<int>& list, const Table& table) {
    for (int id : list)
        if (id != 0 && !In(id < 0 ? -id : id, 1, static_cast<int>(table.size()) - 1)) return false;
    return true;
}

// Enemy kinds a draw pool may hold: the regular and special kinds and the special pool's 0.
bool Kinds(const std::vector<int>& list) {
    for (int id : list)
        if (id != 0 && !In(id, 11, 26)) return false;
    return true;
}

constexpr int kListCount = 12;

// The lists in the order of their files (2 to 13).
std::array<std::vector<int>*, kListCount> Lists() {
    std::array<std::vector<int>*, kListCount> lists{};
    for (int i = 0; i < kListCount; ++i) lists[static_cast<std::size_t>(i)] = SaveFiles::AutoSaveList(i + 2);
    return lists;
}

// FNV-1a over the ids and the count, folded into an int slot.
int Digest(const std::vector<int>& list) {
    std::uint32_t h = 2166136261u;
    auto mix = [&h](std::uint32_t v) {
        for (int b = 0; b < 4; ++b) {
            h ^= (v >> (8 * b)) & 0xffu;
            h *= 16777619u;
        }
    };
    for (int id : list) mix(static_cast<std::uint32_t>(id));
    mix(static_cast<std::uint32_t>(list.size()));
    return static_cast<int>(h & 0x7fffffffu);
}

// The digest of a list as the reader leaves it in memory: two lists are tidied as they are read.
int DigestAsRead(const std::vector<int>* list) {
    if (list == &DB::List_ArtifactEquip_AutoSave || list == &DB::List_ArtifactObtainLimit_AutoSave) {
        std::vector<int> copy = *list;
        if (list == &DB::List_ArtifactEquip_AutoSave)
            CleanSavedArtifactEquip(copy);
        else
            CleanSavedArtifactObtainLimit(copy);
        return Digest(copy);
    }
    return Digest(*list);
}

int& IntSlot(int slot) { return DB::Array_Int_AutoSaveGame[static_cast<std::size_t>(slot)]; }
double& RealSlot(int slot) { return DB::Array_Float_AutoSaveGame[static_cast<std::size_t>(slot)]; }

// A double slot read back as the whole number it was written as; anything else as -1.
int WholeOf(double v) {
    if (!std::isfinite(v) || v < 0.0 || v > 2147483647.0 || v != std::floor(v)) return -1;
    return static_cast<int>(v);
}

}  // namespace

void Stamp(int runId) {
    // Above the snapshot in memory, which is the one on the disk or empty: the files being
    // replaced never carry the new number.
    const int generation = std::max(IntSlot(kGenerationSlot), WholeOf(RealSlot(kGenerationSlot))) + 1;
    IntSlot(kGenerationSlot) = generation;
    RealSlot(kGenerationSlot) = static_cast<double>(generation);
    IntSlot(kRunIdSlot) = runId;
    RealSlot(kRunIdSlot) = static_cast<double>(runId);
    IntSlot(kTimeRewardBitsSlot) = std::bit_cast<int>(static_cast<float>(RealSlot(202)));
    IntSlot(kKillRewardBitsSlot) = std::bit_cast<int>(static_cast<float>(RealSlot(204)));
    const auto lists = Lists();
    for (int k = 0; k < kListCount; ++k) IntSlot(kFirstListDigestSlot + k) = DigestAsRead(lists[static_cast<std::size_t>(k)]);
}

bool IsWhole() {
    const int generation = IntSlot(kGenerationSlot);
    if (generation < 0 || WholeOf(RealSlot(kGenerationSlot)) != generation) return false;
    if (WholeOf(RealSlot(kRunIdSlot)) != IntSlot(kRunIdSlot)) return false;
    if (generation == 0) return true;
    const auto lists = Lists();
    for (int k = 0; k < kListCount; ++k)
        if (DigestAsRead(lists[static_cast<std::size_t>(k)]) != IntSlot(kFirstListDigestSlot + k)) return false;
    return true;
}

int RunId() { return std::max(IntSlot(kRunIdSlot), 1); }

bool IsPaid() { return RunId() <= DB::Game_PaidRunID; }

Settlement SettlementValues() {
    Settlement s;
    s.cellPoints = IntSlot(203);
    s.pointRate = IntSlot(3);
    s.runId = RunId();
    if (IsWhole()) {
        s.timeReward = RealSlot(202);
        s.killReward = RealSlot(204);
    } else {
        s.timeReward = static_cast<double>(std::bit_cast<float>(IntSlot(kTimeRewardBitsSlot)));
        s.killReward = static_cast<double>(std::bit_cast<float>(IntSlot(kKillRewardBitsSlot)));
    }
    return s;
}

bool IsResumable() {
    const auto& ints = DB::Array_Int_AutoSaveGame;
    const auto& reals = DB::Array_Float_AutoSaveGame;
    if (ints[0] != 1 || ints[20] == 1) return false;
    if (!IsWhole() || IsPaid()) return false;
    if (!In(ints[1], 1, 8)) return false;
    if (!In(ints[5], 0, static_cast<int>(DB::SpriteList_Land.size()) - 1)) return false;
    if (!In(ints[201], 41, 99) || ints[202] < 0) return false;
    // Counters, caps and unlock levels are never negative in a real run.
    for (int slot : {2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 41, 203, 221, 222, 223, 224})
        if (ints[static_cast<std::size_t>(slot)] < 0) return false;
    for (int slot = 22; slot <= 116; ++slot)
        if (ints[static_cast<std::size_t>(slot)] < 0) return false;
    for (double v : reals)
        if (!std::isfinite(v) || std::fabs(v) > 3.0e38) return false;
    // A live run has lived a while, has HP, a mana cost to the next level and a spawn period: a
    // zero here (a double file lost or emptied) would open a battle that ends at once or never
    // draws a frame.
    for (int slot : {3, 201, 206, 208})
        if (!(reals[static_cast<std::size_t>(slot)] > 0.0)) return false;

    const auto& learned = DB::List_AllyAbilityLearn_AutoSave;
    if (learned.empty() || learned.front() != ints[201]) return false;
    if (!RowsOf(learned, DB::Dictionary_Ability, false)) return false;
    if (!RowsOf(DB::List_AllyAbilityPossible_AutoSave, DB::Dictionary_Ability, false)) return false;
    if (!RowsOf(DB::List_AllyAbilityCorePossible_AutoSave, DB::Dictionary_Ability, false)) return false;
    if (static_cast<int>(DB::List_ArtifactEquip_AutoSave.size()) != kArtifactEquipSize) return false;
    if (!ArtifactRowsOf(DB::List_ArtifactEquip_AutoSave, DB::Dictionary_Ability)) return false;
    for (const auto* grade : {&DB::List_ArtifactPossibleGrade_C_AutoSave, &DB::List_ArtifactPossibleGrade_B_AutoSave,
                              &DB::List_ArtifactPossibleGrade_A_AutoSave, &DB::List_ArtifactPossibleGrade_S_AutoSave})
        if (!ArtifactRowsOf(*grade, DB::Dictionary_Ability)) return false;
    const auto& regular = DB::List_UnitEnemyDistribution_AutoSave;
    const auto& special = DB::List_UnitEnemySpecialDistribution_AutoSave;
    if (regular.empty() || special.empty() || !Kinds(regular) || !Kinds(special)) return false;
    return true;
}

void FitLists() {
    DB::List_ArtifactEquip_AutoSave.resize(kArtifactEquipSize, 0);
    DB::List_ArtifactObtainLimit_AutoSave.resize(kArtifactObtainLimitSize, 0);
}

}  // namespace RunSnapshot
