// Game time. One frame driver (Engine::Tick) advances unscaled time; game time advances by the
// unscaled delta times the time scale, applied here and nowhere else. Work that must ignore the
// time scale (real-time routines and tweens) says so with one flag and reads the unscaled values.
#pragma once

#include <cstdint>

namespace eng {

class TimeState {
  public:
    // Seconds of the current frame, scaled / unscaled.
    float deltaTime() const { return float(delta_); }
    float unscaledDeltaTime() const { return float(unscaledDelta_); }
    // Seconds since the engine started, scaled / unscaled (doubles, so long runs stay exact).
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    uint64_t frameCount() const { return frame_; }

    // The frame driver: starts a new frame of `unscaledDelta` seconds.
    void Advance(double unscaledDelta) {
        ++frame_;
        unscaledDelta_ = unscaledDelta;
        delta_ = unscaledDelta * double(timeScale_);
        unscaledTime_ += unscaledDelta_;
        time_ += delta_;
    }

  private:
    double delta_ = 0, unscaledDelta_ = 0, time_ = 0, unscaledTime_ = 0;
    float timeScale_ = 1;
    uint64_t frame_ = 0;
};

// Static access to the current engine's time, for game code.
struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static double time();
    static double unscaledTime();
    static float timeScale();
    static void SetTimeScale(float s);
    static uint64_t frameCount();
};

}  // namespace eng
