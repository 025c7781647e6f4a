/*
 * Checks the camera's mapping from world points to screen pixels, the reverse mapping from pixels
 * to rays, and the choice of the main camera. The expected values show the convention: pixels
 * count from the lower left corner, y grows upwards, and z carries the depth in front of the
 * camera. Fixed cases pin down the centre and the borders of a 1080 by 1920 screen, and the
 * parameterised round trip then ties both directions together for moved and turned cameras.
 */
#include "platform/physics/Camera.h"

#include "platform/engine/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace skyhop {
namespace {

using ::testing::TestWithParam;
using ::testing::Values;

class CameraTest : public ::testing::Test {
protected:
    // Every call adds another object to the same scene, so a test can hold several cameras at
    // once; the order of the calls matters to the test of Camera::main.
    Camera& camera(glm::vec3 position, glm::vec3 eulerDegrees, const std::string& tag = "MainCamera") {
        GameObject& object = engine.scene().createObject("camera", tag);
        object.transform().setPosition(position);
        object.transform().setEulerAngles(eulerDegrees);
        return object.addComponent<Camera>();
    }

    Engine engine{{}};
};

TEST_F(CameraTest, PointsOnTheViewAxisAndEdgesLandOnTheScreenCentreAndBorders) {
    Camera& eye = camera({1.0f, 2.0f, 3.0f}, glm::vec3(0.0f));
    const float distance = 4.0f;
    // The field of view is the vertical angle, so half of it gives the half height visible at this
    // distance; the width follows from the aspect ratio, 1080 / 1920 = 0.5625 of the height.
    const float halfHeight = distance * std::tan(glm::radians(eye.fieldOfView * 0.5f));
    const float halfWidth = halfHeight * 1080.0f / 1920.0f;
    struct Case {
        glm::vec3 offset;
        glm::vec2 pixel;
    };
    // The last case lies half of the half height below the centre: 960 - 0.5 * 960 = 480.
    for (const Case& c : {Case{{0.0f, 0.0f, distance}, {540.0f, 960.0f}},
                          Case{{halfWidth, 0.0f, distance}, {1080.0f, 960.0f}},
                          Case{{-halfWidth, 0.0f, distance}, {0.0f, 960.0f}},
                          Case{{0.0f, halfHeight, distance}, {540.0f, 1920.0f}},
                          Case{{0.0f, -halfHeight * 0.5f, distance}, {540.0f, 480.0f}}}) {
        const glm::vec3 screen = eye.worldToScreenPoint(glm::vec3(1.0f, 2.0f, 3.0f) + c.offset);
        EXPECT_NEAR(screen.x, c.pixel.x, 0.05f);
        EXPECT_NEAR(screen.y, c.pixel.y, 0.05f);
        // Depth is measured along the view axis, not as the straight distance to the eye, so the
        // border points also give 4 although they lie farther away.
        EXPECT_NEAR(screen.z, distance, 1e-4f);
    }
}

TEST_F(CameraTest, RayThroughTheCentreLeavesTheNearPlaneAlongTheViewAxis) {
    // A pitch of 30 degrees gives the view axis a y of -sin(30) = -0.5.
    Camera& eye = camera({0.0f, 3.0f, -2.0f}, {30.0f, 0.0f, 0.0f});
    const Ray ray = eye.screenPointToRay({540.0f, 960.0f});
    const glm::vec3 forward = eye.transform().forward();
    EXPECT_NEAR(glm::dot(ray.direction, forward), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(ray.origin, eye.transform().position() + forward * eye.nearPlane), 0.0f, 1e-4f);
    // Tipped 30 degrees about x: it looks down as well as forward.
    EXPECT_LT(ray.direction.y, -0.4f);
}

struct Pose {
    glm::vec3 position;
    glm::vec3 euler;
};

class CameraRoundTrip : public TestWithParam<Pose> {};

TEST_P(CameraRoundTrip, TheRayThroughAPointsScreenPositionPassesThroughIt) {
    Engine engine({});
    GameObject& object = engine.scene().createObject("camera", "MainCamera");
    object.transform().setPosition(GetParam().position);
    object.transform().setEulerAngles(GetParam().euler);
    const Camera& eye = object.addComponent<Camera>();
    for (const glm::vec3 offset :
         {glm::vec3(0.0f, 0.0f, 5.0f), glm::vec3(1.0f, -2.0f, 8.0f), glm::vec3(-0.5f, 0.7f, 2.0f)}) {
        // The offset is given in the camera's own axes and turned into the world, so its positive
        // z keeps the point in front of the eye in every pose.
        const glm::vec3 world = eye.transform().position() + eye.transform().rotation() * offset;
        const glm::vec3 screen = eye.worldToScreenPoint(world);
        const Ray ray = eye.screenPointToRay(glm::vec2(screen));
        // With a direction of unit length, this is how far along the ray the point nearest to the
        // world point lies; the distance checked below is then how far the ray misses it.
        const float along = glm::dot(world - ray.origin, ray.direction);
        EXPECT_GT(along, 0.0f);
        EXPECT_NEAR(glm::distance(ray.at(along), world), 0.0f, 2e-3f) << "offset " << offset.x << "," << offset.y;
    }
}

// The last pose turns about all three axes and looks backwards, which a camera that ignored roll
// or mixed up the order of turns would not survive.
INSTANTIATE_TEST_SUITE_P(Camera, CameraRoundTrip,
                         Values(Pose{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
                                Pose{{0.0f, 3.5f, -3.0f}, {35.0f, 0.0f, 0.0f}},
                                Pose{{2.0f, 1.0f, 7.0f}, {10.0f, 200.0f, 5.0f}}));

TEST_F(CameraTest, FollowsTheScreenSize) {
    Camera& eye = camera({0.0f, 0.0f, 0.0f}, glm::vec3(0.0f));
    // The size changes after the camera was made, so a projection that kept the old size would
    // still answer 540, 960 instead of the new centre.
    engine.screen().width = 540;
    engine.screen().height = 960;
    const glm::vec3 screen = eye.worldToScreenPoint({0.0f, 0.0f, 5.0f});
    EXPECT_NEAR(screen.x, 270.0f, 0.05f);
    EXPECT_NEAR(screen.y, 480.0f, 0.05f);
}

TEST_F(CameraTest, MainIsTheFirstActiveCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(engine.scene()), nullptr);
    camera({0.0f, 0.0f, 0.0f}, glm::vec3(0.0f), "Untagged");
    EXPECT_EQ(Camera::main(engine.scene()), nullptr);
    Camera& first = camera({0.0f, 0.0f, 0.0f}, glm::vec3(0.0f));
    Camera& second = camera({0.0f, 0.0f, 0.0f}, glm::vec3(0.0f));
    EXPECT_EQ(Camera::main(engine.scene()), &first);
    // Switching off the first camera must hand the role to the next one with the tag, so the
    // answer cannot be remembered from the call before.
    first.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(engine.scene()), &second);
}

}  // namespace
}  // namespace skyhop
