/*
 * Builds a still picture of the game from fixed data: a hand-written map of 24 rows by 5 lanes,
 * one ball, one gem and a HUD with constant texts. buildDemoScene makes one palette and passes it
 * to the tile and ball builders, while the gem mixes its own material. No saved state or level
 * file is read, so these helpers place the same objects each time.
 */
#include "scenes/DemoScene.h"

#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/Textures.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "scenes/GameLook.h"
#include "scenes/MenuLook.h"

#include <array>
#include <string_view>

namespace skyhop {

namespace {

// One row per line, nearest first; lanes left to right. G good, Y worn, R about to break.
constexpr std::array<std::string_view, 24> course{
    ".GGG.", "GGYGG", "G.G.G", "GGGRG", ".GGG.", "GY.GG", "GGGG.", ".GRGG",
    "GGG.G", "G.GGG", "GGYG.", ".GGGG", "GG.GG", "GGGGG", "G.GYG", "GGG.G",
    ".GRG.", "GGGGG", "G.G.G", "GGGGG", ".GYG.", "GG.GG", "GGGGG", "G.G.G",
};

void addTiles(Scene& scene, const GameLook::Palette& palette) {
    for (int row = 0; row < static_cast<int>(course.size()); ++row)
        for (int lane = 0; lane < 5; ++lane) {
            // The map's rows and lanes are the same indices that laneX and rowZ take, so a
            // character's place in the table is its place on the course.
            const char kind = course[static_cast<size_t>(row)][static_cast<size_t>(lane)];
            if (kind == '.') continue;
            // Any letter other than Y or R falls through to a good tile. Only G earns the goodTile
            // tag below; the yellow and red ones stay untagged.
            const TileKind tile = kind == 'Y' ? TileKind::Yellow : kind == 'R' ? TileKind::Red : TileKind::Good;
            GameObject& object = scene.createObject("tile", kind == 'G' ? "goodTile" : "Untagged");
            // Half the tile's height of 0.14 puts its centre at -0.07 and its top face at height
            // 0, the level from which the heights of the ball, stars and gem are counted.
            object.transform().setPosition({Course::laneX(lane), -GameLook::tileSize.y * 0.5f, Course::rowZ(row)});
            object.addComponent<MeshRenderer>(palette.tileMesh, palette.tile(tile, lane, row));
        }
}

void addBall(Scene& scene, const GameLook::Palette& palette) {
    GameObject& ball = scene.createObject("ball", "Player");
    // With a radius of 0.1 the ball's underside hangs at 0.5, as if in mid-hop above the first
    // row.
    ball.transform().setPosition({0.0f, 0.6f, 0.0f});
    auto& renderer = ball.addComponent<MeshRenderer>(palette.ballMesh, palette.balls[0]);
    renderer.castsBlobShadow = true;
    ball.transform().setEulerAngles({20.0f, 0.0f, 25.0f});

    GameObject& stars = scene.createObject("starFX");
    // Slightly above the tile tops at height 0, so the burst does not start inside a tile.
    stars.transform().setPosition({0.0f, 0.02f, 0.0f});
    auto& burst = stars.addComponent<ParticleBurst>();
    burst.loops = true;
    burst.duration = 0.9f;
}

void addGem(Scene& scene) {
    GameObject& gem = scene.createObject("gem", "gem");
    // Row 3 of the map is GGGRG, so lane 3 puts the gem over a red tile.
    gem.transform().setPosition({Course::laneX(3), 0.26f, Course::rowZ(3)});
    gem.transform().setEulerAngles({0.0f, 20.0f, 0.0f});
    Material material = Material::glossy({0.3f, 0.95f, 0.7f, 1.0f}, 120.0f, 1.0f);
    material.emissive = {0.06f, 0.22f, 0.14f};
    gem.addComponent<MeshRenderer>(Mesh::gem(0.1f, 0.2f), material).castsBlobShadow = true;
}

void addHud(Scene& scene) {
    GameObject& title = MenuLook::addElement(scene, "titleLabel", RectTransform::at({0.5f, 1.0f}, {0.0f, -190.0f}, {900.0f, 170.0f}));
    title.addComponent<TextLabel>("Skyhop", 130, glm::vec4(1.0f));

    GameObject& gems = MenuLook::addElement(scene, "gemCounter", RectTransform::at({1.0f, 1.0f}, {-150.0f, -340.0f}, {220.0f, 84.0f}));
    gems.addComponent<Image>(Textures::roundedRect(110, 42, 21), glm::vec4(0.12f, 0.2f, 0.42f, 0.35f));
    // The text is a child that fills the counter's panel, so moving or resizing the panel carries
    // the text with it.
    GameObject& gemText = MenuLook::addElement(scene, "currentGems", RectTransform::filling(), &gems);
    gemText.addComponent<TextLabel>("\u25C6 24", 46, glm::vec4(0.7f, 1.0f, 0.85f, 1.0f));

    GameObject& steps = MenuLook::addElement(scene, "countSteps", RectTransform::at({0.0f, 1.0f}, {150.0f, -340.0f}, {220.0f, 84.0f}));
    steps.addComponent<Image>(Textures::roundedRect(110, 42, 21), glm::vec4(0.12f, 0.2f, 0.42f, 0.35f));
    MenuLook::addElement(scene, "stepLabel", RectTransform::filling(), &steps).addComponent<TextLabel>("12", 50, glm::vec4(1.0f));

    GameObject& play = MenuLook::addElement(scene, "playButton", RectTransform::at({0.5f, 0.0f}, {0.0f, 250.0f}, {560.0f, 170.0f}));
    play.addComponent<Image>(Textures::buttonFace(280, 85, 40.0f, {1.0f, 0.46f, 0.2f, 1.0f}, {1.0f, 0.66f, 0.3f, 1.0f}));
    play.addComponent<Button>();
    MenuLook::addElement(scene, "playLabel", RectTransform::filling(), &play).addComponent<TextLabel>("PLAY", 76, glm::vec4(1.0f));
}

}  // namespace

void buildDemoScene(Scene& scene, const SceneRequest&) {
    const GameLook::Palette palette = GameLook::Palette::make();
    GameLook::addSky(scene);
    GameLook::addMainCamera(scene, "Main Camera", {0.0f, 1.75f, -2.9f}, 18.0f);
    addTiles(scene, palette);
    addBall(scene, palette);
    addGem(scene);
    addHud(scene);
}

}  // namespace skyhop
