#include "platform/render/RenderScale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

using namespace skyhop;
using namespace std::chrono_literals;

namespace {

constexpr glm::ivec2 small{540, 960};
constexpr glm::ivec2 large{1080, 1920};
constexpr RenderScale::Clock::duration refresh = 16667us;
constexpr RenderScale::Clock::duration missed = 2 * refresh;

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

// Frames that fill a judged span: each counts for two refreshes at most.
int framesPerSpan(RenderScale::Clock::duration frame) {
    const auto counted = std::min(frame, missed);
    return static_cast<int>((RenderScale::span + counted - RenderScale::Clock::duration(1)) / counted);
}

// Judged spans of frames, after the first frame (which has nothing to be measured against).
void drawSpans(RenderScale& scale, int spans, RenderScale::Clock::duration frame) {
    drawFrames(scale, spans * framesPerSpan(frame), frame);
}

// Frames on time, the last of every `count` lasting `odd`.
std::vector<RenderScale::Clock::duration> oneIn(std::size_t count, RenderScale::Clock::duration odd) {
    std::vector<RenderScale::Clock::duration> pattern(count - 1, refresh);
    pattern.push_back(odd);
    return pattern;
}

}  // namespace

TEST(RenderScale, SoftwareRasterisersAreToldByTheirNames) {
    const struct {
        const char* name;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Google SwiftShader", true},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", true},
        {"Mesa Intel(R) UHD Graphics 620", false},
        {"AMD Radeon RX 6600", false},
        {nullptr, false},
    };
    for (const auto& c : cases) EXPECT_EQ(RenderScale::isSoftware(c.name), c.software) << (c.name ? c.name : "none");
}

TEST(RenderScale, SoftwareFillsAtMostItsBudgetOfPixelsAndHardwareTheWholeScreen) {
    RenderScale software(true);
    EXPECT_EQ(drawFrames(software, 1, refresh, small), small);
    EXPECT_EQ(drawFrames(software, 1, refresh, large), small);
    EXPECT_EQ(drawFrames(software, 1, refresh, {720, 1280}), small);
    RenderScale hardware(false);
    EXPECT_EQ(drawFrames(hardware, 1, refresh, large), large);
}

// Frames repeat the pattern; whether the world steps down within two seconds of them.
TEST(RenderScale, OnlyFramesThatMissSixtyASecondStepTheWorldDown) {
    const struct {
        const char* what;
        std::vector<RenderScale::Clock::duration> pattern;
        bool stepsDown;
    } cases[] = {
        {"every refresh on time", {refresh}, false},
        {"one refresh in fifteen missed", oneIn(15, missed), false},
        {"a frame of a fifth of a second once a second", oneIn(60, 200ms), false},
        {"every fourth refresh missed (48 a second)", oneIn(4, missed), true},
        {"each frame 19 ms (53 a second)", {19ms}, true},
        {"each frame 40 ms", {40ms}, true},
    };
    for (const auto& c : cases) {
        RenderScale scale(false);
        drawFrames(scale, 1, refresh);
        RenderScale::Clock::duration shown{};
        for (std::size_t frame = 0; shown < 2s; ++frame) {
            const auto next = c.pattern[frame % c.pattern.size()];
            drawFrames(scale, 1, next);
            shown += next;
        }
        EXPECT_EQ(scale.factor() < 1.0f, c.stepsDown) << c.what;
    }
}

TEST(RenderScale, LateFramesStepDownToHalfAndFramesOnTimeStepBackUp) {
    RenderScale scale(false);
    drawFrames(scale, 1, 40ms);
    EXPECT_EQ(drawFrames(scale, framesPerSpan(40ms) - 1, 40ms), large) << "a span of late frames is let end";
    EXPECT_EQ(drawFrames(scale, 1, 40ms), glm::ivec2(972, 1728));
    EXPECT_EQ(drawFrames(scale, 20 * framesPerSpan(25ms), 25ms), large / 2)
        << "never below half each way, however late frames still are";
    EXPECT_FLOAT_EQ(scale.factor(), RenderScale::lowest);
    drawSpans(scale, RenderScale::spansBeforeStepUp - 1, refresh);
    EXPECT_EQ(drawFrames(scale, framesPerSpan(refresh) - 1, refresh), large / 2);
    EXPECT_EQ(drawFrames(scale, 1, refresh), glm::ivec2(648, 1152));
    drawSpans(scale, RenderScale::spansBeforeStepUp * 10, refresh);
    EXPECT_FLOAT_EQ(scale.factor(), 1.0f);
}

TEST(RenderScale, AStepUpThatMissesAtOnceIsTriedAgainOnlyAfterTwiceAsLong) {
    RenderScale scale(false);
    drawFrames(scale, 1, refresh);
    drawSpans(scale, 1, 40ms);
    ASSERT_FLOAT_EQ(scale.factor(), 0.9f);
    int wait = RenderScale::spansBeforeStepUp;
    for (int attempt = 0; attempt < 4; ++attempt, wait *= 2) {
        drawSpans(scale, wait - 1, refresh);
        EXPECT_FLOAT_EQ(scale.factor(), 0.9f) << attempt;
        drawSpans(scale, 1, refresh);
        EXPECT_FLOAT_EQ(scale.factor(), 1.0f) << attempt;
        drawSpans(scale, 1, 40ms);
        EXPECT_FLOAT_EQ(scale.factor(), 0.9f) << attempt;
    }
    // Frames that come late long after a step up are new news: the next try comes at the first wait.
    drawSpans(scale, wait, refresh);
    ASSERT_FLOAT_EQ(scale.factor(), 1.0f);
    drawSpans(scale, 10, refresh);
    drawSpans(scale, 1, 40ms);
    drawSpans(scale, RenderScale::spansBeforeStepUp, refresh);
    EXPECT_FLOAT_EQ(scale.factor(), 1.0f);
}

// Frames that take as long whatever the world's pixels: a screen, or a page the browser
// throttles, that shows 30 or 50 a second.
TEST(RenderScale, ADisplaySlowerThanSixtyGetsTheWholeWorldBack) {
    for (const RenderScale::Clock::duration frame : {missed, RenderScale::Clock::duration(20ms)}) {
        RenderScale scale(false);
        drawFrames(scale, 1, frame);
        drawSpans(scale, RenderScale::mostStepsDown, frame);
        ASSERT_FLOAT_EQ(scale.factor(), RenderScale::lowest);
        drawSpans(scale, 1, frame);
        EXPECT_FLOAT_EQ(scale.factor(), 1.0f) << "the lowest step brought frames no sooner";
        drawSpans(scale, RenderScale::mostSpansBeforeStepUp - 1, frame);
        EXPECT_FLOAT_EQ(scale.factor(), 1.0f) << "and the world is not stepped down again for a while";
    }
}

// Frames whose time is the pixels they fill, 30 ms at the ceiling: the world steps down until
// they keep 60 a second (at 0.7 each way), and stays about there.
TEST(RenderScale, FramesThatComeSoonerWithFewerPixelsKeepTheWorldSmaller) {
    RenderScale scale(false);
    RenderScale::Clock::duration shown{};
    while (shown < 20s) {
        const auto frame = std::chrono::duration_cast<RenderScale::Clock::duration>(30ms * scale.factor() * scale.factor());
        drawFrames(scale, 1, frame);
        shown += frame;
    }
    EXPECT_LE(scale.factor(), 0.8f + 1e-4f);
    EXPECT_GE(scale.factor(), 0.7f - 1e-4f);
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
