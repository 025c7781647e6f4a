#include "scenes/DemoScene.h"

#include "platform/physics/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/SkyDome.h"
#include "platform/render/Textures.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

#include <array>
#include <string_view>

namespace skyhop {

namespace {

constexpr glm::vec3 horizon{0.8f, 0.88f, 0.97f};
constexpr float laneWidth = 0.5f;
constexpr float rowLength = 0.5f;
constexpr glm::vec3 tileSize{0.44f, 0.14f, 0.44f};

// One row per line, nearest first; lanes left to right. G good, Y worn, R about to break.
constexpr std::array<std::string_view, 24> course{
    ".GGG.", "GGYGG", "G.G.G", "GGGRG", ".GGG.", "GY.GG", "GGGG.", ".GRGG",
    "GGG.G", "G.GGG", "GGYG.", ".GGGG", "GG.GG", "GGGGG", "G.GYG", "GGG.G",
    ".GRG.", "GGGGG", "G.G.G", "GGGGG", ".GYG.", "GG.GG", "GGGGG", "G.G.G",
};

void addEnvironment(Scene& scene) {
    Lighting lighting;
    lighting.sunDirection = {-0.4f, -0.8f, 0.45f};
    lighting.sunColor = {0.8f, 0.76f, 0.68f};
    lighting.skyAmbient = {0.42f, 0.47f, 0.58f};
    lighting.groundAmbient = {0.26f, 0.24f, 0.3f};
    lighting.fogColor = horizon;
    lighting.fogStart = 5.0f;
    lighting.fogEnd = 13.0f;
    scene.createObject("environment").addComponent<Environment>(lighting);
    auto& sky = scene.createObject("sky").addComponent<SkyDome>();
    sky.horizonColor = horizon;
    sky.zenithColor = {0.22f, 0.5f, 0.95f};
    sky.depthColor = {0.42f, 0.6f, 0.95f};
    sky.cloudCover = 0.45f;
}

void addCamera(Scene& scene) {
    GameObject& object = scene.createObject("Main Camera", "MainCamera");
    object.transform().setPosition({0.0f, 1.75f, -2.9f});
    object.transform().setEulerAngles({18.0f, 0.0f, 0.0f});
    auto& camera = object.addComponent<Camera>();
    camera.fieldOfView = 60.0f;
    camera.clearColor = glm::vec4(horizon, 1.0f);
}

// The three looks of a tile; the tiles share them, so they are drawn together.
struct TileLooks {
    Material good = Material::glossy({0.24f, 0.76f, 0.86f, 1.0f}, 24.0f, 0.3f);
    Material worn = Material::glossy({1.0f, 0.8f, 0.28f, 1.0f}, 24.0f, 0.3f);
    Material breaking = Material::glossy({0.96f, 0.36f, 0.38f, 1.0f}, 24.0f, 0.3f);

    TileLooks() {
        good.texture = Textures::tileFace();
        worn.texture = Textures::crackedTileFace();
        breaking.texture = Textures::markedTileFace();
    }

