#pragma once

#include <array>
#include <cstdint>

// The notice a load chose: 0 none, 6 the "v 0.806" notice, 7 the "v 0.821" notice; and the
// points it paid out of an old-format run snapshot.
struct UpdateNotice {
    int choice = 0;
    int points = 0;
};

// One-off repairs that bring progress saved by older versions up to the current rules. They run
// inside the menu's load, between its reads, each while its flag in Array_RestoreValue says it
// is due, and write the files they change at once.
namespace DataMigrations {

// Best survival seconds allowed per area (1 to 8) after the difficulty change, and the value of
// an area whose final journal is open.
inline constexpr std::array<int, 9> kBestTimeCap = {0, 600, 600, 600, 900, 900, 600, 1200, 1200};
inline constexpr int kFinalJournalBestTime = 1800;

// What a waiting snapshot is worth: floor(F[202]) + floor(F[204]) + I[203], each double slot
// narrowed to float first. Summed in 64 bits so no save can overflow it; a NaN slot counts 0.
std::int64_t SnapshotPoints();
// The difficulty change's payout: floor(s x r x 0.01) in single precision, s = SnapshotPoints()
// + 100, r = I[3] + 100, clamped to the int range.
int DifficultyChangePoints();
// Game_Point + points, clamped to the int range.
void AddPoints(std::int64_t points);

// Owning the applied experiment is required; a save that lost it gets experiments 1 to 4.
void RepairExperiments();
// Migrations 1 to 3: run before the snapshot is read.
void RunBeforeSnapshot();
// Migrations 4 to 7, then every flag set and the flag file written.
UpdateNotice RunAfterSnapshot();

}  // namespace DataMigrations
