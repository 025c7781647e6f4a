#pragma once

#include <glm/glm.hpp>

#include <chrono>

namespace skyhop {

// How many pixels the world is drawn at, before it is stretched over the screen (the UI is
// always drawn at the screen's own). A rasteriser in software fills at most a budget of pixels,
// about those of a 540 x 960 screen; any renderer steps down when frames come late, for as long
// as they do, and back up once they keep time again.
class RenderScale {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr int softwarePixelBudget = 540 * 960;
    static constexpr float lowest = 0.5f;  // of the ceiling, each way
    static constexpr float step = 0.1f;

    // Whether the OpenGL in use draws in software, from its renderer's name.
    static bool isSoftware(const char* rendererName);

    explicit RenderScale(bool software) : software_(software) {}

    // One frame is drawn now: notes how long the last one took and returns the world's pixels
    // for a screen of that size.
    glm::ivec2 worldPixels(glm::ivec2 screen, Clock::time_point now);
    // The share of the ceiling, each way, the world is drawn at now.
    float factor() const { return factor_; }
    // From now on the world stays at the ceiling however long frames take, so that two ways of
    // drawing compare at the same pixels.
    void hold();

private:
    void adapt(Clock::duration frame);

    bool software_;
    bool held_ = false;
    float factor_ = 1.0f;
    Clock::time_point previous_{};
    int lateFrames_ = 0;
    int onTimeFrames_ = 0;
};

}  // namespace skyhop
