#pragma once

namespace skyhop {

// Game time. deltaTime() and time() follow the time scale, so a scale of 0 freezes physics and
// timed routines while frame updates keep running; the unscaled clock always advances.
class Time {
public:
    static constexpr float fixedStep = 0.02f;

    float timeScale = 1.0f;

    float deltaTime() const { return deltaTime_; }
    float time() const { return static_cast<float>(time_); }
    double preciseTime() const { return time_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    long frameCount() const { return frameCount_; }

    // Starts a frame that lasted frameSeconds of real time.
    void beginFrame(float frameSeconds);

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    long frameCount_ = 0;
};

}  // namespace skyhop
