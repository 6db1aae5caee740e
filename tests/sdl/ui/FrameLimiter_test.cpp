#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/sdl/FrameLimiter.h"
#include "support/CaseNames.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// One frame of the loop: when its work began and when its present ended, in frames from the
// first frame's start, and when the loop must wake after it.
struct FrameTimes {
    double start, end, wake;
};

struct LimiterCase {
    const char* name;
    std::vector<FrameTimes> frames;
};
void PrintTo(const LimiterCase& c, std::ostream* os) { *os << c.name; }

class FrameLimiterTest : public ::testing::TestWithParam<LimiterCase> {};

TEST_P(FrameLimiterTest, WakesOnTheDeadlinesOfTheFramesStart) {
    const LimiterCase& c = GetParam();
    engine::FrameLimiter limiter(kFrame);
    const double origin = 1000.0;  // a clock that does not start at 0
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
        const FrameTimes& f = c.frames[i];
        EXPECT_NEAR(limiter.Next(origin + f.start * kFrame, origin + f.end * kFrame), origin + f.wake * kFrame, 1e-9)
            << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FrameLimiterTest,
    ::testing::Values(
        // A quick first frame sleeps out the rest of its frame.
        LimiterCase{"quickFirstFrame", {{0.0, 0.4, 1.0}, {1.0, 1.3, 2.0}}},
        // A first frame longer than a frame is followed at once (wake before its end), and the
        // next frames keep its start's deadlines.
        LimiterCase{"longFirstFrame", {{0.0, 2.2, 1.0}, {2.2, 2.5, 2.0}, {2.5, 2.8, 3.0}, {3.0, 3.2, 4.0}}},
        // Deadlines advance by one frame whatever the work took, so a late frame is caught up.
        LimiterCase{"steady", {{0.0, 0.5, 1.0}, {1.0, 2.6, 2.0}, {2.6, 2.9, 3.0}, {3.0, 3.1, 4.0}}},
        // Further behind than the stall limit: deadlines start afresh from the stalled frame's
        // start, so it is not followed by a whole frame's sleep.
        LimiterCase{"stall", {{0.0, 0.5, 1.0}, {1.0, 6.5, 2.0}, {6.5, 6.9, 7.5}, {7.5, 7.7, 8.5}}}),
    ByCaseName());

}  // namespace
