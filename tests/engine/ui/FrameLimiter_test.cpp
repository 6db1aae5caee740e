#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/sdl/FrameLimiter.h"

namespace {

using engine::FrameLimiter;

// A run of frames, each given as its work in frames' time; the limiter's sleeps between them.
struct PacingCase {
    std::string name;
    std::vector<double> work;  // each frame's work, in frames
    std::vector<double> sleeps;  // the sleep after each, in frames
};

std::vector<double> Sleeps(const std::vector<double>& work) {
    FrameLimiter limiter;
    double t = 100.0;  // any clock
    std::vector<double> sleeps;
    for (double w : work) {
        const double start = t;
        t += w * limiter.frame;
        const double wake = limiter.Wake(start, t);
        const double sleep = wake > t ? wake - t : 0.0;
        t += sleep;
        sleeps.push_back(sleep / limiter.frame);
    }
    return sleeps;
}

class FramePacing : public ::testing::TestWithParam<PacingCase> {};

TEST_P(FramePacing, SleepsOnlyWhatTheScheduleOwes) {
    const PacingCase& c = GetParam();
    const std::vector<double> got = Sleeps(c.work);
    ASSERT_EQ(got.size(), c.sleeps.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.sleeps[i], 1e-9) << "frame " << i;
}

const double k = FrameLimiter::kSlackFrames;

INSTANTIATE_TEST_SUITE_P(
    Cases, FramePacing,
    ::testing::Values(
        // Quick frames sleep the rest of their frame.
        PacingCase{"QuickFramesKeepTheRate", {0.25, 0.5, 0.75}, {0.75, 0.5, 0.25}},
        // A slow frame is made up by the quick ones after it.
        PacingCase{"ASlowFrameIsMadeUpAfter", {0.25, 1.5, 0.25, 0.25}, {0.75, 0.0, 0.25, 0.75}},
        // Slow frames fall behind until the slack is spent; the frame that starts afresh took
        // longer than a frame itself and does not sleep a frame on top of it.
        PacingCase{"AfterFallingBehindTheFreshStartSleepsNothing",
                   std::vector<double>(static_cast<std::size_t>(k / 0.25) + 2, 1.25),
                   std::vector<double>(static_cast<std::size_t>(k / 0.25) + 2, 0.0)},
        // A stall starts afresh from the stalled frame's start: the next quick frame sleeps only
        // the rest of its own frame.
        PacingCase{"AStallStartsAfreshFromTheFramesStart", {0.5, k + 3.0, 0.5}, {0.5, 0.0, 0.5}}),
    [](const ::testing::TestParamInfo<PacingCase>& info) { return info.param.name; });

}  // namespace
