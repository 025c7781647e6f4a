/*
 * Builds a small course of tiles and gems and checks the highest worth PlanCeiling gives to a plan
 * that begins with a certain hop or bounce in place. The fixture loads the scene and runs a frame;
 * each test then makes a CourseMap from it and a PlanCeiling from the map. Moves that cannot be
 * made and arguments out of range are covered too.
 */
#include "app/PlanCeiling.h"

#include "platform/engine/Engine.h"
#include "scenes/Course.h"
#include "state/Tags.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <stdexcept>

using namespace skyhop;

namespace {

using Plan = BotPlanning;

// Rows from the nearest, lanes 0 to 4; "g" a good tile, "5" a good tile under a gem of five,
// "1" under a gem of one, "W" a win tile:
//   row 0   . . g . .
//   row 1   . g . 5 .
//   row 2   1 . g . g
//   row 3   . W . g .
//   row 4   . . W . .
class PlanCeilingTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().registerBuilder(1, [](Scene& scene, const SceneRequest&) {
            const char* rows[] = {"..g..", ".g.5.", "1.g.g", ".W.g.", "..W.."};
            // The inner loop reads Course::lanes characters from each string, so a row must be at
            // least that long.
            for (int row = 0; row < 5; ++row)
                for (int lane = 0; lane < Course::lanes; ++lane) cell(scene, row, lane, rows[row][lane]);
        });
        engine.scenes().load(1);
        engine.scenes().applyPendingLoad();
        engine.frame(1.0f / 60.0f);
    }
    static void cell(Scene& scene, int row, int lane, char what) {
        const glm::vec3 at{Course::laneX(lane), 0.0f, Course::rowZ(row)};
        if (what == '.') return;
        scene.createObject(what == 'W' ? "winTile" : "goodTile").transform().setPosition(at);
        if (what == '1' || what == '5')
            scene.createObject(std::string(what == '1' ? tags::gem1 : tags::gem5)).transform().setPosition(at);
    }

    // A plan ends when it has no bounce left, worth nothing more; a hop lands on any tile.
    PlanCeiling ceiling(const CourseMap& course) const {
        // The landing rule refers to course instead of copying it, so the map has to live as long
        // as the plans made from it.
        return PlanCeiling(
            course, 0, [](int, int, int depth) { return depth == 0 ? std::optional(0.0f) : std::nullopt; },
            [&course](int row, int lane) { return course.usable(row, lane); });
    }

    Engine engine{{}};
};

struct Move {
    const char* what;
    int row;
    int lane;
    int depth;  // bounces left before the move
    bool stay;
    float ceiling;
};

TEST_F(PlanCeilingTest, EachMoveIsCappedByTheBestPlanThroughIt) {
    constexpr float cannot = -std::numeric_limits<float>::infinity();
    // In the first case the hops go to the gem at row 1, lane 3, then row 2, lane 2, then the win
    // tile at row 3, lane 1: three of six bounces, worth 5 plus the win. With two bounces the same
    // path ends in row 2 with the 5 alone. The last case starts on a win tile, yet bouncing in
    // place there earns no win.
    const Move moves[] = {
        {"a hop on to the gem of five leads on to a win", 1, 3, 6, false, 5.0f + Plan::winWorth},
        {"a hop on to the other side takes the gem of one to a win", 1, 1, 6, false, 1.0f + Plan::winWorth},
        {"with two bounces left the win is out of reach", 1, 3, 2, false, 5.0f},
        {"a hop on to a win tile wins with its last bounce", 3, 1, 1, false, Plan::winWorth},
        {"a hop where no tile is cannot be made", 1, 2, 6, false, cannot},
        {"a hop off the lanes cannot be made", 3, -1, 3, false, cannot},
        {"a bounce in place costs its stay", 0, 2, 6, true, 5.0f + Plan::winWorth - Plan::stayCost},
        {"a bounce in place with nothing left after it", 4, 2, 1, true, -Plan::stayCost},
    };
    const CourseMap course(engine.scene(), false);
    const PlanCeiling plans = ceiling(course);
    for (const Move& move : moves) {
        const float ceiling = move.stay ? plans.stay(move.row, move.lane, move.depth) : plans.hop(move.row, move.lane, move.depth);
        // The floats are compared exactly, so the expected sums must round just as the computed
        // ones do.
        EXPECT_EQ(ceiling, move.ceiling) << move.what;
    }
}

TEST_F(PlanCeilingTest, AMoveBeyondTheLookAheadIsAFault) {
    const CourseMap course(engine.scene(), false);
    const PlanCeiling plans = ceiling(course);
    EXPECT_THROW(plans.hop(Plan::lookAhead + 1, 2, 1), std::logic_error);
    EXPECT_THROW(plans.hop(1, 2, Plan::lookAhead + 1), std::logic_error);
    EXPECT_THROW(plans.stay(-1, 2, 1), std::logic_error);
    // Here no plan has a worth, not even with no bounce left. The constructor itself must throw,
    // before a move is asked for.
    EXPECT_THROW(PlanCeiling(course, 0, [](int, int, int) { return std::optional<float>(); }, [](int, int) { return true; }),
                 std::logic_error);
}

}  // namespace
