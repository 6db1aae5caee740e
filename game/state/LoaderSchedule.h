#pragma once

#include <span>
#include <vector>

struct BankFamily;

// How the loading screen cuts a loader stage into parts and spreads them over the frames of the
// stage's wait.

// One part of a stage: one bank member, or for a long picture list one run of its items.
struct StagePart {
    const BankFamily* family = nullptr;
    int member = 0;
    int from = 0, to = 0;  // picture lists: the items [from, to) this part fills; else the whole member
    int lookups = 0;       // files looked for
};

// Picture lists longer than this are loaded in runs of this many items.
inline constexpr int kMaxListItemsPerPart = 100;

// The parts of a stage, in Z_Database::LoadStageParts' order (the banks' order).
std::span<const StagePart> StageParts(int stage);

// The lookups of each part of a stage: one a picture, one per item of a list, one per frame of
// each frame map, one per clip number.
std::vector<int> StagePartLookups(int stage);

// The frame (0 to frames - 1) in which each part is loaded, parts in order: a part goes to the
// frame its first lookup falls in when all the lookups are spread evenly over the frames. So the
// first part loads at once, the last by the last frame, and no frame does much more than its
// share (a part is never split).
std::vector<int> SpreadOverFrames(std::span<const int> weights, int frames);
