#pragma once

#include <cstdint>

namespace engine {

// The engine's clocks. Game time = real time x time scale. Kept in double so that long runs do
// not drift; game code reads the float views it expects.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr int kMaxPhysicsStepsPerFrame = 8;

    static float time() { return static_cast<float>(gameTime_); }
    static float realtimeSinceStartup() { return static_cast<float>(realTime_); }
    static float deltaTime() { return static_cast<float>(gameDelta_); }
    static float unscaledDeltaTime() { return static_cast<float>(realDelta_); }
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static float timeScale() { return timeScale_; }
    static void setTimeScale(float s) { timeScale_ = s < 0.0f ? 0.0f : s; }
    static std::int64_t frameCount() { return frame_; }

    static double GameTimeExact() { return gameTime_; }
    static double RealTimeExact() { return realTime_; }
    static double DeltaExact() { return gameDelta_; }

    // Engine side: advance by one frame of real seconds.
    static void BeginFrame(double realDelta);
    static void Reset();

private:
    friend class Engine;
    static inline double gameTime_ = 0.0;
    static inline double realTime_ = 0.0;
    static inline double gameDelta_ = 0.0;
    static inline double realDelta_ = 0.0;
    static inline float timeScale_ = 1.0f;
    static inline std::int64_t frame_ = 0;
};

}  // namespace engine
