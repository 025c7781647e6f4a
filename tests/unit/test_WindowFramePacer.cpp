#include "platform/render/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace skyhop;
using namespace std::chrono_literals;

namespace {

// A clock that only moves when the game works or sleeps, so pacing is checked without timing.
class FakeClock {
public:
    FramePacer pacer() {
        return FramePacer([this] { return now; }, [this](FramePacer::Clock::time_point until) {
            sleeps.push_back(until - now);
            now = std::max(now, until);
        });
    }
    void work(FramePacer::Clock::duration length) { now += length; }

    FramePacer::Clock::time_point now{};
    std::vector<FramePacer::Clock::duration> sleeps;
};

constexpr float slot = 1.0f / 60.0f;

}  // namespace

TEST(WindowFramePacer, FirstFrameCountsAsOneSlot) {
    FakeClock clock;
    FramePacer pacer = clock.pacer();
    EXPECT_FLOAT_EQ(pacer.nextFrame(), slot);
    EXPECT_TRUE(clock.sleeps.empty());
}

TEST(WindowFramePacer, QuickFramesSleepOutTheirSlot) {
    FakeClock clock;
    FramePacer pacer = clock.pacer();
    pacer.nextFrame();
    for (int frame = 0; frame < 120; ++frame) {
        clock.work(3ms);
        EXPECT_NEAR(pacer.nextFrame(), slot, 1e-4f);
    }
    EXPECT_EQ(clock.sleeps.size(), 120u);
    // Sixty frames a second, no faster, however quick the frames are.
    const auto elapsed = std::chrono::duration<double>(clock.now.time_since_epoch()).count();
    EXPECT_NEAR(elapsed, 120.0 / 60.0, 1e-3);
}

TEST(WindowFramePacer, SlowFramesRunAtTheirOwnPaceWithoutSleeping) {
    FakeClock clock;
    FramePacer pacer = clock.pacer();
    pacer.nextFrame();
    for (int frame = 0; frame < 10; ++frame) {
        clock.work(30ms);
        EXPECT_NEAR(pacer.nextFrame(), 0.03f, 1e-4f);
    }
    EXPECT_TRUE(clock.sleeps.empty());
}

TEST(WindowFramePacer, LongGapCountsAsATenthOfASecondAndPacingStartsAfresh) {
    FakeClock clock;
    FramePacer pacer = clock.pacer();
    pacer.nextFrame();
    clock.work(5s);
    EXPECT_FLOAT_EQ(pacer.nextFrame(), 0.1f);
    // No burst of catch-up frames after the stall: the next quick frame waits for its slot.
    clock.work(1ms);
    EXPECT_NEAR(pacer.nextFrame(), slot, 1e-4f);
    EXPECT_EQ(clock.sleeps.size(), 1u);
}

TEST(WindowFramePacer, ALateFrameDoesNotShiftTheSchedule) {
    FakeClock clock;
    FramePacer pacer = clock.pacer();
    pacer.nextFrame();
    const auto start = clock.now;
    clock.work(20ms);  // a little over one slot
    pacer.nextFrame();
    for (int frame = 0; frame < 58; ++frame) {
        clock.work(1ms);
        pacer.nextFrame();
    }
    // Sixty frames in one second despite the late one.
    EXPECT_NEAR(std::chrono::duration<double>(clock.now - start).count(), 59.0 / 60.0, 1e-3);
}
