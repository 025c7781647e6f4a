#include "app/HeadlessGame.h"
#include "platform/core/Screen.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkyDome.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/Course.h"
#include "scenes/CourseRows.h"
#include "scenes/GameContext.h"
#include "scenes/LevelScene.h"
#include "scenes/GameLook.h"
#include "scenes/PropLook.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <set>
#include <tuple>

using namespace skyhop;
namespace fs = std::filesystem;

namespace {

// What a theme shows: the sky's top and horizon, the camera's clear colour, a good tile's colour,
// and whether the sky has a picture of its own (the stars).
using Look = std::tuple<float, float, float, float, float, float, float, float, bool>;

Look lookOf(const std::string& theme) {
    TempFolder temp;
    const fs::path course = temp.path() / "course.txt";
    std::ofstream(course) << "theme name=" << theme << "\nG G G G G\nW W W W W\n";
    HeadlessGame game(temp.path() / "data");
    game.load({2, course});
    const Scene& scene = game.engine().scene();
    const SkyDome* sky = SkyDome::find(scene);
    const Camera* camera = Camera::main(scene);
    const GameObject* tile = scene.find("goodTile");
    EXPECT_TRUE(sky && camera && tile) << theme;
    if (!sky || !camera || !tile) return {};
    const glm::vec4 colour = tile->getComponent<MeshRenderer>()->material.color;
    return {sky->zenithColor.r, sky->zenithColor.g, sky->horizonColor.b, camera->clearColor.r, camera->clearColor.g,
            colour.r, colour.g, colour.b, sky->material.texture != nullptr};
}

}  // namespace

TEST(LevelScene, EachThemeHasASkyAndTilesOfItsOwn) {
    const std::vector<std::string> themes{"meadow", "space", "sunset", "lagoon", "night",
                                          "autumn", "ice",   "desert", "storm",  "volcano"};
    std::set<Look> looks;
    for (const std::string& theme : themes) looks.insert(lookOf(theme));
    EXPECT_EQ(looks.size(), themes.size());
    // Space is black at the top, with stars.
    const Look space = lookOf("space");
    EXPECT_LT(std::get<0>(space), 0.1f);
    EXPECT_TRUE(std::get<8>(space));
    EXPECT_FALSE(std::get<8>(lookOf("meadow")));
}

