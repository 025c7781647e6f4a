#pragma once

#include <chrono>
#include <functional>

namespace skyhop {

// Holds the windowed game to 60 frames a second by sleeping out the rest of each frame's slot
// (vsync alone would run faster on fast displays and not at all where it is missing), and
// reports each frame's length, a long gap (a suspended window) counting as at most 0.1 s.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr double framesPerSecond = 60.0;
    static constexpr float longestFrame = 0.1f;

    FramePacer();
    // With a clock and a sleep of the caller's choosing.
    FramePacer(std::function<Clock::time_point()> now, std::function<void(Clock::time_point)> sleepUntil);

    // Waits until the next frame is due; returns the seconds since the previous frame began.
    float nextFrame();

private:
    std::function<Clock::time_point()> now_;
    std::function<void(Clock::time_point)> sleepUntil_;
    Clock::time_point previous_{};
    Clock::time_point due_{};
    bool started_ = false;
};

}  // namespace skyhop
