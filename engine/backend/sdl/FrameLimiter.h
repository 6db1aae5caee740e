#pragma once

namespace engine {

// The window's frame pacing, in seconds on one clock. Deadlines advance by exactly one frame, so
// sleeps of whole milliseconds average out to the frame rate. A frame more than `kSlackFrames`
// behind its deadline (a stall, a slow stretch) starts the schedule afresh from its own start,
// not from the moment it ends: a frame that already took longer than a frame never sleeps.
struct FrameLimiter {
    static constexpr double kSlackFrames = 4.0;

    double frame = 1.0 / 60.0;
    double deadline = 0.0;  // 0 until the first frame

    // The time to sleep until, after a frame that began at `frameStart` and ends at `now`;
    // at or before `now` when no sleep is due.
    double Wake(double frameStart, double now, double slack = 0.0) {
        if (deadline == 0.0 || now > deadline + frame * kSlackFrames) deadline = frameStart;
        deadline += frame;
        return deadline - slack;
    }
};

}  // namespace engine
