#include "app/HeadlessGame.h"
#include "platform/physics/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkyDome.h"
#include "scenes/Course.h"
#include "scenes/CourseRows.h"
#include "scenes/GameContext.h"
#include "scenes/LevelScene.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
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
