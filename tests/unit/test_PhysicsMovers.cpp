/*
 * Flies hazards that push nothing at a resting ball and checks the entries both sides get, the
 * details of the contact, and that rays find the hazard. FlyingHazards first settles the ball on
 * the tile and clears the log, so the landing does not count. A test then takes a hazard from
 * flyer(), moves it with flyTo(), which runs a frame after each small move, and compares sim.log
 * with a full list, so a repeated hit fails as a missing one does.
 */
#include "test_PhysicsScene.h"

#include <gtest/gtest.h>

#include <optional>

namespace skyhop::physics_test {
namespace {

using ::testing::TestWithParam;
using ::testing::Values;

// Hazards that fly and push nothing, against a ball resting on a wide tile at the origin.
enum class Flyer { Box, Sphere };
constexpr float flyerHalfSize = 0.15f;

class FlyingHazards {
public:
    FlyingHazards() {
        sim.tile("tile", {0.0f, 0.0f, 0.0f}, {4.0f, 0.2f, 4.0f});
        // The ball's underside starts 0.2 above the tile's top face at y = 0. That drop takes
        // about 0.2 s of the one second that 60 frames cover, so the ball is at rest with its
        // centre at ballRadius before a hazard is made.
        ball = &sim.ball({0.0f, ballRadius + 0.2f, 0.0f});
        sim.frames(60);
        sim.log.clear();
    }

    // Level with the ball's centre, off its path by `lane` to the side. It has flown a frame, as a
    // collider at rest until it first moves is not yet a hazard in flight.
    GameObject& flyer(Flyer shape, bool trigger, float lane, float startX = -1.0f) {
        GameObject& object = sim.scene().createObject("flyer", "missile");
        object.transform().setPosition({startX - 0.01f, ballRadius, lane});
        Collider* collider = nullptr;
        if (shape == Flyer::Box) {
            auto& box = object.addComponent<BoxCollider>();
            box.size = glm::vec3(2.0f * flyerHalfSize);
            collider = &box;
        } else {
            auto& sphere = object.addComponent<SphereCollider>();
            sphere.radius = flyerHalfSize;
            collider = &sphere;
        }
        collider->isTrigger = trigger;
        collider->pushes = false;
        sim.logging(object);
        // Two frames hold at least one step.
        sim.frames(2);
        object.transform().setPosition({startX, ballRadius, lane});
        sim.frames(2);
        return object;
    }

    // The loop ends when the position equals the target exactly, so it relies on moveToward
    // landing on the target. After 500 frames of 0.02, or 10 units, it gives up without failing
    // the test; the longest flight here is 2 units, or 100 frames.
    void flyTo(GameObject& object, glm::vec3 target, float perFrame = 0.02f) {
        for (int frame = 0; frame < 500 && object.transform().position() != target; ++frame) {
            object.transform().moveToward(target, perFrame);
            sim.frames(1);
        }
    }

