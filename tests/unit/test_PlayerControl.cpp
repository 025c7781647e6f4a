/*
 * Runs the ball's steering, bounce, stop trigger and follow camera in a tiny scene on a real
 * Engine. The fixture builds the scene, runs one frame, and leaves pointers to its objects; each
 * test then sets state by hand, runs whole frames and reads positions or flags back.
 * Static::currentSteps is static state that outlives a scene, so SetUp puts it back to 0 and a
 * test that needs the glide sets it to 1 itself.
 */
#include "ball/cameraFollow.h"
#include "ball/playerControl.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "state/Static.h"

#include <gtest/gtest.h>

using namespace skyhop;

namespace {

// At this step length run(60) covers one second of game time.
constexpr float frame = 1.0f / 60.0f;

// A ball that floats (no gravity), so the glide alone moves it, and a camera behind it.
class PlayerControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        Static::currentSteps = 0;
        // The builder captures the fixture, so each load points these members at the objects of
        // the newly built scene.
        engine.scenes().registerBuilder(1, [this](Scene& scene, const SceneRequest&) {
            camera = &scene.createObject("cameraFollow", "MainCamera");
            camera->transform().setPosition({0.0f, 1.9f, -2.0f});
            camera->addComponent<cameraFollow>();
            ball = &scene.createObject("ball1", "Player");
            ball->transform().setPosition({0.0f, 1.0f, 0.0f});
            body = &ball->addComponent<Rigidbody>();
            body->useGravity = false;
            ball->addComponent<SphereCollider>().radius = 0.1f;
            control = &ball->addComponent<playerControl>();
            tile = &scene.createObject("goodTile", "goodTile");
            tile->transform().setPosition({0.0f, -10.0f, 0.0f});  // out of the glide's way
            tileCollider = &tile->addComponent<BoxCollider>();
        });
        engine.scenes().load(1);
        engine.scenes().applyPendingLoad();
        run(1);
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine.frame(frame);
    }

    Engine engine{{}};
    GameObject* camera = nullptr;
    GameObject* ball = nullptr;
    Rigidbody* body = nullptr;
    playerControl* control = nullptr;
    GameObject* tile = nullptr;
    BoxCollider* tileCollider = nullptr;
};

}  // namespace

// The lane number changes from 3 to 4 at once, but the ball stays at x 0 for a whole second while
// currentSteps is 0. The target is remembered, and the glide to x 0.5 starts once the count is 1.
TEST_F(PlayerControlTest, NothingGlidesBeforeTheFirstStep) {
    control->moveRight();
    EXPECT_EQ(control->lane(), 4);
    run(60);
    EXPECT_EQ(ball->transform().position().x, 0.0f);
    Static::currentSteps = 1;
    run(60);
    EXPECT_EQ(ball->transform().position(), glm::vec3(0.5f, 0.1f, 0.5f)) << "the glide lands exactly on its target";
    EXPECT_FALSE(control->moveto4);
}

// Two moves from lane 3 leave the flags of lanes 2 and 1 both set. The ball goes to x -1.0 first
// and then back to -0.5, so the end position alone would not show the visit to lane 1.
TEST_F(PlayerControlTest, PendingTargetsAreServedInLaneOrder) {
    Static::currentSteps = 1;
    control->moveLeft();
    control->moveLeft();
    EXPECT_EQ(control->lane(), 1);
    EXPECT_TRUE(control->moveto1);
    EXPECT_TRUE(control->moveto2);
    float leftmost = 0.0f;
    for (int i = 0; i < 120; ++i) {
        run(1);
        leftmost = std::min(leftmost, ball->transform().position().x);
    }
    EXPECT_EQ(leftmost, -1.0f) << "lane 1's target comes first";
    EXPECT_EQ(ball->transform().position().x, -0.5f) << "then lane 2's";
    EXPECT_FALSE(control->moveto1 || control->moveto2);
}

TEST_F(PlayerControlTest, TheEdgesKeepTheLaneAndEachChangeAimsHalfAUnitAhead) {
    for (int i = 0; i < 4; ++i) control->moveRight();
    EXPECT_EQ(control->lane(), 5);
    control->currentZ = 3.0f;
    // Even at the edge, where the lane stays 5, the call works out newZ again: 3.0 + 0.5 = 3.5.
    control->moveRight();
    EXPECT_EQ(control->lane(), 5);
    EXPECT_EQ(control->newZ, 3.5f);
    for (int i = 0; i < 6; ++i) control->moveLeft();
    EXPECT_EQ(control->lane(), 1);
}

TEST_F(PlayerControlTest, TheBounceReplacesTheWholeVelocity) {
    body->setVelocity({2.0f, -6.0f, 1.0f});
    control->onContact(Contact{*tile, *tileCollider, nullptr});
    EXPECT_EQ(body->velocity(), glm::vec3(0.0f, static_cast<float>(control->jumpHeight), 0.0f));
    EXPECT_TRUE(control->canMove);
}

TEST_F(PlayerControlTest, AStopMoveTriggerEndsSteering) {
    tile->setTag("stopMove");
    control->canMove = true;
    control->onTriggerEnter(*tileCollider);
    EXPECT_FALSE(control->canMove);
    EXPECT_TRUE(playerControl::dead);
    Static::currentSteps = 1;
    // A frame could hand the steering back, so one is run to show that canMove stays off.
    run(1);
    EXPECT_FALSE(control->canMove) << "no permission while dead";
}

// The glide lowers the ball, so a camera that copied its height would leave 1.9. Each frame is
// checked, because a camera one frame late would still end in the right place.
TEST_F(PlayerControlTest, TheCameraFollowsTheBallAtItsOwnHeight) {
    Static::currentSteps = 1;
    control->moveRight();
    for (int i = 0; i < 30; ++i) {
        run(1);
        const glm::vec3 at = camera->transform().position();
        const glm::vec3 ballAt = ball->transform().position();
        EXPECT_EQ(at.y, 1.9f);
        EXPECT_FLOAT_EQ(at.x, ballAt.x);
        EXPECT_FLOAT_EQ(at.z, ballAt.z - 2.0f);
    }
}

TEST_F(PlayerControlTest, AfterALandingAKeyHopsFromHeight0Point3On) {
    struct Case {
        float height;
        int lane;  // after a right arrow, from lane 3
    };
    for (const Case c : {Case{0.29f, 3}, Case{0.3f, 4}, Case{0.31f, 4}}) {
        SCOPED_TRACE("at height " + std::to_string(c.height));
        // Loads the scene again, which puts the ball back in lane 3. It also sets currentSteps to
        // 0, so the line that sets it to 1 must follow.
        SetUp();
        Static::currentSteps = 1;
        // Just after the landing the ball is low and the lanes are locked; then it is up at the height.
        ball->transform().setPosition({0.0f, 0.15f, 0.0f});
        run(1);
        ASSERT_FALSE(control->canMove);
        ball->transform().setPosition({0.0f, c.height, 0.0f});
        FrameInput input;
        input.keysDown.push_back(Key::Right);
        // The cast relies on an engine built from the empty configuration reading its keys from a
        // ScriptedInput.
        static_cast<ScriptedInput&>(engine.inputSource()).setNextFrame(std::move(input));
        run(1);
        EXPECT_EQ(control->lane(), c.lane);
    }
}
