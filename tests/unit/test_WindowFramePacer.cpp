#include "platform/render/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace skyhop;
using namespace std::chrono_literals;

namespace {

using Duration = FramePacer::Clock::duration;

// A clock that only moves when the game works or sleeps, so pacing is checked without timing.
class FakeClock {
public:
    // Sleeps as the desktop does.
    FramePacer pacer() {
        return FramePacer([this] { return now; }, [this](FramePacer::Clock::time_point until) {
            sleeps.push_back(until - now);
            now = std::max(now, until);
        });
    }
    // Never sleeps, as in the browser, where the display's frames set the pace.
    FramePacer displayPacedPacer() {
        return FramePacer([this] { return now; }, [this](FramePacer::Clock::time_point until) { sleeps.push_back(until - now); });
    }
    void work(Duration length) { now += length; }

    FramePacer::Clock::time_point now{};
    std::vector<Duration> sleeps;
};

Duration displayFrame(double hertz) { return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(1.0 / hertz)); }

}  // namespace

TEST(WindowFramePacer, FirstFrameRunsOneStep) {
    FakeClock clock;
    FramePacer pacer = clock.pacer();
    const FramePacer::Frame frame = pacer.nextFrame();
    EXPECT_EQ(frame.steps, 1);
    EXPECT_FLOAT_EQ(frame.seconds, FramePacer::stepSeconds);
    EXPECT_TRUE(clock.sleeps.empty());
}

TEST(WindowFramePacer, QuickFramesSleepOutTheirSlot) {
    FakeClock clock;
    FramePacer pacer = clock.pacer();
    pacer.nextFrame();
    for (int frame = 0; frame < 120; ++frame) {
        clock.work(3ms);
        const FramePacer::Frame paced = pacer.nextFrame();
        EXPECT_EQ(paced.steps, 1);
        EXPECT_NEAR(paced.seconds, FramePacer::stepSeconds, 1e-4f);
    }
    EXPECT_EQ(clock.sleeps.size(), 120u);
    // Sixty frames a second, no faster, however quick the frames are.
    const auto elapsed = std::chrono::duration<double>(clock.now.time_since_epoch()).count();
    EXPECT_NEAR(elapsed, 120.0 / 60.0, 1e-3);
}

TEST(WindowFramePacer, SlowFramesCatchUpTheirStepsWithoutSleeping) {
    FakeClock clock;
    FramePacer pacer = clock.pacer();
    pacer.nextFrame();
    int steps = 0;
    for (int frame = 0; frame < 10; ++frame) {
        clock.work(30ms);
        const FramePacer::Frame paced = pacer.nextFrame();
        EXPECT_NEAR(paced.seconds, 0.03f, 1e-4f);
        EXPECT_GE(paced.steps, 1);
        EXPECT_LE(paced.steps, 2);
        steps += paced.steps;
    }
    EXPECT_TRUE(clock.sleeps.empty());
    // 0.3 s of play, as at 60 frames a second.
    EXPECT_EQ(steps, 18);
}

TEST(WindowFramePacer, LongGapCatchesUpATenthOfASecondAndPacingStartsAfresh) {
    FakeClock clock;
    FramePacer pacer = clock.pacer();
    pacer.nextFrame();
    clock.work(5s);
    const FramePacer::Frame afterStall = pacer.nextFrame();
    EXPECT_EQ(afterStall.steps, FramePacer::mostStepsPerFrame);
    EXPECT_NEAR(afterStall.steps * FramePacer::stepSeconds, 0.1f, 1e-6f);
    // No burst of catch-up frames after the stall: the next quick frame waits for its slot.
    clock.work(1ms);
    EXPECT_EQ(pacer.nextFrame().steps, 1);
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

// The game runs 60 steps a second whatever the display's refresh, each step where it falls due:
// never more than the display's frames allow, never a burst.
TEST(WindowFramePacer, EveryDisplayRateGivesSixtyStepsASecond) {
    struct Case {
        double hertz;
        int fewestSteps, mostSteps;  // in one display frame
    };
    for (const Case& rate : {Case{30.0, 2, 2}, Case{50.0, 1, 2}, Case{60.0, 1, 1}, Case{75.0, 0, 1}, Case{120.0, 0, 1},
                             Case{144.0, 0, 1}, Case{240.0, 0, 1}}) {
        SCOPED_TRACE(rate.hertz);
        FakeClock clock;
        FramePacer pacer = clock.displayPacedPacer();
        pacer.nextFrame();
        int steps = 0;
        const int frames = static_cast<int>(rate.hertz * 10.0);
        for (int frame = 0; frame < frames; ++frame) {
            clock.work(displayFrame(rate.hertz));
            const int due = pacer.nextFrame().steps;
            EXPECT_GE(due, rate.fewestSteps);
            EXPECT_LE(due, rate.mostSteps);
            steps += due;
        }
        EXPECT_NEAR(steps, 600, 1);
    }
}

// At 120 Hz the display's frames come a little early or late; the game still steps in every
// other frame, not twice in one and never in the next.
TEST(WindowFramePacer, AnUnsteadyDisplayTwiceAsFastStepsEveryOtherFrame) {
    FakeClock clock;
    FramePacer pacer = clock.displayPacedPacer();
    pacer.nextFrame();
    const std::vector<Duration> jitter = {0us, 900us, -700us, 400us, -900us, 600us};
    Duration shifted{};
    int steps = 0;
    for (int frame = 1; frame <= 240; ++frame) {
        const Duration offset = jitter[frame % jitter.size()];
        clock.work(displayFrame(120.0) + offset - shifted);
        shifted = offset;
        const int due = pacer.nextFrame().steps;
        EXPECT_EQ(due, frame % 2 == 0 ? 1 : 0) << "frame " << frame;
        steps += due;
    }
    EXPECT_EQ(steps, 120);
}
