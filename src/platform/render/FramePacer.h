#pragma once

#include <chrono>
#include <functional>

namespace skyhop {

// Keeps the windowed game at 60 steps a second of real time, whatever the display's refresh. Each
// frame runs the fixed steps that came due since the last: one at 60 Hz, one every other frame at
// 120 Hz, two at 30 Hz. On the desktop it sleeps out the rest of a quick frame's slot (vsync alone
// would run faster on fast displays and not at all where it is missing); in the browser the
// animation frames come at the display's pace and a frame may have no step due. After a stall
// (a suspended window) at most a tenth of a second is caught up and the schedule starts afresh.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr double stepsPerSecond = 60.0;
    static constexpr float stepSeconds = static_cast<float>(1.0 / stepsPerSecond);
    static constexpr int mostStepsPerFrame = 6;

    struct Frame {
        // Fixed steps of stepSeconds to run in this frame; 0 when the display runs ahead of them.
        int steps = 0;
        // Real time since the previous frame began.
        float seconds = 0.0f;
    };

    FramePacer();
    // With a clock and a sleep of the caller's choosing.
    FramePacer(std::function<Clock::time_point()> now, std::function<void(Clock::time_point)> sleepUntil);

    // Waits until the next step is due (where the target sleeps), then says what this frame runs.
    Frame nextFrame();

private:
    std::function<Clock::time_point()> now_;
    std::function<void(Clock::time_point)> sleepUntil_;
    Clock::time_point previous_{};
    // Real time not yet run as steps; a little below 0 when a step ran slightly early.
    Clock::duration owed_{};
    bool started_ = false;
};

}  // namespace skyhop
