#include "platform/render/RenderScale.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace skyhop;
using namespace std::chrono_literals;

namespace {

constexpr glm::ivec2 small{540, 960};
constexpr glm::ivec2 large{1080, 1920};

// Frames drawn one after another, each lasting `frame`; the world's pixels of the last one.
glm::ivec2 drawFrames(RenderScale& scale, int count, RenderScale::Clock::duration frame, glm::ivec2 screen = large) {
    static RenderScale::Clock::time_point now{};
    glm::ivec2 pixels{0};
    for (int i = 0; i < count; ++i) {
        now += frame;
        pixels = scale.worldPixels(screen, now);
    }
    return pixels;
}

}  // namespace

TEST(RenderScale, SoftwareRasterisersAreToldByTheirNames) {
    const struct {
        const char* name;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true}, {"softpipe", true}, {"Google SwiftShader", true},
        {"Mesa Intel(R) UHD Graphics 620", false},  {"AMD Radeon RX 6600", false}, {nullptr, false},
    };
    for (const auto& c : cases) EXPECT_EQ(RenderScale::isSoftware(c.name), c.software) << (c.name ? c.name : "none");
}

TEST(RenderScale, SoftwareFillsAtMostItsBudgetOfPixelsAndHardwareTheWholeScreen) {
    RenderScale software(true);
    EXPECT_EQ(drawFrames(software, 1, 16ms, small), small);
    EXPECT_EQ(drawFrames(software, 1, 16ms, large), small);
    EXPECT_EQ(drawFrames(software, 1, 16ms, {720, 1280}), small);
    RenderScale hardware(false);
    EXPECT_EQ(drawFrames(hardware, 1, 16ms, large), large);
}

TEST(RenderScale, LateFramesStepDownToHalfAndFramesOnTimeStepBackUp) {
    RenderScale scale(false);
    // The first frame has nothing to be measured against.
    EXPECT_EQ(drawFrames(scale, 15, 40ms), large) << "a few late frames are let be";
    EXPECT_EQ(drawFrames(scale, 1, 40ms), glm::ivec2(972, 1728));
    EXPECT_EQ(drawFrames(scale, 15 * 20, 40ms), large / 2) << "never below half each way";
    EXPECT_FLOAT_EQ(scale.factor(), RenderScale::lowest);
    EXPECT_EQ(drawFrames(scale, 299, 17ms), large / 2);
    EXPECT_EQ(drawFrames(scale, 1, 17ms), glm::ivec2(648, 1152));
    drawFrames(scale, 300 * 10, 17ms);
    EXPECT_FLOAT_EQ(scale.factor(), 1.0f);
}

TEST(RenderScale, AHeldScaleStaysAtTheCeilingThroughLateFrames) {
    RenderScale scale(true);
    drawFrames(scale, 16, 40ms);
    ASSERT_LT(scale.factor(), 1.0f);
    scale.hold();
    EXPECT_EQ(drawFrames(scale, 15 * 20, 40ms), small);
    EXPECT_FLOAT_EQ(scale.factor(), 1.0f);
}

TEST(RenderScale, AStallIsNotTheCostOfDrawing) {
    RenderScale scale(false);
    EXPECT_EQ(drawFrames(scale, 100, 2s), large);
}
