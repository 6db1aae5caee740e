#pragma once

// The id families of the ability table (row n is ability id n), written once: the game and the
// tests read the bounds here.

// Run spells, then the counted abilities.
inline constexpr int kSpellFirstId = 1;
inline constexpr int kSpellLastId = 20;
inline constexpr int kCountedFirstId = 21;
inline constexpr int kCountedLastId = 27;
// Classes: the family's rows run 41 to 70, the 24 a player can own are 41 to 64; before the
// renumbering migration those were 91 to 114. A mastered class is its class + 30.
inline constexpr int kClassFirstId = 41;
inline constexpr int kClassLastId = 70;
inline constexpr int kOwnedClassLastId = 64;
inline constexpr int kOldClassFirstId = 91;
inline constexpr int kOldClassLastId = 114;
inline constexpr int kMasteredClassFirstId = 71;
inline constexpr int kMasteredClassLastId = 99;
inline constexpr int kMasteredClassOffset = 30;
// Artifacts 101 to 219; before the renumbering migration they ran up to 50 higher.
inline constexpr int kFirstArtifactId = 101;
inline constexpr int kArtifactLastId = 219;
inline constexpr int kOldArtifactLastId = 269;
// Research node k (1 to 24) of level 1 is 220 + k, of level 2 260 + k.
inline constexpr int kResearchLevel1Base = 220;
inline constexpr int kResearchLevel2Base = 260;
inline constexpr int kResearchNodeCount = 24;
// The encyclopedia's items.
inline constexpr int kFirstItemId = 301;
inline constexpr int kItemCount = 11;
// Experiment k (1 to 5) is 330 + k.
inline constexpr int kExperimentBase = 330;
inline constexpr int kExperimentCount = 5;
inline constexpr int kFirstTraitId = 361;