TEST(LevelScene, EachLevelSceneHasItsOwnShippedCourse) {
    EXPECT_EQ(levelCourseName(1), "tutorial.txt");
    EXPECT_EQ(levelCourseName(2), "level02.txt");
    EXPECT_EQ(levelCourseName(11), "level11.txt");
    std::set<std::string> layouts;
    for (int level = 2; level <= 11; ++level) {
        const fs::path file = GameContext::defaultContentDir() / "courses" / levelCourseName(level);
        std::ifstream in(file);
        ASSERT_TRUE(in) << file;
        layouts.insert(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    EXPECT_EQ(layouts.size(), 10u);
    // The level that the home screen's Spaces opens is a space level.
    const Course spaces = Course::load(GameContext::defaultContentDir() / "courses" / levelCourseName(3));
    EXPECT_EQ(spaces.theme, Theme::Space);
}

namespace {

int rowOf(const GameObject& object) {
    return static_cast<int>(std::lround(object.transform().position().z / Course::rowSpacing));
}

// The rows whose tiles are built now.
std::set<int> builtTileRows(const Scene& scene) {
    std::set<int> rows;
    for (const auto& object : scene.objects())
        if (object->name() == "goodTile" && !object->destroyQueued()) rows.insert(rowOf(*object));
    return rows;
}

std::set<int> rowsFromTo(int first, int last) {
    std::set<int> rows;
    for (int row = first; row <= last; ++row) rows.insert(row);
    return rows;
}

}  // namespace

TEST(LevelScene, TilesAndPickupsAreBuiltNearTheBallAndTakenDownBehindIt) {
    TempFolder temp;
    const fs::path course = temp.path() / "course.txt";
    {
        std::ofstream out(course);
        for (int row = 0; row < 299; ++row) out << "G G G:gem1 G G\n";
        out << "W W W W W\n";
    }
    HeadlessGame game(temp.path() / "data");
    game.load({2, course});
    Scene& scene = game.engine().scene();
    const int ahead = CourseRows::rowsAhead;
    EXPECT_EQ(builtTileRows(scene), rowsFromTo(0, ahead));
    EXPECT_EQ(scene.find("winTile"), nullptr);

    GameObject* ball = scene.findWithTag("Player");
    ASSERT_NE(ball, nullptr);
    ball->transform().setPosition({0.0f, 1.0f, Course::rowZ(150)});
    game.engine().frame(1.0f / 60.0f);
    game.engine().frame(1.0f / 60.0f);
    const std::set<int> rows = rowsFromTo(150 - CourseRows::rowsBehind, 150 + ahead);
    EXPECT_EQ(builtTileRows(scene), rows);

    // A row built late sorts before every pickup, as the tiles of a course built whole do.
    const GameObject* farTile = nullptr;
    long firstPickup = std::numeric_limits<long>::max();
    for (const auto& object : scene.objects()) {
        if (object->name() == "gem1") firstPickup = std::min(firstPickup, object->sceneOrder());
        if (object->name() == "goodTile" && rowOf(*object) == 150 + ahead) farTile = object.get();
    }
    ASSERT_NE(farTile, nullptr);
    EXPECT_LT(farTile->sceneOrder(), firstPickup);
    EXPECT_EQ(std::count_if(scene.objects().begin(), scene.objects().end(),
                            [](const auto& object) { return object->name() == "gem1" && !object->destroyQueued(); }),
              static_cast<long>(rows.size()));
}

// Scenery drifts past beside the track, never over the lanes nor through the ball's flight above
// them, wherever the course puts it and however its model turns.
TEST(LevelScene, SceneryStaysBesideTheTrack) {
    struct Case {
        const char* line;
        SceneryModel model;
    };
    const std::vector<Case> cases{
        {"scenery model=island z=8 x=0 y=-1.5 drift spin=y", SceneryModel::Island},
        {"scenery model=cloud z=12 x=-1.5 y=-0.5 drift tumble", SceneryModel::Cloud},
        {"scenery model=planet z=20 x=2.5 y=-2 spin=xz", SceneryModel::Planet},
        {"scenery model=balloon z=15 x=-2.3 y=-1.1 drift", SceneryModel::Balloon},
        {"scenery model=asteroid z=6 x=1 y=0.5 drift tumble spin=x", SceneryModel::Asteroid},
    };
    const GameLook::Props props = GameLook::Props::make();
    const float trackEdge = Course::laneX(Course::lanes - 1) + GameLook::tileSize.x / 2.0f;
    for (const Case& c : cases) {
        TempFolder temp;
        const fs::path course = temp.path() / "course.txt";
        std::ofstream(course) << "G G G G G\nG G G G G\nW W W W W\n" << c.line << "\n";
        HeadlessGame game(temp.path() / "data");
        game.load({2, course});
        const GameObject* scenery = game.engine().scene().find("scenery");
        ASSERT_TRUE(scenery) << c.line;
        const float x = scenery->transform().position().x;
        EXPECT_GE(std::abs(x) - props.scenery(c.model).reach, trackEdge) << c.line;
        for (int frame = 0; frame < 600; ++frame) {
            game.runFrame();
            ASSERT_EQ(scenery->transform().position().x, x) << c.line << ", frame " << frame;
        }
    }
}

namespace {

// Where the ball stands on the screen at the top of its bounce, against the pause button above it
// and the rows it is about to hop on to below it: pixels from the foot of the screen.
struct BounceTop {
    float ballTop = 0.0f;
    float ballBottom = 0.0f;
    float pauseButtonBottom = 0.0f;
    float secondRowFarEdge = 0.0f;
};

BounceTop bounceTopOf(int ball, Screen screen) {
    TempFolder temp;
    const fs::path course = temp.path() / "course.txt";
    std::ofstream(course) << "G G G G G\nG G G G G\nG G G G G\nG G G G G\nW W W W W\n";
    HeadlessGame game(temp.path() / "data");
    game.engine().screen() = screen;
    game.engine().prefs().setInt("playerInt", ball);
    game.load({2, course});
    const Scene& scene = game.engine().scene();
    const GameObject* player = scene.findWithTag("Player");
    const GameObject* pause = scene.find("pauseButton");
    EXPECT_TRUE(player && pause);
    if (!player || !pause) return {};
    BounceTop top;
    float highest = 0.0f;
    for (int frame = 0; frame < 240; ++frame) {
        game.runFrame();
        const glm::vec3 centre = player->transform().position();
        if (frame < 30 || centre.y <= highest) continue;
        highest = centre.y;
        const Camera* camera = Camera::main(scene);
        const glm::vec3 up = camera->transform().up() * GameLook::ballRadius;
        top.ballTop = camera->worldToScreenPoint(centre + up).y;
        top.ballBottom = camera->worldToScreenPoint(centre - up).y;
        const float buttonHalf = pause->getComponent<BoxCollider>()->size.y / 2.0f;
        top.pauseButtonBottom = camera->worldToScreenPoint(pause->transform().position() -
                                                           pause->transform().up() * buttonHalf).y;
        const float secondRowFarEdge = centre.z + 2.0f * 0.5f + GameLook::tileSize.z / 2.0f;
        top.secondRowFarEdge = camera->worldToScreenPoint({centre.x, 0.0f, secondRowFarEdge}).y;
    }
    return top;
}

}  // namespace

// At the top of its bounce every ball stays below the pause button, clear of it, and above the
// two rows ahead of it, so it hides neither, in portrait and in landscape.
TEST(LevelScene, TheBallAtTheTopOfItsBounceHidesNeitherThePauseButtonNorTheRowsAhead) {
    for (const Screen screen : {Screen{540, 960}, Screen{1080, 1920}, Screen{1280, 720}})
        for (int ball = 1; ball <= 7; ++ball) {
            const BounceTop top = bounceTopOf(ball, screen);
            const float margin = 0.02f * static_cast<float>(screen.height);
            EXPECT_LT(top.ballTop + margin, top.pauseButtonBottom) << "ball " << ball << " at " << screen.width;
            EXPECT_GT(top.ballBottom - margin, top.secondRowFarEdge) << "ball " << ball << " at " << screen.width;
        }
}

namespace {

// How many of the object's drawings, its own and those of everything under it, are drawn.
int drawnParts(const GameObject& object) {
    int drawn = 0;
    for (const SpriteRenderer* sprite : object.getComponents<SpriteRenderer>()) drawn += sprite->visible ? 1 : 0;
    for (const MeshRenderer* mesh : object.getComponents<MeshRenderer>()) drawn += mesh->visible ? 1 : 0;
    for (const Transform* child : object.transform().children()) drawn += drawnParts(child->gameObject());
    return drawn;
}

// A level played on a course of the given rows, in a data folder of its own.
class LevelOnCourse : public ::testing::Test {
protected:
    HeadlessGame& play(const std::string& rows) {
        const fs::path course = temp.path() / "course.txt";
        std::ofstream(course) << rows;
        HeadlessGame& game = game_.emplace(temp.path() / "data");
        game.load({4, course});
        return game;
    }

private:
    TempFolder temp;
    std::optional<HeadlessGame> game_;
};

}  // namespace

// The win page's panels leave gaps; the finish sign stands right behind them.
TEST_F(LevelOnCourse, TheFinishSignIsNotDrawnWhileTheWinPageShows) {
    HeadlessGame& game = play(". . W . .\n");
    const Scene& scene = game.engine().scene();
    const GameObject* sign = scene.find("finishSign");
    ASSERT_NE(sign, nullptr);
    const int parts = drawnParts(*sign);
    EXPECT_GT(parts, 2);  // the face, its posts and board
    int frame = 0;
    for (; frame < 300 && !scene.find("youWin"); ++frame) {
        EXPECT_EQ(drawnParts(*sign), parts) << "frame " << frame;
        game.runFrame();
    }
    ASSERT_NE(scene.find("youWin"), nullptr);
    for (int shown = 0; shown < 30; ++shown, game.runFrame()) EXPECT_EQ(drawnParts(*sign), 0) << "frame " << shown;
}

// A fall hides the ball; its rim must not stay behind as a ring over the course and the pages,
// nor the finish sign show in the gaps of the save-me panel.
TEST_F(LevelOnCourse, AfterAFallNeitherTheBallsRimNorTheFinishSignIsDrawn) {
    HeadlessGame& game = play("G G G G G\nG G G G G\nG G G G G\nW W W W W\n");
    game.runFrame();
    const GameObject* rim = game.engine().scene().find("ballOutline");
    ASSERT_NE(rim, nullptr);
    const MeshRenderer* ball = rim->transform().parent()->gameObject().getComponent<MeshRenderer>();
    const SpriteRenderer* ring = rim->getComponent<SpriteRenderer>();
    const GameObject* sign = game.engine().scene().find("finishSign");
    ASSERT_TRUE(ball && ring && sign);
    EXPECT_TRUE(ring->visible);
    EXPECT_GT(drawnParts(*sign), 2);
    FrameInput fall;
    fall.contacts.push_back({"destroyer", false});
    game.runFrame(std::move(fall));
    game.runFrame();
    ASSERT_NE(game.engine().scene().find("saveMe"), nullptr);
    EXPECT_FALSE(ball->visible);
    EXPECT_FALSE(ring->visible);
    EXPECT_EQ(drawnParts(*sign), 0);
}
