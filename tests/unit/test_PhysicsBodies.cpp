/*
 * Runs a ball through the physics in simulated frames and checks where it ends up: free fall,
 * frozen axes, direct placement, set velocities, resting height and a trigger of its own. Each
 * test builds its own PhysicsScene, changes the objects before or between calls to frames, and
 * then reads the transform, the Rigidbody or the log. Where a distance is computed, it is counted
 * in whole fixed steps through stepsIn, since frames of 1/60 s and steps of 0.02 s do not line up.
 */
#include "test_PhysicsScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace skyhop::physics_test {
namespace {

using ::testing::TestWithParam;
using ::testing::Values;

// Fixed steps that frames of 1/60 s hold: the accumulator runs 0.02 s steps.
int stepsIn(int frames) { return static_cast<int>(frames * frameSeconds / physicsStep + 1e-3f); }

TEST(PhysicsBodies, GravityPullsDownAtNinePointEightOne) {
    PhysicsScene sim;
    GameObject& ball = sim.ball({0.0f, 10.0f, 0.0f});
    sim.frames(60);
    // Bullet integrates the velocity first, then the position, each step.
    const int steps = stepsIn(60);
    // 60 frames hold 50 steps, so the fall is 9.81 * 0.0004 * 1275 = 5.00. The continuous g t^2 /
    // 2 gives 4.905 for the same second, which is outside the tolerance of 0.05, so the sum over
    // steps is needed.
    const float dt = physicsStep;
    const float fallen = earthGravity * dt * dt * static_cast<float>(steps * (steps + 1) / 2);
    EXPECT_NEAR(ball.transform().position().y, 10.0f - fallen, 0.05f);
    EXPECT_NEAR(ball.getComponent<Rigidbody>()->velocity().y, -earthGravity * dt * steps, 0.05f);
}

TEST(PhysicsBodies, WithoutGravityTheBallStaysInTheAir) {
    PhysicsScene sim;
    GameObject& ball = sim.ball({0.0f, 2.0f, 0.0f});
    ball.getComponent<Rigidbody>()->useGravity = false;
    sim.frames(120);
    EXPECT_EQ(ball.transform().position(), glm::vec3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(ball.getComponent<Rigidbody>()->velocity(), glm::vec3(0.0f));
}

struct Freeze {
    const char* name;
    RigidbodyConstraints constraints;
    glm::vec3 velocity;
    // Per axis, whether the ball must have moved. Gravity stays on, so a free y axis counts as
    // moving even with no vertical velocity.
    glm::bvec3 moves;
};

class FreezeConstraints : public TestWithParam<Freeze> {};

TEST_P(FreezeConstraints, FrozenAxesHoldAndFreeAxesMove) {
    const Freeze freeze = GetParam();
    PhysicsScene sim;
    const glm::vec3 start{0.0f, 3.0f, 0.0f};
    GameObject& ball = sim.ball(start);
    auto& body = *ball.getComponent<Rigidbody>();
    body.constraints = freeze.constraints;
    body.setVelocity(freeze.velocity);

    sim.frames(30);

    const glm::vec3 position = ball.transform().position();
    // Frozen axes are compared exactly, so even a tiny drift fails; free ones need only pass 0.2,
    // well under the 0.5 that a speed of 1 covers in 30 frames.
    for (int axis = 0; axis < 3; ++axis) {
        if (freeze.moves[axis])
            EXPECT_GT(std::abs(position[axis] - start[axis]), 0.2f) << "axis " << axis;
        else
            EXPECT_EQ(position[axis], start[axis]) << "axis " << axis;
    }
}

using C = RigidbodyConstraints;
INSTANTIATE_TEST_SUITE_P(
    Physics, FreezeConstraints,
    Values(Freeze{"None", C::None, {1.0f, 0.0f, 1.0f}, {true, true, true}},
           Freeze{"All", C::FreezeAll, {1.0f, 2.0f, 1.0f}, {false, false, false}},
           Freeze{"Position", C::FreezePosition, {1.0f, 2.0f, 1.0f}, {false, false, false}},
           Freeze{"VerticalOnly", C::FreezePositionY, {1.0f, 0.0f, -1.0f}, {true, false, true}},
           Freeze{"SidewaysAndForward", C::FreezePositionX | C::FreezePositionZ, {1.0f, 0.0f, 1.0f},
                  {false, true, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsBodies, FrozenBallStaysWherePlacedAndFallsOnceReleased) {
    PhysicsScene sim;
    GameObject& ball = sim.ball({0.0f, 0.5f, 0.0f});
    auto& body = *ball.getComponent<Rigidbody>();
    sim.frames(10);

    // The ball is already falling here, so freezing has to cancel its speed as well as hold it at
    // the new place.
    body.constraints = RigidbodyConstraints::FreezePosition;
    ball.transform().setPosition({1.0f, 2.0f, 3.0f});
    sim.frames(60);
    EXPECT_EQ(ball.transform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(body.velocity(), glm::vec3(0.0f));

    body.constraints = RigidbodyConstraints::None;
    // 30 frames hold 25 steps, a fall of about 1.28 from rest, which takes the ball from y = 2 to
    // near 0.72.
    sim.frames(30);
    EXPECT_LT(ball.transform().position().y, 1.0f);
    EXPECT_FLOAT_EQ(ball.transform().position().x, 1.0f);
}

TEST(PhysicsBodies, PlacingTheBallDirectlyKeepsItsVelocity) {
    PhysicsScene sim;
    GameObject& ball = sim.ball({0.0f, 1.0f, 0.0f});
    auto& body = *ball.getComponent<Rigidbody>();
    body.useGravity = false;
    body.setVelocity({0.0f, 0.0f, 2.0f});
    sim.frames(30);
    const float zBefore = ball.transform().position().z;

    // Only x changes; z is handed back as it was, so the distance covered afterwards comes from
    // the velocity alone: 2 * 0.02 * 25 = 1.
    ball.transform().setPosition({1.5f, 1.0f, zBefore});
    sim.frames(30);

    EXPECT_FLOAT_EQ(ball.transform().position().x, 1.5f);
    EXPECT_NEAR(ball.transform().position().z - zBefore, 2.0f * Time::fixedStep * stepsIn(30), 1e-3f);
    EXPECT_EQ(body.velocity(), glm::vec3(0.0f, 0.0f, 2.0f));
}

TEST(PhysicsBodies, VelocitySetBetweenStepsIsReadBackAndUsed) {
    PhysicsScene sim;
    GameObject& ball = sim.ball({0.0f, 1.0f, 0.0f});
    auto& body = *ball.getComponent<Rigidbody>();
    body.useGravity = false;
    body.setVelocity({-3.0f, 0.0f, 0.0f});
    EXPECT_EQ(body.velocity(), glm::vec3(-3.0f, 0.0f, 0.0f));
    // Three frames last 0.05 s and hold two steps, so the ball ends at x = -3 * 0.02 * 2 = -0.12.
    sim.frames(3);
    EXPECT_NEAR(ball.transform().position().x, -3.0f * Time::fixedStep * stepsIn(3), 1e-4f);
}

// Where a ball comes to rest depends on the scaled and offset volumes of both colliders.
struct Rest {
    const char* name;
    glm::vec3 tilePosition;
    glm::vec3 tileScale;
    glm::vec3 tileSize;
    glm::vec3 tileCenter;
    float ballScale;
    float ballRadius;
    glm::vec3 ballCenter;
    // Height of the ball's transform at rest, not of its sphere's center: in OffsetBall the sphere
    // sits 0.1 above the transform, so the transform ends at 0.
    float restY;
};

class RestingHeight : public TestWithParam<Rest> {};

TEST_P(RestingHeight, FollowsScaleAndCenter) {
    const Rest rest = GetParam();
    PhysicsScene sim;
    GameObject& tile = sim.scene().createObject("tile");
    tile.transform().setPosition(rest.tilePosition);
    tile.transform().setLocalScale(rest.tileScale);
    auto& box = tile.addComponent<BoxCollider>();
    box.size = rest.tileSize;
    box.center = rest.tileCenter;
    GameObject& ball = sim.ball({0.0f, 1.0f, 0.0f});
    ball.transform().setLocalScale(glm::vec3(rest.ballScale));
    auto& sphere = *ball.getComponent<SphereCollider>();
    sphere.radius = rest.ballRadius;
    sphere.center = rest.ballCenter;

    sim.frames(120);

    EXPECT_NEAR(ball.transform().position().y, rest.restY, 0.01f);
}

// In each case the tile's top lies at y = 0, reached by size, scale or offset: ScaledTile is 1 *
// 0.2 high around -0.1. ScaledBall doubles the radius of 0.1, so it rests at 0.2.
INSTANTIATE_TEST_SUITE_P(
    Physics, RestingHeight,
    Values(Rest{"Plain", {0, -0.1f, 0}, {1, 1, 1}, {1, 0.2f, 1}, {0, 0, 0}, 1.0f, 0.1f, {0, 0, 0}, 0.1f},
           Rest{"ScaledTile", {0, -0.1f, 0}, {0.5f, 0.2f, 0.5f}, {1, 1, 1}, {0, 0, 0}, 1.0f, 0.1f, {0, 0, 0}, 0.1f},
           Rest{"OffsetTile", {0, 0, 0}, {1, 1, 1}, {1, 1, 1}, {0, -0.5f, 0}, 1.0f, 0.1f, {0, 0, 0}, 0.1f},
           Rest{"ScaledBall", {0, -0.1f, 0}, {1, 1, 1}, {1, 0.2f, 1}, {0, 0, 0}, 2.0f, 0.1f, {0, 0, 0}, 0.2f},
           Rest{"OffsetBall", {0, -0.1f, 0}, {1, 1, 1}, {1, 0.2f, 1}, {0, 0, 0}, 1.0f, 0.1f, {0, 0.1f, 0}, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsBodies, AnObjectsOwnTriggerMovesWithItAndNeverTouchesIt) {
    PhysicsScene sim;
    GameObject& ball = sim.ball({0.0f, 2.0f, 0.0f});
    auto& aura = ball.addComponent<SphereCollider>();
    aura.radius = 0.5f;
    aura.isTrigger = true;
    GameObject& gem = sim.scene().createObject("gem", "gem1");
    gem.transform().setPosition({0.0f, 1.0f, 0.0f});
    gem.addComponent<BoxCollider>().size = glm::vec3(0.05f);
    sim.logging(gem);

    // Short enough that only the aura arrives: 16 steps drop the ball by 0.53 to about 1.47, and
    // the aura reaches the gem's top at 1.025 once the ball is at 1.525.
    sim.frames(20);

    // The aura reaches the gem before the ball's own sphere does, and never touches the ball itself.
    ASSERT_FALSE(sim.log.empty());
    EXPECT_EQ(sim.log.front(), (Entry{"ball", "gem", true}));
    EXPECT_TRUE(std::none_of(sim.log.begin(), sim.log.end(),
                             [](const Entry& entry) { return entry.receiver == entry.other; }));
}

}  // namespace
}  // namespace skyhop::physics_test
