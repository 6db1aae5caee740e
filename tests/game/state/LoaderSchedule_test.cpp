#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "game/state/AssetBanks.h"
#include "game/state/LoaderSchedule.h"
#include "game/state/Z_Database.h"
#include "support/CaseNames.h"

namespace {

struct SpreadCase {
    const char* name;
    std::vector<int> weights;
    int frames;
    std::vector<int> expected;  // the frame of each part
};
void PrintTo(const SpreadCase& c, std::ostream* os) { *os << c.name; }

// What every spread keeps: parts in order, the first at once, all within the frames, and no
// frame with more than its even share plus the one part that crosses into the next share.
void ExpectSpreadKeepsItsPromises(const std::vector<int>& weights, int frames, const std::vector<int>& frameOf) {
    ASSERT_EQ(frameOf.size(), weights.size());
    if (weights.empty()) return;
    EXPECT_EQ(frameOf.front(), 0);
    EXPECT_TRUE(std::is_sorted(frameOf.begin(), frameOf.end()));
    EXPECT_LT(frameOf.back(), std::max(1, frames));
    const long total = std::accumulate(weights.begin(), weights.end(), 0L);
    const long share = (total + frames - 1) / std::max(1, frames);
    const int heaviest = *std::max_element(weights.begin(), weights.end());
    std::vector<long> load(static_cast<std::size_t>(std::max(1, frames)), 0);
    for (std::size_t i = 0; i < weights.size(); ++i) load[static_cast<std::size_t>(frameOf[i])] += weights[i];
    for (std::size_t f = 0; f < load.size(); ++f) EXPECT_LE(load[f], share + heaviest) << "frame " << f;
}

class SpreadOverFramesTest : public ::testing::TestWithParam<SpreadCase> {};

TEST_P(SpreadOverFramesTest, PartsGoToTheFrameTheirFirstLookupFallsIn) {
    const SpreadCase& c = GetParam();
    const std::vector<int> frameOf = SpreadOverFrames(c.weights, c.frames);
    EXPECT_EQ(frameOf, c.expected);
    ExpectSpreadKeepsItsPromises(c.weights, c.frames, frameOf);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpreadOverFramesTest,
    ::testing::Values(SpreadCase{"evenParts", {85, 85, 85, 85, 85, 85, 85, 85}, 3, {0, 0, 0, 1, 1, 1, 2, 2}},
                      SpreadCase{"heavyFirstPart", {400, 1, 1, 1}, 4, {0, 3, 3, 3}},
                      SpreadCase{"heavyLastPart", {1, 1, 1, 400}, 4, {0, 0, 0, 0}},
                      SpreadCase{"smallPartsBetweenLargeOnes", {5, 85, 85, 1, 1, 85}, 4, {0, 0, 1, 2, 2, 2}},
                      SpreadCase{"moreFramesThanParts", {5, 5}, 6, {0, 3}},
                      SpreadCase{"oneFrame", {3, 4, 5}, 1, {0, 0, 0}},
                      SpreadCase{"noFramesAtAll", {3, 4}, 0, {0, 0}},
                      SpreadCase{"nothingToLook", {0, 0, 0}, 3, {0, 0, 0}},
                      SpreadCase{"noParts", {}, 3, {}}),
    ByCaseName());

// Each stage's parts, as the loader names them, spread over any wait the stage might have.
TEST(LoaderScheduleTest, EveryStagesPartsSpreadWithinItsFrames) {
    for (int stage = 0; stage < 6; ++stage) {
        SCOPED_TRACE(stage);
        const std::vector<int> lookups = StagePartLookups(stage);
        ASSERT_EQ(static_cast<int>(lookups.size()), Z_Database::StagePartCount(stage));
        EXPECT_TRUE(std::all_of(lookups.begin(), lookups.end(), [](int n) { return n > 0; }));
        for (int frames = 1; frames <= 60; ++frames) {
            SCOPED_TRACE(frames);
            ExpectSpreadKeepsItsPromises(lookups, frames, SpreadOverFrames(lookups, frames));
        }
    }
}

// The parts name every member of the stage's families once, in the bank table's order; a picture
// list's runs cover all its items, none longer than a part may be.
TEST(LoaderScheduleTest, StagePartsCoverEveryMemberInTheBanksOrder) {
    for (int stage = 0; stage < 6; ++stage) {
        SCOPED_TRACE(stage);
        std::vector<std::pair<const BankFamily*, int>> expected, named;
        for (const BankFamily& f : kBankFamilies)
            if (f.stage == stage)
                for (int m = 0; m < static_cast<int>(f.members.size()); ++m) expected.push_back({&f, m});
        std::vector<int> covered;  // items of each named picture list, run after run
        for (const StagePart& p : StageParts(stage)) {
            if (named.empty() || named.back() != std::make_pair(p.family, p.member)) {
                named.push_back({p.family, p.member});
                covered.push_back(0);
            }
            if (p.family->kind != BankKind::PictureList) continue;
            EXPECT_EQ(p.from, covered.back()) << p.family->name;
            EXPECT_GT(p.to, p.from);
            EXPECT_LE(p.to - p.from, kMaxListItemsPerPart);
            covered.back() = p.to;
        }
        ASSERT_EQ(named, expected);
        for (std::size_t i = 0; i < named.size(); ++i) {
            const BankFamily& f = *named[i].first;
            if (f.kind == BankKind::PictureList)
                EXPECT_EQ(covered[i], f.members[static_cast<std::size_t>(named[i].second)].capacity) << f.name;
        }
    }
}

}  // namespace
