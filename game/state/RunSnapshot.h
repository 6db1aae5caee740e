#pragma once

// Checks on the run snapshot in Z_Database before the menu offers to resume it. A snapshot that
// fails is still worth its points: the menu settles it instead.
namespace RunSnapshot {

inline constexpr int kArtifactEquipSize = 20;
inline constexpr int kArtifactObtainLimitSize = 501;

// Reserved slots that tie the fourteen files of one snapshot together and to its run. A kill
// between two file writes leaves files of two snapshots side by side; these tell them apart.
// In both arrays: the generation (one number per snapshot written) and the run's id.
inline constexpr int kGenerationSlot = 250;
inline constexpr int kRunIdSlot = 251;
// In the int array: the bits of the double slots 202 and 204 as floats, so the int file alone
// can be settled when the double file beside it is of another snapshot or unreadable.
inline constexpr int kTimeRewardBitsSlot = 252;
inline constexpr int kKillRewardBitsSlot = 253;
// In the int array: a digest of each of the twelve lists (files 2 to 13), in file order.
inline constexpr int kFirstListDigestSlot = 260;

// Stamps the snapshot in memory just before its files are written: a generation above the one in
// memory, `runId`, the settlement's double values and the lists' digests.
void Stamp(int runId);

// The files read belong to one snapshot: both arrays of one generation and, for a stamped
// snapshot, every list the one the int array names. Snapshots written before stamps carry
// generation 0 in both arrays and have no digests.
bool IsWhole();

// The snapshot's run: a snapshot written before runs had ids counts as run 1, so that paying it
// books a run like any other.
int RunId();

// The snapshot's run has been paid already (its id is booked in the progress): it is neither
// resumed nor settled.
bool IsPaid();

// What a settlement pays from: the double values from the int file's own copies when the set is
// not whole, so no mixed set is paid from halves of two snapshots.
struct Settlement {
    double timeReward = 0.0;
    double killReward = 0.0;
    int cellPoints = 0;
    int pointRate = 0;
    int runId = 0;
};
Settlement SettlementValues();

// The snapshot can be resumed: whole and unpaid, written alive, its area, class, level,
// terrain, rosters and clock in range, the values a live run holds (HP, clock, mana cost and
// spawn period above 0), its draw pools non-empty, its learned list led by the run's class,
// every id a row of its table, its equipment list exactly 20 long.
bool IsResumable();

// Pads with zeros or cuts the snapshot's equipment and obtain-limit lists to their sizes.
void FitLists();

}  // namespace RunSnapshot
