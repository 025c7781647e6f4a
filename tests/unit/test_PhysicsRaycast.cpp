/*
 * Casts rays, mostly through a camera's screen point, and checks that they hit the nearest
 * collider that is switched on, at the place where it is now. RaycastScene lines up two boxes
 * behind each other; tests switch off, move or cover the near one and then tap where its transform
 * says it is. The name of the object hit shows whether the physics world has followed the change.
 * How many frames run between the change and the tap is part of what each test checks.
 */
#include "test_PhysicsScene.h"

#include "platform/physics/Camera.h"

#include <gtest/gtest.h>

namespace skyhop::physics_test {
namespace {

using ::testing::TestWithParam;
using ::testing::Values;

// A camera five units behind two boxes that stand one behind the other on a line of sight.
class RaycastScene {
public:
    RaycastScene() {
        GameObject& eye = sim.scene().createObject("camera", "MainCamera");
        eye.transform().setPosition({0.0f, 1.0f, -5.0f});
        camera = &eye.addComponent<Camera>();
        // Seen from the camera at x = 0, z = -5, the near box is 0.5 to the side over 5 units and
        // the far box 0.8 over 8. Both give a slope of 0.1, so a ray through one centre passes
        // through the other. A box meant to stand centred on this line needs the same ratio.
        nearBox = &box("near", {0.5f, 1.0f, 0.0f});
        farBox = &box("far", {0.8f, 1.0f, 3.0f});
    }

    GameObject& box(const std::string& name, glm::vec3 position) {
        GameObject& object = sim.scene().createObject(name);
        object.transform().setPosition(position);
        object.addComponent<BoxCollider>().size = glm::vec3(0.5f);
        return object;
    }

    // The tap on the screen point where the near box is drawn.
    std::optional<RaycastHit> tapNearBox(float maxDistance = PhysicsWorld::farDistance) {
        // The aim follows the near box's transform even while the box is inactive or its collider
        // disabled, so the tap can still go through its place and reach what lies behind.
        const glm::vec3 screen = camera->worldToScreenPoint(nearBox->transform().position());
        return sim.physics().raycast(camera->screenPointToRay(glm::vec2(screen)), maxDistance);
    }

