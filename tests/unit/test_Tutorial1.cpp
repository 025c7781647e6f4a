/*
 * Checks the tutorial's controller on a small scene: the blinking mark, the halts armed by meeting
 * the marker, the routines pending during a pause and the hop by key. Tests set
 * Static::currentSteps and run a frame so that the controller takes the step over, then call
 * meetMarker to arm a halt and Continue to end it. Time passes only through run, at 1/60 s a
 * frame, so every delay can be counted in frames.
 */
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "state/Static.h"
#include "tutorial/Tutorial1.h"

#include <gtest/gtest.h>

using namespace skyhop;

namespace {

constexpr float frame = 1.0f / 60.0f;

// A floating ball with the tutorial's controller, its panels, a blinking mark and an object
// tagged "tutorial" to meet.
class Tutorial1Test : public ::testing::Test {
protected:
    // Can be called again within a test: it rebuilds the scene and points ball, body, lesson and
    // marker at the new objects.
    void SetUp() override {
        Static::currentSteps = 0;
        engine.scenes().registerBuilder(1, [this](Scene& scene, const SceneRequest&) {
            ball = &scene.createObject("ball1", "Player");
            ball->transform().setPosition({0.0f, 1.5f, 0.0f});
            body = &ball->addComponent<Rigidbody>();
            body->constraints = RigidbodyConstraints::FreezeRotationX;
            ball->addComponent<SphereCollider>().radius = 0.1f;
            lesson = &ball->addComponent<Tutorial1>();
            for (GameObject** panel : {&lesson->tapleft, &lesson->transparent, &lesson->gaps, &lesson->fake,
                                       &lesson->bcontinue, &lesson->tutorial})
                *panel = &scene.createObject("panel");
            GameObject& mark = scene.createObject("fakered");
            mark.addComponent<MeshRenderer>();
            lesson->fakered = &mark;
            marker = &scene.createObject("marker", "tutorial");
            markerCollider = &marker->addComponent<BoxCollider>();
            // Far below the ball, so that the two meet only when a test calls meetMarker.
            marker->transform().setPosition({0.0f, -20.0f, 0.0f});
        });
        engine.scenes().load(1);
        engine.scenes().applyPendingLoad();
        run(1);
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine.frame(frame);
    }
    // The key is down for one frame only, the one run here. The cast is unchecked and relies on an
    // engine made with empty backends using ScriptedInput.
    void press(Key key) {
        FrameInput input;
        input.keysDown.push_back(key);
        static_cast<ScriptedInput&>(engine.inputSource()).setNextFrame(std::move(input));
        run(1);
    }
    void meetMarker() { lesson->onContact(Contact{*marker, *markerCollider, nullptr}); }
    bool markVisible() const { return lesson->fakered->getComponent<MeshRenderer>()->visible; }

    Engine engine{{}};
    GameObject* ball = nullptr;
    Rigidbody* body = nullptr;
    Tutorial1* lesson = nullptr;
    GameObject* marker = nullptr;
    BoxCollider* markerCollider = nullptr;
};

}  // namespace

TEST_F(Tutorial1Test, TheMarkBlinksEveryTenthOfASecondForMoreThanTenMinutes) {
    // The blink began when the controller started: one flip, then one every 0.1 s.
    EXPECT_FALSE(markVisible());
    // Six frames of 1/60 s make the 0.1 s between two flips.
    run(6);
    EXPECT_TRUE(markVisible());
    run(6);
    EXPECT_FALSE(markVisible());
    // Each blink takes one frame time off the 100 s it was given: 6000 blinks of 0.1 s.
    Static::currentSteps = 40;  // past every lesson step
    // 13 frames have run so far, so this reaches about 580 s. The watch that follows ends near 590
    // s, and the 20 s after it go past the end at 600 s.
    run(580 * 60);
    bool blinking = false;
    for (int i = 0; i < 10 * 60; ++i) {
        const bool before = markVisible();
        run(1);
        blinking = blinking || markVisible() != before;
    }
    EXPECT_TRUE(blinking) << "still blinking after ten minutes";
    run(20 * 60);
    EXPECT_TRUE(markVisible()) << "visible once the blinking ends";
    const bool after = markVisible();
    // 30 frames would hold five flips, an odd number, so a mark still blinking would end up in the
    // other state.
    run(30);
    EXPECT_EQ(markVisible(), after);
}

