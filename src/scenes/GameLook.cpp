#include "scenes/GameLook.h"

#include "platform/core/Scene.h"
#include "platform/physics/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/SkyDome.h"
#include "platform/render/Textures.h"
#include "state/Tags.h"


namespace skyhop::GameLook {

namespace {
constexpr glm::vec3 horizon{0.8f, 0.88f, 0.97f};
}  // namespace

void addSky(Scene& scene) {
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

GameObject& addMainCamera(Scene& scene, std::string name, glm::vec3 position, float pitchDegrees) {
    GameObject& object = scene.createObject(std::move(name), std::string(tags::mainCamera));
    object.transform().setPosition(position);
    object.transform().setEulerAngles({pitchDegrees, 0.0f, 0.0f});
    auto& camera = object.addComponent<Camera>();
    camera.fieldOfView = 60.0f;
    camera.clearColor = glm::vec4(horizon, 1.0f);
    return object;
}

namespace {

Material tileWith(glm::vec4 color, SpriteRef face) {
    Material material = Material::glossy(color, 24.0f, 0.3f);
    material.texture = std::move(face);
    return material;
}

std::array<Material, 7> ballLooks() {
    Material standard = Material::glossy({1.0f, 0.5f, 0.3f, 1.0f}, 90.0f, 0.9f);
    standard.texture = Textures::stripes(64, 3, glm::vec4(1.0f), {1.0f, 0.86f, 0.6f, 1.0f});
    Material cage = Material::glossy({0.75f, 0.78f, 0.85f, 1.0f}, 60.0f, 0.9f);
    cage.texture = Textures::checker(64, 8, {0.95f, 0.95f, 1.0f, 1.0f}, {0.25f, 0.27f, 0.35f, 1.0f});
    Material disco = Material::glossy({0.9f, 0.85f, 1.0f, 1.0f}, 140.0f, 1.0f);
    disco.texture = Textures::checker(64, 12, glm::vec4(1.0f), {0.6f, 0.5f, 0.85f, 1.0f});
    disco.emissive = {0.12f, 0.08f, 0.18f};
    Material marble = Material::glossy({0.35f, 0.6f, 1.0f, 0.85f}, 160.0f, 1.0f);
    marble.texture = Textures::stripes(64, 5, glm::vec4(1.0f), {0.75f, 0.88f, 1.0f, 1.0f});
    Material paper = Material::matte({0.98f, 0.95f, 0.86f, 1.0f});
    paper.texture = Textures::stripes(64, 8, glm::vec4(1.0f), {0.86f, 0.84f, 0.78f, 1.0f});
    Material biome = Material::glossy({0.38f, 0.78f, 0.35f, 1.0f}, 20.0f, 0.3f);
    biome.texture = Textures::clouds(128, 11);
    Material bowling = Material::glossy({0.2f, 0.18f, 0.38f, 1.0f}, 120.0f, 1.0f);
    bowling.texture = Textures::stripes(64, 2, glm::vec4(1.0f), {0.7f, 0.7f, 0.9f, 1.0f});
    return {standard, cage, disco, marble, paper, biome, bowling};
}

}  // namespace

Palette Palette::make() {
    const SpriteRef face = Textures::tileFace();
    Palette palette;
    palette.tileMesh = Mesh::box(tileSize, 0.05f, 2, Mesh::BoxTexture::TopFace);
    palette.ballMesh = Mesh::sphere(ballRadius);
    palette.good = {tileWith({0.24f, 0.76f, 0.86f, 1.0f}, face), tileWith({0.32f, 0.82f, 0.86f, 1.0f}, face)};
    palette.yellow = tileWith({1.0f, 0.8f, 0.28f, 1.0f}, Textures::crackedTileFace());
    palette.red = tileWith({0.96f, 0.36f, 0.38f, 1.0f}, Textures::markedTileFace());
    palette.tutorial = tileWith({0.55f, 0.62f, 0.95f, 1.0f}, face);
    palette.win = tileWith(glm::vec4(1.0f), Textures::checker(64, 4, glm::vec4(1.0f), {0.22f, 0.25f, 0.32f, 1.0f}));
    palette.reachedWin = tileWith({0.35f, 0.9f, 0.45f, 1.0f}, face);
    palette.reachedWin.emissive = {0.05f, 0.2f, 0.07f};
    palette.balls = ballLooks();
    return palette;
}

const Material& Palette::tile(TileKind kind, int lane, int row) const {
    switch (kind) {
        case TileKind::Yellow: return yellow;
        case TileKind::Red: return red;
        case TileKind::Tutorial: return tutorial;
        case TileKind::Win: return win;
        default: return good[static_cast<size_t>((lane + row) % 2)];
    }
}

}  // namespace skyhop::GameLook
