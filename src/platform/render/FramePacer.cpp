#include "platform/render/FramePacer.h"

#include <thread>

namespace skyhop {

namespace {

constexpr auto slot = std::chrono::duration_cast<FramePacer::Clock::duration>(
    std::chrono::duration<double>(1.0 / FramePacer::stepsPerSecond));
// Display frames come a little early or late. A step this close to due runs now rather than in
// the next frame, so a display twice as fast as the game runs a step in every other frame
// instead of none in one and two in the next.
constexpr auto earlyAllowance = slot / 8;

}  // namespace

#ifdef __EMSCRIPTEN__
// The browser's animation frames come at the display's pace; a page that slept would stop the tab.
FramePacer::FramePacer() : FramePacer([] { return Clock::now(); }, [](Clock::time_point) {}) {}
#else
FramePacer::FramePacer()
    : FramePacer([] { return Clock::now(); }, [](Clock::time_point until) { std::this_thread::sleep_until(until); }) {}
#endif

FramePacer::FramePacer(std::function<Clock::time_point()> now, std::function<void(Clock::time_point)> sleepUntil)
    : now_(std::move(now)), sleepUntil_(std::move(sleepUntil)) {}

FramePacer::Frame FramePacer::nextFrame() {
    if (!started_) {
        started_ = true;
        previous_ = now_();
        return {1, stepSeconds};
    }
    const Clock::time_point due = previous_ + slot - owed_;
    if (now_() < due) sleepUntil_(due);
    const Clock::time_point start = now_();
    const Clock::duration elapsed = start - previous_;
    previous_ = start;
    // Steps follow each other exactly, so they average 60 a second however the frames fall.
    owed_ += elapsed;
    int steps = static_cast<int>((owed_ + earlyAllowance) / slot);
    owed_ -= steps * slot;
    if (steps > mostStepsPerFrame) {
        steps = mostStepsPerFrame;
        owed_ = {};
    }
    return {steps, std::chrono::duration<float>(elapsed).count()};
}

}  // namespace skyhop