TEST_F(Tutorial1Test, AHaltFreezesOnlyTheHeightAndTheContinueFreesIt) {
    Static::currentSteps = 5;
    // The controller needs this frame to take over the new step count; meetMarker decides by the
    // controller's own steps.
    run(1);
    meetMarker();
    EXPECT_TRUE(lesson->tutorial2);
    run(1);
    EXPECT_FALSE(body->useGravity);
    EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezePositionY);
    EXPECT_TRUE(lesson->gaps->activeSelf());
    EXPECT_FALSE(lesson->tutorial->activeSelf());
    // Added during the halt to show that Continue lifts the height freeze alone and leaves other
    // constraints in place.
    body->constraints = body->constraints | RigidbodyConstraints::FreezeRotationZ;
    lesson->Continue();
    EXPECT_TRUE(body->useGravity);
    EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezeRotationZ) << "rotation constraints stay";
    EXPECT_FALSE(lesson->tutorial1 || lesson->tutorial2 || lesson->tutorial3);
    EXPECT_TRUE(lesson->canMove);
    EXPECT_FALSE(lesson->gaps->activeSelf());
}

TEST_F(Tutorial1Test, TheMarkerArmsOnlyTheHaltOfTheStepItIsMetAt) {
    struct Case {
        int steps;
        bool first, second, third, markerHidden;
    };
    // Steps 1, 5 and 28 each arm one halt, and only 28 leaves the marker showing. Steps 4 and 27
    // lie just below a halt step and arm nothing.
    for (const Case c : {Case{1, true, false, false, true}, Case{5, false, true, false, true},
                         Case{28, false, false, true, false}, Case{4, false, false, false, false},
                         Case{27, false, false, false, false}}) {
        // One controller serves all rows, so the flags and the marker's panel are put back first.
        // No frame runs in the loop, so the steps set here are not overwritten.
        lesson->tutorial1 = lesson->tutorial2 = lesson->tutorial3 = false;
        lesson->tutorial->setActive(true);
        lesson->steps = c.steps;
        meetMarker();
        EXPECT_EQ(lesson->tutorial1, c.first) << "at step " << c.steps;
        EXPECT_EQ(lesson->tutorial2, c.second) << "at step " << c.steps;
        EXPECT_EQ(lesson->tutorial3, c.third) << "at step " << c.steps;
        EXPECT_EQ(!lesson->tutorial->activeSelf(), c.markerHidden) << "at step " << c.steps;
    }
}

TEST_F(Tutorial1Test, APausedHaltStartsRoutinesEveryFrameWithoutPilingThemUp) {
    Static::currentSteps = 5;
    run(1);
    meetMarker();
    run(1);
    const int pending = lesson->pendingRoutines();
    // With game time standing still no delay runs out, so routines started in each of the 600
    // frames would add up if new ones did not replace their twins.
    engine.time().timeScale = 0.0f;
    run(600);
    // One new instance each of SetMyBoolToFalse and show, due at the same time as their twins.
    EXPECT_LE(lesson->pendingRoutines(), pending + 2);
    engine.time().timeScale = 1.0f;
    lesson->Continue();
    // Step 8 is not a halt step, so no new routines start while the pending ones run out.
    Static::currentSteps = 8;
    run(100);
    EXPECT_TRUE(lesson->bcontinue->activeSelf()) << "the pending show routines still fire";
    EXPECT_EQ(lesson->pendingRoutines(), 1) << "only the blinking is left";
}

TEST_F(Tutorial1Test, AtTheLaterHaltStepsAKeyHopsOnlyFromHeight1Point2) {
    struct Case {
        int steps;
        float height;
        int lane;  // after a left arrow, from lane 3
    };
    // The heights lie 0.02 on either side of 1.2, which leaves room for the little the ball falls
    // before the key is handled.
    for (const Case c : {Case{5, 1.18f, 3}, Case{5, 1.22f, 2}, Case{28, 1.18f, 3}, Case{28, 1.22f, 2}}) {
        SCOPED_TRACE("step " + std::to_string(c.steps) + " at height " + std::to_string(c.height));
        // Each row needs a fresh ball in lane 3, since a hop in an earlier row has changed the
        // lane. SetUp also zeroes the step count, so the row's steps are set after it.
        SetUp();
        // Unarmed, the halt's rule frees the ball every frame: it falls a little before the key.
        ball->transform().setPosition({0.0f, c.height, 0.0f});
        Static::currentSteps = c.steps;
        lesson->canMove = true;  // as the bounce left it, before the marker halts the ball
        run(1);
        press(Key::Left);
        EXPECT_EQ(lesson->lane(), c.lane);
    }
}
