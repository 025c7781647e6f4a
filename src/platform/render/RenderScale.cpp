#include "platform/render/RenderScale.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace skyhop {

namespace {

// A frame is late past a slot and a half at 60 a second (the pacer sleeps out shorter ones).
constexpr auto lateFrame = std::chrono::microseconds(25000);
// Frames stepped down after: a quarter of a second of late ones; up after: five on time.
constexpr int lateRun = 15;
constexpr int onTimeRun = 300;
// A gap this long is a stall (a load, a window dragged), not the cost of drawing.
constexpr auto stall = std::chrono::milliseconds(250);

}  // namespace

bool RenderScale::isSoftware(const char* rendererName) {
    const std::string_view name = rendererName ? rendererName : "";
    for (std::string_view software : {"llvmpipe", "softpipe", "SwiftShader", "Software"})
        if (name.find(software) != std::string_view::npos) return true;
    return false;
}

glm::ivec2 RenderScale::worldPixels(glm::ivec2 screen, Clock::time_point now) {
    if (previous_ != Clock::time_point{}) adapt(now - previous_);
    previous_ = now;
    const float pixels = static_cast<float>(screen.x) * static_cast<float>(screen.y);
    const float ceiling = software_ ? std::min(1.0f, std::sqrt(static_cast<float>(softwarePixelBudget) / pixels)) : 1.0f;
    const float scale = ceiling * factor_;
    if (scale >= 1.0f) return screen;
    return glm::max(glm::ivec2(glm::round(glm::vec2(screen) * scale)), glm::ivec2(1));
}

void RenderScale::hold() {
    held_ = true;
    factor_ = 1.0f;
}

void RenderScale::adapt(Clock::duration frame) {
    if (held_ || frame > stall) return;
    const bool late = frame > lateFrame;
    lateFrames_ = late ? lateFrames_ + 1 : 0;
    onTimeFrames_ = late ? 0 : onTimeFrames_ + 1;
    if (lateFrames_ >= lateRun) {
        factor_ = std::max(lowest, factor_ - step);
        lateFrames_ = 0;
    } else if (onTimeFrames_ >= onTimeRun) {
        factor_ = std::min(1.0f, factor_ + step);
        onTimeFrames_ = 0;
    }
}

}  // namespace skyhop
