#include "platform/render/FramePacer.h"

#include <algorithm>
#include <thread>

namespace skyhop {

namespace {

constexpr auto slot = std::chrono::duration_cast<FramePacer::Clock::duration>(
    std::chrono::duration<double>(1.0 / FramePacer::framesPerSecond));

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

float FramePacer::nextFrame() {
    if (!started_) {
        started_ = true;
        previous_ = now_();
        due_ = previous_ + slot;
        return static_cast<float>(1.0 / framesPerSecond);
    }
    if (now_() < due_) sleepUntil_(due_);
    const Clock::time_point start = now_();
    // Slots follow each other exactly, so the rate averages 60; after a stall the schedule
    // starts afresh instead of rushing to catch up.
    due_ = start - due_ > slot ? start + slot : due_ + slot;
    const float seconds = std::chrono::duration<float>(start - previous_).count();
    previous_ = start;
    return std::min(seconds, longestFrame);
}

}  // namespace skyhop
