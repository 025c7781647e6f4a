#include "app/HeadlessGame.h"
#include "platform/physics/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkyDome.h"
#include "scenes/Course.h"
#include "scenes/GameContext.h"
#include "scenes/LevelScene.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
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