    Material of(char kind, int lane, int row) const {
        if (kind == 'Y') return worn;
        if (kind == 'R') return breaking;
        Material material = good;
        if ((lane + row) % 2 == 1) material.color = {0.32f, 0.82f, 0.86f, 1.0f};
        return material;
    }
};

void addTiles(Scene& scene) {
    const MeshRef mesh = Mesh::box(tileSize, 0.05f, 2, Mesh::BoxTexture::TopFace);
    const TileLooks looks;
    for (int row = 0; row < static_cast<int>(course.size()); ++row)
        for (int lane = 0; lane < 5; ++lane) {
            const char kind = course[static_cast<size_t>(row)][static_cast<size_t>(lane)];
            if (kind == '.') continue;
            GameObject& tile = scene.createObject("tile", kind == 'G' ? "goodTile" : "Untagged");
            tile.transform().setPosition({(lane - 2) * laneWidth, -tileSize.y * 0.5f, row * rowLength});
            tile.addComponent<MeshRenderer>(mesh, looks.of(kind, lane, row));
        }
}

void addBall(Scene& scene) {
    GameObject& ball = scene.createObject("ball", "Player");
    ball.transform().setPosition({0.0f, 0.6f, 0.0f});
    Material material = Material::glossy({1.0f, 0.5f, 0.3f, 1.0f}, 90.0f, 0.9f);
    material.texture = Textures::stripes(64, 3, glm::vec4(1.0f), {1.0f, 0.86f, 0.6f, 1.0f});
    auto& renderer = ball.addComponent<MeshRenderer>(Mesh::sphere(0.1f), material);
    renderer.castsBlobShadow = true;
    ball.transform().setEulerAngles({20.0f, 0.0f, 25.0f});

    GameObject& stars = scene.createObject("starFX");
    stars.transform().setPosition({0.0f, 0.02f, 0.0f});
    auto& burst = stars.addComponent<ParticleBurst>();
    burst.loops = true;
    burst.duration = 0.9f;
}

void addGem(Scene& scene) {
    GameObject& gem = scene.createObject("gem", "gem");
    gem.transform().setPosition({laneWidth, 0.26f, 3.0f * rowLength});
    gem.transform().setEulerAngles({0.0f, 20.0f, 0.0f});
    Material material = Material::glossy({0.3f, 0.95f, 0.7f, 1.0f}, 120.0f, 1.0f);
    material.emissive = {0.06f, 0.22f, 0.14f};
    gem.addComponent<MeshRenderer>(Mesh::gem(0.1f, 0.2f), material).castsBlobShadow = true;
}

GameObject& addUiElement(Scene& scene, std::string name, RectTransform rect, GameObject* parent = nullptr) {
    GameObject& object = scene.createObject(std::move(name), "Untagged", parent);
    object.addComponent<RectTransform>(rect);
    return object;
}

RectTransform filling() {
    RectTransform rect;
    rect.anchorMin = glm::vec2(0.0f);
    rect.anchorMax = glm::vec2(1.0f);
    rect.sizeDelta = glm::vec2(0.0f);
    return rect;
}

void addHud(Scene& scene) {
    GameObject& title = addUiElement(scene, "titleLabel", RectTransform::at({0.5f, 1.0f}, {0.0f, -190.0f}, {900.0f, 170.0f}));
    title.addComponent<TextLabel>("Skyhop", 130, glm::vec4(1.0f));

    GameObject& gems = addUiElement(scene, "gemCounter", RectTransform::at({1.0f, 1.0f}, {-150.0f, -340.0f}, {220.0f, 84.0f}));
    gems.addComponent<Image>(Textures::roundedRect(110, 42, 21), glm::vec4(0.12f, 0.2f, 0.42f, 0.35f));
    GameObject& gemText = addUiElement(scene, "currentGems", filling(), &gems);
    gemText.addComponent<TextLabel>("\u25C6 24", 46, glm::vec4(0.7f, 1.0f, 0.85f, 1.0f));

    GameObject& steps = addUiElement(scene, "countSteps", RectTransform::at({0.0f, 1.0f}, {150.0f, -340.0f}, {220.0f, 84.0f}));
    steps.addComponent<Image>(Textures::roundedRect(110, 42, 21), glm::vec4(0.12f, 0.2f, 0.42f, 0.35f));
    addUiElement(scene, "stepLabel", filling(), &steps).addComponent<TextLabel>("12", 50, glm::vec4(1.0f));

    GameObject& play = addUiElement(scene, "playButton", RectTransform::at({0.5f, 0.0f}, {0.0f, 250.0f}, {560.0f, 170.0f}));
    play.addComponent<Image>(Textures::buttonFace(280, 85, 40.0f, {1.0f, 0.46f, 0.2f, 1.0f}, {1.0f, 0.66f, 0.3f, 1.0f}));
    play.addComponent<Button>();
    addUiElement(scene, "playLabel", filling(), &play).addComponent<TextLabel>("PLAY", 76, glm::vec4(1.0f));
}

}  // namespace

void buildDemoScene(Scene& scene, const SceneRequest&) {
    addEnvironment(scene);
    addCamera(scene);
    addTiles(scene);
    addBall(scene);
    addGem(scene);
    addHud(scene);
}

}  // namespace skyhop
