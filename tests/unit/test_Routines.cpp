#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

using namespace skyhop;

namespace {

constexpr float frame = 1.0f / 60.0f;

// Counts how many of its routines have finished their wait.
class Waiter : public ComponentOf<Waiter> {
public:
    int finished = 0;
    int steps = 0;

    Routine wait(float seconds) {
        co_await waitSeconds(seconds);
        ++finished;
    }
    Routine stepFrames(int count) {
        for (int i = 0; i < count; ++i) {
            co_await waitFrame();
            ++steps;
        }
    }
    Routine stopsItself() {
        co_await waitFrame();
        stopRoutine("self");
        ++steps;
        co_await waitFrame();
        ++steps;  // never reached: the routine stopped itself
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().registerBuilder(1, [this](Scene& scene, const SceneRequest&) {
            object = &scene.createObject("waiter");
            waiter = &object->addComponent<Waiter>();
        });
        engine.scenes().load(1);
        engine.scenes().applyPendingLoad();
        engine.frame(frame);
    }
    void runFrames(int count) {
        for (int i = 0; i < count; ++i) engine.frame(frame);
    }

    Engine engine{{}};
    GameObject* object = nullptr;
    Waiter* waiter = nullptr;
};

}  // namespace

TEST_F(RoutineTest, RunsAtOnceToItsFirstWait) {
    waiter->startRoutine("steps", waiter->stepFrames(2));
    EXPECT_EQ(waiter->steps, 0);
    EXPECT_EQ(waiter->pendingRoutines(), 1);
    runFrames(1);
    EXPECT_EQ(waiter->steps, 1);
    runFrames(5);
    EXPECT_EQ(waiter->steps, 2);
    EXPECT_EQ(waiter->pendingRoutines(), 0);
}

TEST_F(RoutineTest, WaitsInScaledGameTime) {
    waiter->startRoutine(waiter->wait(0.5f));
    runFrames(29);
    EXPECT_EQ(waiter->finished, 0);
    runFrames(1);
    EXPECT_EQ(waiter->finished, 1);
}

TEST_F(RoutineTest, WaitsStandStillWhileTimeScaleIsZero) {
    waiter->startRoutine(waiter->wait(0.2f));
    engine.time().timeScale = 0.0f;
    runFrames(600);
    EXPECT_EQ(waiter->finished, 0);
    engine.time().timeScale = 1.0f;
    runFrames(12);
    EXPECT_EQ(waiter->finished, 1);
}

TEST_F(RoutineTest, IdenticalInstancesDueTogetherAreMerged) {
    // Started in the same frame while paused: all fall due at the same game time.
    engine.time().timeScale = 0.0f;
    for (int i = 0; i < 90; ++i) waiter->startRoutine("show", waiter->wait(1.5f));
    runFrames(3);
    for (int i = 0; i < 90; ++i) waiter->startRoutine("show", waiter->wait(1.5f));
    EXPECT_EQ(waiter->pendingRoutines(), 1);
    waiter->startRoutine("show", waiter->wait(1.0f));   // due at another time
    waiter->startRoutine("other", waiter->wait(1.5f));  // another routine
    waiter->startRoutine(waiter->wait(1.5f));           // unnamed instances are never merged
    waiter->startRoutine(waiter->wait(1.5f));
    EXPECT_EQ(waiter->pendingRoutines(), 5);
    engine.time().timeScale = 1.0f;
    runFrames(91);
    EXPECT_EQ(waiter->finished, 5);
}

TEST_F(RoutineTest, StopByNameStopsOnlyThatName) {
    waiter->startRoutine("a", waiter->wait(0.1f));
    waiter->startRoutine("a", waiter->wait(0.2f));
    waiter->startRoutine("b", waiter->wait(0.1f));
    waiter->stopRoutine("a");
    runFrames(30);
    EXPECT_EQ(waiter->finished, 1);
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
    waiter->startRoutine("self", waiter->stopsItself());
    runFrames(5);
    EXPECT_EQ(waiter->steps, 1);
    EXPECT_EQ(waiter->pendingRoutines(), 0);
}

TEST_F(RoutineTest, DeactivationAndDestructionEndRoutines) {
    waiter->startRoutine(waiter->wait(0.1f));
    object->setActive(false);
    object->setActive(true);
    runFrames(30);
    EXPECT_EQ(waiter->finished, 0);

    waiter->startRoutine(waiter->wait(0.1f));
    engine.scene().destroy(*object);
    runFrames(30);  // destroyed at the end of the first frame; ASan catches a resumed frame
    EXPECT_EQ(engine.scene().find("waiter"), nullptr);
}

TEST_F(RoutineTest, InactiveObjectsStartNoRoutines) {
    object->setActive(false);
    waiter->startRoutine(waiter->wait(0.1f));
    EXPECT_EQ(waiter->pendingRoutines(), 0);
}

// The tutorial starts one instance of a named routine in every frame of a halt: a second and a
// half of frames of 1.5-second waits are pending at once, and each ends after its own wait.
// The waits here are half a frame longer, so that none falls due on a frame's edge.
TEST_F(RoutineTest, OneInstancePerFrameEachEndsAfterItsOwnWait) {
    for (int i = 0; i < 90; ++i) {
        waiter->startRoutine("show", waiter->wait(1.5f + frame / 2.0f));
        runFrames(1);
    }
    EXPECT_EQ(waiter->pendingRoutines(), 90);
    EXPECT_EQ(waiter->finished, 0);
    runFrames(1);
    EXPECT_EQ(waiter->finished, 1);
    runFrames(44);
    EXPECT_EQ(waiter->finished, 45);
    EXPECT_EQ(waiter->pendingRoutines(), 45);
    runFrames(45);
    EXPECT_EQ(waiter->finished, 90);
    EXPECT_EQ(waiter->pendingRoutines(), 0);
}

TEST_F(RoutineTest, StoppingByNameStopsEveryPendingInstance) {
    for (int i = 0; i < 60; ++i) {
        waiter->startRoutine("SetMyBoolToFalse", waiter->wait(1.0f + frame / 2.0f));
        runFrames(1);
    }
    EXPECT_EQ(waiter->pendingRoutines(), 60);
    waiter->stopRoutine("SetMyBoolToFalse");
    EXPECT_EQ(waiter->pendingRoutines(), 0);
    runFrames(120);
    EXPECT_EQ(waiter->finished, 0);
}

// Routines of one component waiting for different things each resume when theirs is due: one
// started behind a longer wait is not held back by it, and each resume leaves the others on time.
TEST_F(RoutineTest, MixedWaitsOfOneComponentEachResumeOnTime) {
    waiter->startRoutine(waiter->wait(5.0f + frame / 2.0f));
    runFrames(2);
    waiter->startRoutine(waiter->wait(0.1f + frame / 2.0f));
    waiter->startRoutine(waiter->stepFrames(3));
    for (int expected = 1; expected <= 3; ++expected) {
        runFrames(1);
        EXPECT_EQ(waiter->steps, expected) << "a frame step behind a wait for seconds";
    }
    runFrames(3);
    EXPECT_EQ(waiter->finished, 0);
    runFrames(1);
    EXPECT_EQ(waiter->finished, 1) << "the short wait, after seven frames";
    runFrames(291);
    EXPECT_EQ(waiter->finished, 1);
    runFrames(1);
    EXPECT_EQ(waiter->finished, 2) << "the long wait, after 301 frames";
    EXPECT_EQ(waiter->pendingRoutines(), 0);
}
