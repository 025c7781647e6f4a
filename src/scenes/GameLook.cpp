#include "scenes/GameLook.h"

#include "platform/core/Scene.h"
#include "platform/physics/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/SkyDome.h"
#include "platform/render/Textures.h"
#include "state/BallCatalogue.h"
#include "state/Tags.h"

#include <cstdint>


namespace skyhop::GameLook {

namespace {

// The colours of one theme. The good tiles change with the theme; yellow, red and the win tile
// keep their colours everywhere, since they tell the player how long a tile will bear them.
struct ThemeLook {
    glm::vec3 zenith;
    glm::vec3 horizon;
    glm::vec3 depth;  // below the course
    glm::vec3 clouds;
    float cloudCover;
    bool stars;  // a night sky of stars in place of the clouds
    glm::vec3 sun;
    glm::vec3 ambient;
    std::array<glm::vec4, 2> good;
};

const ThemeLook& lookOf(Theme theme) {
    static const std::array<ThemeLook, 10> looks{{
        // meadow: a clear blue day over a sea of clouds
        {{0.22f, 0.5f, 0.95f}, {0.8f, 0.88f, 0.97f}, {0.42f, 0.6f, 0.95f}, {1.0f, 1.0f, 1.0f}, 0.45f, false,
         {0.8f, 0.76f, 0.68f}, {0.42f, 0.47f, 0.58f}, {{{0.24f, 0.76f, 0.86f, 1.0f}, {0.32f, 0.82f, 0.86f, 1.0f}}}},
        // space: black and violet, stars above and below, white and lilac tiles lit cold
        {{0.01f, 0.01f, 0.05f}, {0.16f, 0.08f, 0.3f}, {0.04f, 0.02f, 0.12f}, {0.95f, 0.95f, 1.0f}, 0.5f, true,
         {0.75f, 0.8f, 1.0f}, {0.36f, 0.32f, 0.5f}, {{{0.78f, 0.74f, 0.98f, 1.0f}, {0.62f, 0.58f, 0.92f, 1.0f}}}},
        // sunset: orange haze under a rose sky, sandstone tiles
        {{0.42f, 0.3f, 0.62f}, {1.0f, 0.66f, 0.42f}, {0.85f, 0.45f, 0.42f}, {1.0f, 0.78f, 0.7f}, 0.5f, false,
         {1.0f, 0.7f, 0.45f}, {0.5f, 0.4f, 0.45f}, {{{0.92f, 0.62f, 0.5f, 1.0f}, {0.96f, 0.72f, 0.58f, 1.0f}}}},
        // lagoon: turquoise sky over the sea, coral tiles
        {{0.1f, 0.62f, 0.8f}, {0.7f, 0.95f, 0.95f}, {0.1f, 0.55f, 0.7f}, {1.0f, 1.0f, 1.0f}, 0.3f, false,
         {0.85f, 0.85f, 0.75f}, {0.4f, 0.52f, 0.56f}, {{{0.98f, 0.56f, 0.62f, 1.0f}, {0.98f, 0.66f, 0.68f, 1.0f}}}},
        // night: deep blue, a few stars, tiles that glow pale green
        {{0.02f, 0.04f, 0.14f}, {0.14f, 0.2f, 0.38f}, {0.06f, 0.08f, 0.2f}, {0.6f, 0.65f, 0.8f}, 0.35f, true,
         {0.5f, 0.56f, 0.8f}, {0.3f, 0.34f, 0.5f}, {{{0.45f, 0.95f, 0.7f, 1.0f}, {0.38f, 0.85f, 0.62f, 1.0f}}}},
        // autumn: a golden afternoon, leaf-brown tiles
        {{0.45f, 0.6f, 0.85f}, {0.98f, 0.85f, 0.6f}, {0.8f, 0.62f, 0.45f}, {1.0f, 0.95f, 0.85f}, 0.55f, false,
         {0.95f, 0.8f, 0.55f}, {0.48f, 0.44f, 0.4f}, {{{0.82f, 0.5f, 0.22f, 1.0f}, {0.72f, 0.42f, 0.2f, 1.0f}}}},
        // ice: a pale winter sky, frosted white tiles
        {{0.55f, 0.72f, 0.9f}, {0.92f, 0.96f, 1.0f}, {0.75f, 0.85f, 0.95f}, {1.0f, 1.0f, 1.0f}, 0.7f, false,
         {0.85f, 0.88f, 0.95f}, {0.5f, 0.56f, 0.65f}, {{{0.88f, 0.95f, 1.0f, 1.0f}, {0.74f, 0.86f, 0.98f, 1.0f}}}},
        // desert: white-hot sky over dunes, olive tiles
        {{0.5f, 0.68f, 0.88f}, {0.98f, 0.92f, 0.75f}, {0.9f, 0.75f, 0.5f}, {1.0f, 0.97f, 0.9f}, 0.15f, false,
         {1.0f, 0.92f, 0.75f}, {0.5f, 0.46f, 0.4f}, {{{0.55f, 0.66f, 0.3f, 1.0f}, {0.62f, 0.72f, 0.36f, 1.0f}}}},
        // storm: slate clouds hanging low, steel-blue tiles
        {{0.22f, 0.25f, 0.32f}, {0.5f, 0.54f, 0.6f}, {0.3f, 0.33f, 0.4f}, {0.7f, 0.72f, 0.78f}, 0.85f, false,
         {0.6f, 0.62f, 0.7f}, {0.36f, 0.38f, 0.44f}, {{{0.36f, 0.52f, 0.82f, 1.0f}, {0.3f, 0.45f, 0.75f, 1.0f}}}},
        // volcano: a red glow under ash, dark basalt tiles
        {{0.16f, 0.06f, 0.06f}, {0.75f, 0.28f, 0.12f}, {0.9f, 0.32f, 0.08f}, {0.45f, 0.35f, 0.33f}, 0.6f, false,
         {1.0f, 0.6f, 0.4f}, {0.42f, 0.3f, 0.28f}, {{{0.42f, 0.4f, 0.44f, 1.0f}, {0.34f, 0.32f, 0.36f, 1.0f}}}},
    }};
    return looks[static_cast<size_t>(theme)];
}

// Scattered bright points: the sky takes them for its clouds, so the star field turns with it.
SpriteRef starField() {
    constexpr int size = 256;
    return std::make_shared<Sprite>("stars", size, size, "stars 256 900 12345", [] {
        std::vector<std::uint8_t> pixels(static_cast<size_t>(size * size * 4), 0);
        std::uint32_t state = 12345u;
        for (int star = 0; star < 900; ++star) {
            state = state * 1664525u + 1013904223u;
            const auto at = static_cast<size_t>((state >> 8) % (size * size)) * 4;
            state = state * 1664525u + 1013904223u;
            const auto brightness = static_cast<std::uint8_t>(150 + (state >> 24) % 106);
            for (size_t channel = 0; channel < 3; ++channel) pixels[at + channel] = brightness;
            pixels[at + 3] = 255;
        }
        return pixels;
    });
}

}  // namespace

ThemeColors colorsOf(Theme theme) {
    const ThemeLook& look = lookOf(theme);
    return {look.horizon, look.zenith, glm::vec3(look.good[0])};
}

void addSky(Scene& scene, Theme theme) {
    const ThemeLook& look = lookOf(theme);
    Lighting lighting;
    lighting.sunDirection = {-0.4f, -0.8f, 0.45f};
    lighting.sunColor = look.sun;
    lighting.skyAmbient = look.ambient;
    lighting.groundAmbient = look.ambient * 0.6f;
    lighting.fogColor = look.horizon;
    lighting.fogStart = 5.0f;
    lighting.fogEnd = 13.0f;
    scene.createObject("environment").addComponent<Environment>(lighting);
    auto& sky = scene.createObject("sky").addComponent<SkyDome>();
    sky.horizonColor = look.horizon;
    sky.zenithColor = look.zenith;
    sky.depthColor = look.depth;
    sky.cloudColor = look.clouds;
    sky.cloudCover = look.cloudCover;
    if (look.stars) sky.material.texture = starField();
}

GameObject& addMainCamera(Scene& scene, std::string name, glm::vec3 position, float pitchDegrees, Theme theme) {
    GameObject& object = scene.createObject(std::move(name), std::string(tags::mainCamera));
    object.transform().setPosition(position);
    object.transform().setEulerAngles({pitchDegrees, 0.0f, 0.0f});
    auto& camera = object.addComponent<Camera>();
    camera.fieldOfView = 60.0f;
    camera.clearColor = glm::vec4(lookOf(theme).horizon, 1.0f);
    return object;
}

namespace {

Material tileWith(glm::vec4 color, SpriteRef face) {
    Material material = Material::glossy(color, 24.0f, 0.3f);
    material.texture = std::move(face);
    return material;
}

SpriteRef patternOf(const BallLook& look) {
    switch (look.pattern) {
        case BallLook::Pattern::Stripes: return Textures::stripes(look.texels, look.count, look.first, look.second);
        case BallLook::Pattern::Checker: return Textures::checker(look.texels, look.count, look.first, look.second);
        case BallLook::Pattern::Clouds: return Textures::clouds(look.texels, static_cast<std::uint32_t>(look.count));
    }
    return {};
}

std::array<Material, ballCount> ballLooks() {
    std::array<Material, ballCount> looks;
    for (const Ball& ball : balls) {
        Material& material = looks[slotOf(ball)];
        material = Material::glossy(ball.look.color, ball.look.shininess, ball.look.specular);
        material.emissive = ball.look.emissive;
        material.texture = patternOf(ball.look);
    }
    return looks;
}

// Made once a process: every scene's tiles and balls share the same shapes.
const MeshRef& tileShape() {
    static const MeshRef shape = Mesh::box(tileSize, 0.05f, 2, Mesh::BoxTexture::TopFace);
    return shape;
}

const MeshRef& ballShape() {
    static const MeshRef shape = Mesh::sphere(ballRadius);
    return shape;
}

}  // namespace

Palette Palette::make(Theme theme) {
    const SpriteRef face = Textures::tileFace();
    const ThemeLook& look = lookOf(theme);
    Palette palette;
    palette.tileMesh = tileShape();
    palette.ballMesh = ballShape();
    palette.good = {tileWith(look.good[0], face), tileWith(look.good[1], face)};
    palette.fake = tileWith({look.good[0].r, look.good[0].g, look.good[0].b, 0.4f}, face);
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
        case TileKind::Fake: return fake;
        default: return good[static_cast<size_t>((lane + row) % 2)];
    }
}

}  // namespace skyhop::GameLook
