#pragma once

#include <glm/glm.hpp>

#include <chrono>

namespace skyhop {

// How many pixels the world is drawn at, before it is stretched over the screen (the UI is
// always drawn at the screen's own). A rasteriser in software fills at most a budget of pixels,
// about those of a 540 x 960 screen. Any renderer steps down while its frames miss the display's
// 60 a second, and tries a step back up once they have kept time for a while; a step up that
// misses at once is tried again only after twice as long. Where the lowest step brings frames
// no sooner, the display sets their pace: the world goes back to the ceiling and stays there
// for a while.
class RenderScale {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr int softwarePixelBudget = 540 * 960;
    static constexpr float step = 0.1f;  // of the ceiling, each way
    static constexpr int mostStepsDown = 5;
    static constexpr float lowest = 1.0f - step * mostStepsDown;
    // Frames are judged together, half a second's worth at a time.
    static constexpr Clock::duration span = std::chrono::milliseconds(500);
    // Judged spans on time before a step up is tried, at first and at most.
    static constexpr int spansBeforeStepUp = 10;
    static constexpr int mostSpansBeforeStepUp = 80;

    // Whether the OpenGL in use draws in software, from its renderer's name.
    static bool isSoftware(const char* rendererName);
    // Whether the OpenGL in use draws in software: on the desktop the current context's; in the
    // browser its WebGL's, asked before any context is made.
    static bool currentIsSoftware();

    explicit RenderScale(bool software) : software_(software) {}

    // One frame is drawn now: notes how long the last one took and returns the world's pixels
    // for a screen of that size.
    glm::ivec2 worldPixels(glm::ivec2 screen, Clock::time_point now);
    // The share of the ceiling, each way, the world is drawn at now.
    float factor() const { return 1.0f - step * static_cast<float>(stepsDown_); }
    // From now on the world stays at the ceiling however long frames take, so that two ways of
    // drawing compare at the same pixels.
    void hold();

private:
    void adapt(Clock::duration frame);
    // A judged span, by the average time of its frames.
    void judge(Clock::duration frame);

    bool software_;
    bool held_ = false;
    int stepsDown_ = 0;
    Clock::time_point previous_{};
    Clock::duration spanTime_{};
    int spanFrames_ = 0;
    int onTimeSpans_ = 0;
    int spansSinceStepUp_ = -1;  // none since the last step down
    int stepUpAfter_ = spansBeforeStepUp;
    Clock::duration descentFrom_{};  // a span's frame when the world first stepped down
    int stepDownsPausedFor_ = 0;     // spans
};

}  // namespace skyhop
