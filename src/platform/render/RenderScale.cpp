#include "platform/render/RenderScale.h"

#include "platform/render/Gl.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <array>

// Some browsers give every renderer WebGL's own name, and the real one only through an extension
// they may or may not offer (others warn that it is going away, and give the real name anyway).
// A canvas keeps the first context made on it, so the renderer is asked on a canvas of its own,
// before the game's context is made.
EM_JS(void, askBrowserRenderer, (char* name, int size), {
    const gl = document.createElement('canvas').getContext('webgl2');
    let renderer = gl ? gl.getParameter(gl.RENDERER) : '';
    const info = renderer === 'WebKit WebGL' && gl.getExtension('WEBGL_debug_renderer_info');
    if (info) renderer = gl.getParameter(info.UNMASKED_RENDERER_WEBGL);
    stringToUTF8(renderer || '', name, size);
    const lose = gl && gl.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();
});
#endif

namespace skyhop {

namespace {

constexpr auto slot = std::chrono::microseconds(16667);
// A span of frames is late when it shows fewer than 55 a second: a frame or two of 30 that
// wait for the next refresh are let be.
constexpr auto lateFrame = std::chrono::microseconds(1000000 / 55);
// Within a span, a frame counts for at most two slots, so that one slow frame (a level built,
// a picture uploaded) does not make the span late by itself.
constexpr auto longestCounted = 2 * slot;
// A gap this long is a stall (a load, a window dragged), not the cost of drawing.
constexpr auto stall = std::chrono::milliseconds(250);
// A step up is taken back as soon as this: the step up did not fit.
constexpr int spansToProveStepUp = 2;

}  // namespace

bool RenderScale::isSoftware(const char* rendererName) {
    const std::string_view name = rendererName ? rendererName : "";
    for (std::string_view software : {"llvmpipe", "softpipe", "SwiftShader", "Software"})
        if (name.find(software) != std::string_view::npos) return true;
    return false;
}

bool RenderScale::currentIsSoftware() {
#ifdef __EMSCRIPTEN__
    // The page's renderer is the same all its life: it is asked once, for the window and the
    // renderer alike, as each ask makes a context of its own.
    static const bool software = [] {
        std::array<char, 256> name{};
        askBrowserRenderer(name.data(), static_cast<int>(name.size()));
        return isSoftware(name.data());
    }();
    return software;
#else
    return isSoftware(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
#endif
}

glm::ivec2 RenderScale::worldPixels(glm::ivec2 screen, Clock::time_point now) {
    if (previous_ != Clock::time_point{}) adapt(now - previous_);
    previous_ = now;
    const float pixels = static_cast<float>(screen.x) * static_cast<float>(screen.y);
    const float ceiling = software_ ? std::min(1.0f, std::sqrt(static_cast<float>(softwarePixelBudget) / pixels)) : 1.0f;
    const float scale = ceiling * factor();
    if (scale >= 1.0f) return screen;
    return glm::max(glm::ivec2(glm::round(glm::vec2(screen) * scale)), glm::ivec2(1));
}

void RenderScale::hold() {
    held_ = true;
    stepsDown_ = 0;
}

void RenderScale::adapt(Clock::duration frame) {
    if (held_) return;
    if (frame <= stall) {
        spanTime_ += std::min<Clock::duration>(frame, longestCounted);
        ++spanFrames_;
        if (spanTime_ < span) return;
        judge(spanTime_ / spanFrames_);
    }
    spanTime_ = {};
    spanFrames_ = 0;
}

void RenderScale::judge(Clock::duration frame) {
    const bool late = frame > lateFrame;
    if (stepDownsPausedFor_ > 0) {
        --stepDownsPausedFor_;
        if (late) return;
    }
    if (spansSinceStepUp_ >= 0) ++spansSinceStepUp_;
    if (late) {
        if (stepsDown_ == 0) {
            descentFrom_ = frame;
        } else if (stepsDown_ == mostStepsDown && frame * 50 > descentFrom_ * 49) {
            // A quarter of the pixels and frames no sooner: the display's own pace (a screen or a
            // page that shows fewer than 60 a second), not the drawing, holds them back.
            stepsDown_ = 0;
            stepDownsPausedFor_ = mostSpansBeforeStepUp;
            spansSinceStepUp_ = -1;
            return;
        }
        const bool stepUpFailed = spansSinceStepUp_ >= 0 && spansSinceStepUp_ <= spansToProveStepUp;
        stepUpAfter_ = stepUpFailed ? std::min(2 * stepUpAfter_, mostSpansBeforeStepUp) : spansBeforeStepUp;
        stepsDown_ = std::min(stepsDown_ + 1, mostStepsDown);
        onTimeSpans_ = 0;
        spansSinceStepUp_ = -1;
    } else if (stepsDown_ > 0 && ++onTimeSpans_ >= stepUpAfter_) {
        --stepsDown_;
        onTimeSpans_ = 0;
        spansSinceStepUp_ = 0;
    }
}

}  // namespace skyhop
