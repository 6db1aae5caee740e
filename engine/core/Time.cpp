/*
 * With a time scale of 0 game time stands still, while real time and the frame count still
 * advance.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::BeginFrame(double realDelta) {
    ++frame_;
    realDelta_ = realDelta;
    gameDelta_ = realDelta * static_cast<double>(timeScale_);
    realTime_ += realDelta_;
    gameTime_ += gameDelta_;
}

void Time::Reset() {
    gameTime_ = realTime_ = gameDelta_ = realDelta_ = 0.0;
    timeScale_ = 1.0f;
    frame_ = 0;
}

}  // namespace engine
