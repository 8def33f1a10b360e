#pragma once
// Frame time of the running game. The scene advances it once per frame; game code only reads it.
#include <cstdint>

namespace eng {

namespace detail {
struct TimeState {
    double delta = 0.0, time = 0.0, unscaledDelta = 0.0, unscaledTime = 0.0;
    float scale = 1.f;
    uint64_t frame = 0;
};
}  // namespace detail

class Time {
public:
    // Scaled seconds of the current frame and since the game started; both stand still at scale 0.
    static float deltaTime() { return static_cast<float>(state_.delta); }
    static float time() { return static_cast<float>(state_.time); }
    static double timeAsDouble() { return state_.time; }
    // Real seconds, unaffected by the time scale.
    static float unscaledDeltaTime() { return static_cast<float>(state_.unscaledDelta); }
    static float unscaledTime() { return static_cast<float>(state_.unscaledTime); }
    static double unscaledTimeAsDouble() { return state_.unscaledTime; }
    static float timeScale() { return state_.scale; }
    static void SetTimeScale(float scale) { state_.scale = scale < 0.f ? 0.f : scale; }
    static uint64_t frameCount() { return state_.frame; }

    // Called by the scene at the start of each frame with the real time that passed.
    static void Advance(double realSeconds);
    // Back to time 0, scale 1 (a new scene starts here).
    static void Reset() { state_ = detail::TimeState{}; }

private:
    static inline detail::TimeState state_{};
};

}  // namespace eng
