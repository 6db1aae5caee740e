#include "game/state/LoaderSchedule.h"

#include "game/state/AssetBanks.h"

#include <algorithm>
#include <cstdint>

std::vector<int> StagePartLookups(int stage) {
    std::vector<int> lookups;
    for (const BankFamily& family : kBankFamilies) {
        if (family.stage != stage) continue;
        int items = family.kind == BankKind::Picture ? 1 : std::max(0, family.last - family.first + 1);
        if (family.kind == BankKind::FrameMaps) items *= std::max(0, family.lastFrame - family.firstFrame + 1);
        lookups.insert(lookups.end(), family.members.size(), items);
    }
    return lookups;
}

std::vector<int> SpreadOverFrames(std::span<const int> weights, int frames) {
    frames = std::max(1, frames);
    std::int64_t total = 0;
    for (int w : weights) total += std::max(0, w);
    std::vector<int> frameOf;
    frameOf.reserve(weights.size());
    std::int64_t before = 0;
    for (int w : weights) {
        frameOf.push_back(total > 0 ? static_cast<int>(before * frames / total) : 0);
        before += std::max(0, w);
    }
    return frameOf;
}
