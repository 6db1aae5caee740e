#pragma once

#include <span>
#include <vector>

// How the loading screen spreads a loader stage's parts over the frames of the stage's wait.

// The lookups (files looked for) of each part of a stage, in Z_Database::LoadStageParts' order:
// one a picture, one per item of a list, one per frame of each frame map, one per clip number.
std::vector<int> StagePartLookups(int stage);

// The frame (0 to frames - 1) in which each part is loaded, parts in order: a part goes to the
// frame its first lookup falls in when all the lookups are spread evenly over the frames. So the
// first part loads at once, the last by the last frame, and no frame does much more than its
// share (a part is never split).
std::vector<int> SpreadOverFrames(std::span<const int> weights, int frames);