    PhysicsScene sim;
    GameObject* ball = nullptr;
};

struct Pass {
    const char* name;
    Flyer shape;
    bool trigger;
    float lane;
    bool hits;
};

class HazardFlyingAcrossTheBall : public TestWithParam<Pass> {};

TEST_P(HazardFlyingAcrossTheBall, HitsOnceWhileTheBallIsInItsPathAndNeverShovesIt) {
    const Pass pass = GetParam();
    FlyingHazards scene;
    GameObject& flyer = scene.flyer(pass.shape, pass.trigger, pass.lane);

    scene.flyTo(flyer, {1.0f, ballRadius, pass.lane});

    std::vector<Entry> expected;
    if (pass.hits) expected = {{"ball", "flyer", pass.trigger}, {"flyer", "ball", pass.trigger}};
    // The hazard's lower side is at 0.1 - 0.15 = -0.05, inside the tile, whose probe logs as well.
    // The expected list therefore also demands that hazard and tile report nothing to each other.
    EXPECT_EQ(scene.sim.log, expected);
    EXPECT_NEAR(scene.ball->transform().position().x, 0.0f, 0.001f);
    EXPECT_NEAR(scene.ball->transform().position().z, 0.0f, 0.001f);
}

// The surfaces meet once the lane is within the ball's radius plus the hazard's half size (0.25).
INSTANTIATE_TEST_SUITE_P(
    Physics, HazardFlyingAcrossTheBall,
    Values(Pass{"BoxThroughTheBall", Flyer::Box, false, 0.0f, true},
           Pass{"BoxGrazingTheBall", Flyer::Box, false, 0.245f, true},
           Pass{"BoxBesideTheBall", Flyer::Box, false, 0.29f, false},
           Pass{"BoxTriggerThroughTheBall", Flyer::Box, true, 0.0f, true},
           Pass{"BoxTriggerBesideTheBall", Flyer::Box, true, 0.29f, false},
           Pass{"SphereThroughTheBall", Flyer::Sphere, false, 0.0f, true},
           Pass{"SphereTriggerThroughTheBall", Flyer::Sphere, true, 0.0f, true},
           Pass{"SphereBesideTheBall", Flyer::Sphere, true, 0.27f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsMovers, TheBallLearnsWhereOnItsSurfaceTheHazardMetIt) {
    FlyingHazards scene;
    std::optional<Contact> met;
    scene.ball->addComponent<Probe>().contact = [&](GameObject&, const Contact& entry) { met.emplace(entry); };
    GameObject& flyer = scene.flyer(Flyer::Box, false, 0.0f);

    // The flight goes on to the ball's centre, but the entry comes when the surfaces first meet,
    // with the hazard's centre near x = -0.25. Hence the point is expected on the ball's left side
    // at x = -0.1.
    scene.flyTo(flyer, {0.0f, ballRadius, 0.0f});

    ASSERT_TRUE(met);
    EXPECT_EQ(&met->other, &flyer);
    EXPECT_EQ(met->collider, scene.ball->getComponent<SphereCollider>());
    // The hazard came from the left: the normal points from it into the ball.
    EXPECT_NEAR(met->normal.x, 1.0f, 0.001f);
    EXPECT_NEAR(met->normal.y, 0.0f, 0.001f);
    EXPECT_NEAR(met->point.x, -ballRadius, 0.02f);
    EXPECT_NEAR(met->point.y, ballRadius, 0.001f);
}

TEST(PhysicsMovers, AHazardThatLeftTheBallHitsAgainWhenItComesBack) {
    FlyingHazards scene;
    GameObject& flyer = scene.flyer(Flyer::Box, false, 0.0f);
    const std::vector<Entry> hit{{"ball", "flyer", false}, {"flyer", "ball", false}};

    scene.flyTo(flyer, {0.0f, ballRadius, 0.0f});
    // At 0.2 to the side the hazard is still within the 0.25 at which the surfaces part, so this
    // move must add no entry. At 1.0 it is clear of the ball, which ends the contact and lets the
    // return count as new.
    scene.flyTo(flyer, {0.0f, ballRadius, 0.2f});
    EXPECT_EQ(scene.sim.log, hit) << "still overlapping the ball";
    scene.flyTo(flyer, {0.0f, ballRadius, 1.0f});
    scene.flyTo(flyer, {0.0f, ballRadius, 0.0f});

    std::vector<Entry> twice = hit;
    twice.insert(twice.end(), hit.begin(), hit.end());
    EXPECT_EQ(scene.sim.log, twice);
}

enum class Off { ColliderDisabled, Inactive };

class SwitchedOffHazard : public TestWithParam<Off> {};

TEST_P(SwitchedOffHazard, FliesThroughTheBallUnnoticedAndHitsOnceSwitchedOn) {
    FlyingHazards scene;
    GameObject& flyer = scene.flyer(Flyer::Box, false, 0.0f);
    const auto setOn = [&](bool on) {
        if (GetParam() == Off::ColliderDisabled) flyer.getComponent<Collider>()->enabled = on;
        else flyer.setActive(on);
    };
    setOn(false);
    scene.flyTo(flyer, {0.0f, ballRadius, 0.0f});
    scene.sim.frames(2);
    EXPECT_TRUE(scene.sim.log.empty());

    // The hazard does not move after this, so the hit has to come from the overlap that exists
    // when it is switched on.
    setOn(true);
    scene.sim.frames(2);

    EXPECT_EQ(scene.sim.log, (std::vector<Entry>{{"ball", "flyer", false}, {"flyer", "ball", false}}));
}

INSTANTIATE_TEST_SUITE_P(Physics, SwitchedOffHazard, Values(Off::ColliderDisabled, Off::Inactive));

// A ray cast at the ball's centre from in front of it, with the hazard in between.
class RayAtTheBall : public TestWithParam<Flyer> {};

TEST_P(RayAtTheBall, HitsTheHazardOnItsNearSideFirst) {
    FlyingHazards scene;
    // Lane -2 and start x 0 put the hazard at z = -2, between the ray's origin at z = -5 and the
    // ball. Its near side is at -2.15, so the distance is 2.85 and a ray limited to 2.8 ends 0.05
    // before it.
    GameObject& flyer = scene.flyer(GetParam(), false, -2.0f, 0.0f);
    const glm::vec3 from{0.0f, ballRadius, -5.0f};

    const auto hit = scene.sim.physics().raycast(Ray{from, {0.0f, 0.0f, 1.0f}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject, &flyer);
    EXPECT_NEAR(hit->point.z, -2.0f - flyerHalfSize, 0.001f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 0.001f);
    EXPECT_NEAR(hit->distance, 3.0f - flyerHalfSize, 0.001f);

    EXPECT_FALSE(scene.sim.physics().raycast(Ray{from, {0.0f, 0.0f, 1.0f}}, 2.8f)) << "short of it";
    // Raised by 0.5, the hazard has its lower side at 0.45, above the ray at 0.1. No frame runs
    // before the next cast, so the ray must already see the new position.
    flyer.transform().setPosition({0.0f, ballRadius + 0.5f, -2.0f});
    const auto past = scene.sim.physics().raycast(Ray{from, {0.0f, 0.0f, 1.0f}});
    ASSERT_TRUE(past);
    EXPECT_EQ(past->gameObject, scene.ball) << "the hazard flew out of the way";
}

INSTANTIATE_TEST_SUITE_P(Physics, RayAtTheBall, Values(Flyer::Box, Flyer::Sphere));

}  // namespace
}  // namespace skyhop::physics_test
