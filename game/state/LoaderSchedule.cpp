/*
 * Cuts the banks of each loader stage into parts, each weighted by the files it looks for, and
 * turns a list of weights into frame numbers. The parts of all six stages are built together on
 * first use and then only read; the weights keep the parts' order, so result k belongs to part k.
 */
#include "game/state/LoaderSchedule.h"

#include "game/state/AssetBanks.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

std::vector<StagePart> MakeStageParts(int stage) {
    std::vector<StagePart> parts;
    for (const BankFamily& family : kBankFamilies) {
        if (family.stage != stage) continue;
        for (std::size_t m = 0; m < family.members.size(); ++m) {
            const int member = static_cast<int>(m);
            if (family.kind == BankKind::PictureList) {
                // Runs over the whole list, so the items outside [first, last] are emptied too.
                const int capacity = family.members[m].capacity;
                for (int from = 0; from < capacity; from += kMaxListItemsPerPart) {
                    const int to = std::min(capacity, from + kMaxListItemsPerPart);
                    // The overlap of this run with the items first to last, both included. For
                    // items 1 to 150 in a list of 201 the runs count 99, 51 and 0.
                    const int lookups = std::max(0, std::min(to - 1, family.last) - std::max(from, family.first) + 1);
                    parts.push_back({&family, member, from, to, lookups});
                }
                continue;
            }
            int lookups = family.kind == BankKind::Picture ? 1 : std::max(0, family.last - family.first + 1);
            if (family.kind == BankKind::FrameMaps) lookups *= std::max(0, family.lastFrame - family.firstFrame + 1);
            parts.push_back({&family, member, 0, 0, lookups});
        }
    }
    return parts;
}

}  // namespace

std::span<const StagePart> StageParts(int stage) {
    // Built once and kept for the process, so the returned spans stay valid.
    static const std::array<std::vector<StagePart>, 6> kParts = [] {
        std::array<std::vector<StagePart>, 6> parts;
        for (int s = 0; s < 6; ++s) parts[static_cast<std::size_t>(s)] = MakeStageParts(s);
        return parts;
    }();
    if (stage < 0 || stage >= 6) return {};
    return kParts[static_cast<std::size_t>(stage)];
}

std::vector<int> StagePartLookups(int stage) {
    std::vector<int> lookups;
    for (const StagePart& p : StageParts(stage)) lookups.push_back(p.lookups);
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
        // The part's frame comes from the weight before it, not its own: weights 1, 3, 4 over 4
        // frames give 0, 0, 2. The 64-bit product cannot overflow before the division.
        frameOf.push_back(total > 0 ? static_cast<int>(before * frames / total) : 0);
        before += std::max(0, w);
    }
    return frameOf;
}
