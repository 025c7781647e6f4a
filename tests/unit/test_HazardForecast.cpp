/*
 * Checks a forecast of where missiles and saucers will be against a table of looks, each with a
 * ball's path, a range of frames and the expected verdict. The fixture builds a scene with three
 * hazards, and one helper turns a table row into a question to a forecast, so the same rows run
 * against the whole scene and against forecasts cut to a stretch of the course. The other tests
 * cover how the list of hazards follows destroyed objects and reloads, and the cut at a farthest
 * row. The positions in the fixture and the rows of the table depend on each other and have to
 * change together.
 */
#include "app/HazardForecast.h"

#include "course/missileMove.h"
#include "course/ufoMove.h"
#include "course/ufoSideMove.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "state/Static.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace skyhop;

namespace {

// A missile in the lane at x 0 that waits at z 10 for the fifth step; a saucer at x 3 that
// shuttles along z from 30 down to 24; one at z 50 that shuttles across from x 3 down to -3.
// Each is a unit box; the ball reaches 0.13 beyond its own middle.
class HazardForecastTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The step count is static and outlives the engine of each test, so a count left by
        // another test could otherwise release the missile early.
        Static::currentSteps = 0;
        // The builder runs at every load of scene 1, which the reload test needs to get a missile
        // back after destroying the first.
        engine.scenes().registerBuilder(1, [](Scene& scene, const SceneRequest&) {
            auto& missile = hazard(scene, "missile", {0.0f, 0.5f, 10.0f}).addComponent<missileMove>();
            missile.speed = 0.25f;
            missile.stepCount = 5;
            auto& along = hazard(scene, "ufo", {3.0f, 0.5f, 30.0f}).addComponent<ufoMove>();
            along.speed = 0.1f;
            along.zDistance = 6.0f;
            auto& across = hazard(scene, "ufo", {3.0f, 0.5f, 50.0f}).addComponent<ufoSideMove>();
            across.speed = 0.1f;
            across.xDistance = 6.0f;
        });
        engine.scenes().load(1);
        engine.scenes().applyPendingLoad();
        engine.frame(1.0f / 60.0f);
    }
    // Name and tag are the same word, so a test can find the missile by its tag. The caller adds
    // the mover only after this returns, when the object already stands at its starting place.
    static GameObject& hazard(Scene& scene, const char* tag, glm::vec3 at) {
        GameObject& object = scene.createObject(tag, tag);
        object.addComponent<BoxCollider>();
        object.transform().setPosition(at);
        return object;
    }

    Engine engine{{}};
};

// The points are places on the course seen from above, so the y of each vec2 holds the course's z.
// Equal start and end mean a ball that stays where it is.
struct Look {
    const char* what;
    glm::vec2 start;
    glm::vec2 end;
    float from;
    float to;
    std::optional<float> takeOff;  // the frame the fifth step is reached in, if foreseen
    bool threatened;
};

// Tests pick rows 1 and 4 by index, so new rows belong at the end. The rows beside a lane or past
// a run miss by 0.37: at x 1 the ball's edge is at 0.87 and the missile's at 0.5, at z 23 the
// ball's is at 23.13 and the saucer's nearest at 23.5.
const Look looks[] = {
    {"a missile waiting for its step stays put", {0, 5}, {0, 5}, 0, 60, std::nullopt, false},
    {"a missile flies at the ball from its step on", {0, 5}, {0, 5}, 0, 60, 0.0f, true},
    {"a missile that takes off late has not come yet", {0, 5}, {0, 5}, 0, 60, 55.0f, false},
    {"a missile keeps to its lane", {1, 5}, {1, 5}, 0, 60, 0.0f, false},
    {"a saucer comes along its run", {3, 27}, {3, 27}, 0, 100, std::nullopt, true},
    {"a saucer comes no farther than its run", {3, 23}, {3, 23}, 0, 200, std::nullopt, false},
    {"a saucer along z keeps to its lane", {4, 27}, {4, 27}, 0, 200, std::nullopt, false},
    {"a saucer comes across its run", {-2, 50}, {-2, 50}, 0, 100, std::nullopt, true},
    {"a saucer comes no farther across than its run", {-4, 50}, {-4, 50}, 0, 200, std::nullopt, false},
    {"a saucer across keeps to its row", {-2, 51}, {-2, 51}, 0, 200, std::nullopt, false},
    {"a gliding ball meets a saucer on its way", {-4, 50}, {-2, 50}, 0, 100, std::nullopt, true},
};

