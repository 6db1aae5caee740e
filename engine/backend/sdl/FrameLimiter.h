#pragma once

namespace engine {

// When the window's frame loop wakes after a frame. Deadlines advance by exactly one frame, so
// millisecond sleeps average out to the rate. After a stall (the first frame, a scene load) they
// start afresh from the start of the frame that stalled, not from its end: a frame that took
// longer than one frame is shown and followed at once, not after a whole frame's sleep as well.
class FrameLimiter {
public:
    explicit FrameLimiter(double frame) : frame_(frame) {}

    // `start`: when the frame's work began; `now`: after its present (seconds on one clock).
    // The time to wake at; at or before `now` means no sleep.
    double Next(double start, double now) {
        if (deadline_ == 0.0 || now > deadline_ + frame_ * kStallFrames) deadline_ = start;
        deadline_ += frame_;
        return deadline_;
    }

    // Frames behind the deadlines after which they start afresh.
    static constexpr double kStallFrames = 4.0;

private:
    double frame_;
    double deadline_ = 0.0;  // 0 until the first frame
};

}  // namespace engine