    PhysicsScene sim;
    Camera* camera = nullptr;
    GameObject* nearBox = nullptr;
    GameObject* farBox = nullptr;
};

enum class NearBox { Solid, Trigger, ColliderDisabled, Inactive };

struct Tap {
    const char* name;
    NearBox nearBox;
    const char* expected;
};

class TapThroughTheScreen : public TestWithParam<Tap> {};

TEST_P(TapThroughTheScreen, HitsTheNearestEnabledColliderOfAnActiveObject) {
    const Tap tap = GetParam();
    RaycastScene scene;
    auto& collider = *scene.nearBox->getComponent<BoxCollider>();
    if (tap.nearBox == NearBox::Trigger) collider.isTrigger = true;
    if (tap.nearBox == NearBox::ColliderDisabled) collider.enabled = false;
    if (tap.nearBox == NearBox::Inactive) scene.nearBox->setActive(false);
    scene.sim.frames(1);

    const auto hit = scene.tapNearBox();

    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject->name(), tap.expected);
    EXPECT_EQ(hit->collider, hit->gameObject->getComponent<Collider>());
}

INSTANTIATE_TEST_SUITE_P(Physics, TapThroughTheScreen,
                         Values(Tap{"Solid", NearBox::Solid, "near"}, Tap{"Trigger", NearBox::Trigger, "near"},
                                Tap{"ColliderDisabled", NearBox::ColliderDisabled, "far"},
                                Tap{"Inactive", NearBox::Inactive, "far"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsRaycast, ReportsWhereAndHowFarTheRayMetTheCollider) {
    PhysicsScene sim;
    GameObject& wall = sim.scene().createObject("wall");
    wall.transform().setPosition({0.0f, 0.0f, 4.0f});
    wall.addComponent<BoxCollider>().size = {2.0f, 2.0f, 1.0f};

    // The wall is 1 deep around z = 4, which puts its front face at 3.5, and the ray starts within
    // the outline of its 2 by 2 face. No frame has run since the wall was made.
    const auto hit = sim.physics().raycast(Ray{{0.2f, 0.3f, 0.0f}, {0.0f, 0.0f, 1.0f}});

    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject, &wall);
    EXPECT_NEAR(hit->distance, 3.5f, 1e-3f);
    EXPECT_NEAR(glm::distance(hit->point, glm::vec3(0.2f, 0.3f, 3.5f)), 0.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
}

TEST(PhysicsRaycast, MissesBeyondMaxDistanceAndBesideEverything) {
    RaycastScene scene;
    // The near box's front face is 4.75 units ahead of the camera, so a limit of 2 ends before it.
    EXPECT_FALSE(scene.tapNearBox(2.0f).has_value());
    EXPECT_FALSE(scene.sim.physics().raycast(Ray{{0.0f, 1.0f, -5.0f}, {0.0f, 1.0f, 0.0f}}).has_value());
}

TEST(PhysicsRaycast, FindsObjectsWhereTheyAreNowWithoutWaitingForAStep) {
    RaycastScene scene;
    // Paused: frames run but no physics step does.
    scene.sim.engine.time().timeScale = 0.0f;
    scene.sim.frames(2);
    // The popup is made after the last frame, so only the cast itself can bring it into the
    // physics world. Its front face is at z = -1.25, where the ray is at x = 0.375, inside the
    // popup's 0.25 to 0.75.
    GameObject& popup = scene.box("popup", {0.5f, 1.0f, -1.0f});
    ASSERT_EQ(scene.tapNearBox()->gameObject, &popup);

    popup.transform().setPosition({10.0f, 1.0f, -1.0f});
    EXPECT_EQ(scene.tapNearBox()->gameObject, scene.nearBox);
}

// A collider at rest is mirrored again only when something about it changes; each change below
// must still reach the physics world, also after it was hidden for a while.
enum class RestingChange { MovedItself, ParentMoved, Deactivated, Disabled, MovedWhileHidden, MovedOnceShownAgain };

class ColliderAtRest : public TestWithParam<RestingChange> {};

TEST_P(ColliderAtRest, IsFoundWhereItIsAfterItChanges) {
    RaycastScene scene;
    GameObject& holder = scene.sim.scene().createObject("holder");
    scene.nearBox->transform().setParent(&holder.transform(), true);
    scene.sim.frames(30);
    // Half a second of frames has left the near box at rest by now. This check fixes the starting
    // state, so a wrong result further down can be put down to the change.
    ASSERT_EQ(scene.tapNearBox()->gameObject, scene.nearBox);
    const glm::vec3 aside{10.0f, 0.0f, 0.0f};
    switch (GetParam()) {
        case RestingChange::MovedItself: scene.nearBox->transform().setPosition(aside); break;
        case RestingChange::ParentMoved: holder.transform().setPosition(aside); break;
        case RestingChange::Deactivated: holder.setActive(false); break;
        case RestingChange::Disabled: scene.nearBox->getComponent<Collider>()->enabled = false; break;
        // The two frames while hidden let the physics world notice that the box is gone before it
        // moves. The case after this one also runs frames once the box is shown, so there the move
        // meets a box that has already come back.
        case RestingChange::MovedWhileHidden:
            holder.setActive(false);
            scene.sim.frames(2);
            holder.transform().setPosition(aside);
            holder.setActive(true);
            break;
        case RestingChange::MovedOnceShownAgain:
            holder.setActive(false);
            scene.sim.frames(2);
            holder.setActive(true);
            scene.sim.frames(2);
            holder.transform().setPosition(aside);
            break;
    }
    scene.sim.frames(2);
    // A tap aimed at where the near box now is: it is there if it moved, and gone if switched off.
    const auto hit = scene.tapNearBox();
    // If the physics world still held a moved box at its old place, the tap towards x = 10 would
    // pass both that place and the far box and hit nothing, and the test would stop here.
    ASSERT_TRUE(hit.has_value());
    const bool moved = GetParam() != RestingChange::Deactivated && GetParam() != RestingChange::Disabled;
    EXPECT_EQ(hit->gameObject, moved ? scene.nearBox : scene.farBox);
}

INSTANTIATE_TEST_SUITE_P(Physics, ColliderAtRest,
                         Values(RestingChange::MovedItself, RestingChange::ParentMoved, RestingChange::Deactivated,
                                RestingChange::Disabled, RestingChange::MovedWhileHidden,
                                RestingChange::MovedOnceShownAgain));

// A box that flies and pushes nothing, as a missile does, is found where it flies to, in front of
// or behind what stands still on the line of sight.
TEST(PhysicsRaycast, AFlyingColliderThatPushesNothingIsFoundWhereItIsNow) {
    RaycastScene scene;
    GameObject& flyer = scene.box("flyer", {3.0f, 1.0f, 1.5f});
    flyer.getComponent<BoxCollider>()->pushes = false;
    scene.sim.frames(2);
    const auto flyTo = [&](glm::vec3 target) {
        // The frame limit allows 200 * 0.05 = 10 units. The longest leg below, from (1.1, 1, 6) to
        // (10, 1, 1.5), is about 9.97 units and only just fits, so a longer leg or a smaller step
        // needs a higher limit.
        for (int frame = 0; frame < 200 && flyer.transform().position() != target; ++frame) {
            flyer.transform().moveToward(target, 0.05f);
            scene.sim.frames(1);
        }
    };
    const glm::vec3 betweenTheBoxes{0.65f, 1.0f, 1.5f};
    flyTo(betweenTheBoxes);
    EXPECT_EQ(scene.tapNearBox()->gameObject, scene.nearBox);
    // No frame runs between this and the tap, so the ray must leave the near box out at once,
    // while the tap still aims through it.
    scene.nearBox->setActive(false);
    EXPECT_EQ(scene.tapNearBox()->gameObject, &flyer) << "it is nearer than the far box";
    flyTo({1.1f, 1.0f, 6.0f});
    EXPECT_EQ(scene.tapNearBox()->gameObject, scene.farBox) << "now it is behind the far box";
    flyTo({10.0f, 1.0f, 1.5f});
    EXPECT_EQ(scene.tapNearBox()->gameObject, scene.farBox);
}

}  // namespace
}  // namespace skyhop::physics_test
