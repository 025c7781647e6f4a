/*
 * Compares a CourseMap built from a whole scene with one limited to a range of rows. The fixture
 * lays out the tiles and one gem as scene objects, and both maps read that same scene. Inside the
 * range the two must agree, and outside it the limited map must throw instead of answering.
 */
#include "app/CourseMap.h"

#include "platform/engine/Engine.h"
#include "scenes/Course.h"
#include "state/Tags.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace skyhop;

namespace {

// Rows 0 to 4 of good tiles down the middle lane, a gem of five over row 2, a win tile on row 5.
class CourseMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The builder captures nothing, so it can call middle only because that function is
        // static.
        engine.scenes().registerBuilder(1, [](Scene& scene, const SceneRequest&) {
            for (int row = 0; row < 6; ++row)
                scene.createObject(row < 5 ? "goodTile" : "winTile").transform().setPosition(middle(row));
            scene.createObject(std::string(tags::gem5)).transform().setPosition(middle(2));
        });
        engine.scenes().load(1);
        engine.scenes().applyPendingLoad();
        engine.frame(1.0f / 60.0f);
    }
    // Rows and lanes count from 0 here, so lane 2 is the middle one of five.
    static glm::vec3 middle(int row) { return {Course::laneX(2), 0.0f, Course::rowZ(row)}; }

    Engine engine{{}};
};

TEST_F(CourseMapTest, AMapOfSomeRowsHoldsThemAsTheWholeMapDoesAndNothingElse) {
    const CourseMap whole(engine.scene(), false);
    // The range is half open: {2, 4} holds rows 2 and 3, which is why row 4 throws below.
    const CourseMap some(engine.scene(), false, {2, 4});
    for (int row = 2; row < 4; ++row)
        for (int lane = 0; lane < Course::lanes; ++lane) {
            EXPECT_EQ(some.at(row, lane).tile, whole.at(row, lane).tile) << row << " " << lane;
            EXPECT_EQ(some.at(row, lane).hits, whole.at(row, lane).hits) << row << " " << lane;
            EXPECT_EQ(some.at(row, lane).worth, whole.at(row, lane).worth) << row << " " << lane;
        }
    EXPECT_EQ(some.at(2, 2).worth, 5);
    EXPECT_NO_THROW(whole.bestWorth(2, 2));
    EXPECT_THROW(some.at(1, 2), std::logic_error) << "a row before those held";
    EXPECT_THROW(some.usable(4, 2), std::logic_error) << "a row after those held";
    EXPECT_THROW(some.bestWorth(2, 2), std::logic_error) << "the climbs need the whole course";
}

}  // namespace
