#pragma once

// Checks on the run snapshot in Z_Database before the menu offers to resume it. A snapshot that
// fails is still worth its points: the menu settles it instead.
namespace RunSnapshot {

inline constexpr int kArtifactEquipSize = 20;
inline constexpr int kArtifactObtainLimitSize = 501;

// The snapshot can be resumed: written alive, its area, class, level, terrain, rosters and
// clock in range, its draw pools non-empty, its learned list led by the run's class, every id
// a row of its table, its equipment list exactly 20 long.
bool IsResumable();

// Pads with zeros or cuts the snapshot's equipment and obtain-limit lists to their sizes.
void FitLists();

}  // namespace RunSnapshot