// Without a takeOff the count handed over is 0, so no step is foreseen and the missile stays put.
// With one, all five steps get the same frame, as the missile waits only for the fifth. The step
// frames point into the local array and are good for this call alone.
bool threatened(const HazardForecast& forecast, const Look& look) {
    std::array<float, 5> frames{};
    frames.fill(look.takeOff.value_or(0.0f));
    const HazardForecast::StepFrames steps{0, look.takeOff ? 5 : 0, frames.data()};
    return forecast.threatens(look.start, look.end, look.from, look.to, steps);
}

TEST_F(HazardForecastTest, ABallIsThreatenedOnlyWhereAHazardWillBe) {
    const HazardForecast forecast(engine.scene());
    for (const Look& look : looks) EXPECT_EQ(threatened(forecast, look), look.threatened) << look.what;
}

// Along z the missile flies down from 10, the saucers keep to 24-30 and to 50.
TEST_F(HazardForecastTest, AStretchOfTheCourseLeavesOutOnlyTheHazardsThatCannotReachIt) {
    const std::vector<HazardForecast::Source> sources = HazardForecast::sourcesIn(engine.scene());
    for (const Look& look : looks) {
        // The stretch is no longer than the ball's own path, and the verdicts must still equal
        // those of the whole scene.
        const HazardForecast::Stretch around{std::min(look.start.y, look.end.y), std::max(look.start.y, look.end.y)};
        EXPECT_EQ(threatened(HazardForecast(sources, around), look), look.threatened) << look.what;
    }
    EXPECT_FALSE(HazardForecast(sources, {0.0f, 20.0f}).empty()) << "the missile comes down the course";
    // The missile's box with the ball's reach ends at 10 + 0.5 + 0.13 = 10.63, and the saucer's
    // begins at 24 - 0.63 = 23.37, so 11 to 23 touches neither.
    EXPECT_TRUE(HazardForecast(sources, {11.0f, 23.0f}).empty()) << "between the missile and the saucer's run";
    EXPECT_TRUE(HazardForecast(sources, {31.0f, 49.0f}).empty()) << "beyond the saucer's run";
    // This row looks at z 27. Outside its stretch the forecast has left hazards out, so it throws
    // instead of answering that the way is free.
    EXPECT_THROW(threatened(HazardForecast(sources, {0.0f, 20.0f}), looks[4]), std::logic_error) << "a look beyond the stretch";
}

TEST_F(HazardForecastTest, TheSceneHazardsAreListedOnceALoadWithoutTheGoneOnes) {
    // The same object is kept through the destruction and the reload, so its list has to follow
    // both.
    SceneHazards hazards(engine);
    const Look& missileFlies = looks[1];
    EXPECT_TRUE(threatened(HazardForecast(hazards.sources(), {}), missileFlies));
    engine.scene().destroy(*engine.scene().findWithTag("missile"));
    engine.frame(1.0f / 60.0f);
    EXPECT_FALSE(threatened(HazardForecast(hazards.sources(), {}), missileFlies));
    engine.scenes().load(1);
    engine.scenes().applyPendingLoad();
    engine.frame(1.0f / 60.0f);
    EXPECT_TRUE(threatened(HazardForecast(hazards.sources(), {}), missileFlies)) << "the new scene's own missile";
}

TEST_F(HazardForecastTest, HazardsBeyondTheFarthestRowAreLeftOut) {
    EXPECT_FALSE(HazardForecast(engine.scene(), 40.0f).threatens({-2, 50}, 0, 100, {}));
    EXPECT_TRUE(HazardForecast(engine.scene(), 40.0f).threatens({3, 27}, 0, 100, {}));
    // The missile stands at 10 and is left out although it would fly down past 5: unlike a
    // stretch, this limit does not count how far a hazard travels.
    EXPECT_TRUE(HazardForecast(engine.scene(), 5.0f).empty());
}

}  // namespace
