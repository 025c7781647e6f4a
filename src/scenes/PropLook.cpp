#include "scenes/PropLook.h"

#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Textures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace skyhop::GameLook {

namespace {

// Painted once a process: every glow wears the same disc.
const SpriteRef& glowDisc() {
    static const SpriteRef disc = Textures::softDisc(64);
    return disc;
}

}  // namespace

void Model::addTo(Scene& scene, GameObject& parent) const {
    for (const Part& part : parts) {
        GameObject& object = scene.createObject("part", "Untagged", &parent);
        object.transform().setLocalPosition(part.position);
        object.transform().setLocalEulerAngles(part.eulerDegrees);
        object.transform().setLocalScale(part.scale);
        object.addComponent<MeshRenderer>(part.mesh, part.material);
    }
    for (const Glow& glow : glows) {
        GameObject& object = scene.createObject("glow", "Untagged", &parent);
        object.transform().setLocalPosition(glow.position);
        auto& sprite = object.addComponent<SpriteRenderer>(glowDisc(), glm::vec2(glow.size));
        sprite.color = glow.color;
        sprite.additive = true;
    }
}

namespace {

Material shiny(glm::vec3 color, float shininess = 80.0f) { return Material::glossy(glm::vec4(color, 1.0f), shininess, 0.9f); }

Material glowing(glm::vec3 color, glm::vec3 light) {
    Material material = Material::matte(glm::vec4(color, 1.0f));
    material.emissive = light;
    return material;
}

// A white body with a red nose, four red fins and a flame out of its nozzle; 0.5 long.
Model missileModel() {
    const MeshRef body = Mesh::cylinder(0.055f, 0.32f, 24);
    const MeshRef nose = Mesh::cone(0.055f, 0.12f, 24);
    const MeshRef fin = Mesh::box({0.1f, 0.008f, 0.1f}, 0.003f);
    const MeshRef nozzle = Mesh::cone(0.045f, 0.05f, 16);
    const MeshRef flame = Mesh::cone(0.04f, 0.14f, 16);
    const Material hull = shiny({0.92f, 0.93f, 0.96f}, 100.0f);
    const Material red = shiny({0.9f, 0.16f, 0.14f});
    Model model;
    // The cylinder and cones stand along y; turned by -90 about z they lie along +x.
    model.parts.push_back({body, hull, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -90.0f}});
    model.parts.push_back({nose, red, {0.22f, 0.0f, 0.0f}, {0.0f, 0.0f, -90.0f}});
    model.parts.push_back({Mesh::cylinder(0.057f, 0.03f, 24), red, {0.1f, 0.0f, 0.0f}, {0.0f, 0.0f, -90.0f}});
    // Fins radiate from the tail: turned about the body's axis, each stands out from 0.04 to 0.14.
    for (int i = 0; i < 4; ++i) {
        const float angle = 45.0f + 90.0f * static_cast<float>(i);
        const float radians = glm::radians(angle);
        model.parts.push_back({fin, red, {-0.12f, -0.09f * std::sin(radians), 0.09f * std::cos(radians)}, {angle, 0.0f, 0.0f}});
    }
    model.parts.push_back({nozzle, shiny({0.3f, 0.3f, 0.34f}), {-0.18f, 0.0f, 0.0f}, {0.0f, 0.0f, -90.0f}});
    model.parts.push_back({flame, glowing({1.0f, 0.6f, 0.2f}, {1.0f, 0.55f, 0.15f}), {-0.26f, 0.0f, 0.0f},
                           {0.0f, 0.0f, 90.0f}});
    model.glows.push_back({{-0.28f, 0.0f, 0.0f}, {1.0f, 0.55f, 0.15f, 1.0f}, 0.28f});
    model.glows.push_back({{-0.36f, 0.0f, 0.0f}, {1.0f, 0.3f, 0.1f, 1.0f}, 0.18f});
    return model;
}

// A silver disc with a glass dome on top and a ring of coloured lamps round its rim; 0.5 across.
Model saucerModel() {
    Material glass = Material::glossy({0.55f, 0.9f, 1.0f, 0.6f}, 160.0f, 1.0f);
    glass.emissive = {0.05f, 0.18f, 0.22f};
    Model model;
    // Parts made upright along y are stood on the model's z axis.
    const glm::vec3 upright{90.0f, 0.0f, 0.0f};
    model.parts.push_back({Mesh::sphere(0.25f, 32, 16), shiny({0.72f, 0.75f, 0.82f}, 120.0f), {}, upright,
                           {1.0f, 0.22f, 1.0f}});
    model.parts.push_back({Mesh::torus(0.24f, 0.022f, 32, 10), shiny({0.4f, 0.42f, 0.5f}), {}, upright});
    model.parts.push_back({Mesh::sphere(0.11f, 24, 12), glass, {0.0f, 0.0f, 0.045f}, upright, {1.0f, 0.85f, 1.0f}});
    const MeshRef lamp = Mesh::sphere(0.022f, 10, 6);
    const std::array<glm::vec3, 3> colours{{{1.0f, 0.3f, 0.3f}, {0.3f, 1.0f, 0.4f}, {1.0f, 0.9f, 0.3f}}};
    for (int i = 0; i < 8; ++i) {
        const float angle = glm::radians(45.0f * static_cast<float>(i));
        const glm::vec3 at{0.2f * std::cos(angle), 0.2f * std::sin(angle), -0.02f};
        const glm::vec3 colour = colours[static_cast<size_t>(i) % colours.size()];
        model.parts.push_back({lamp, glowing(colour, colour * 0.9f), at});
        model.glows.push_back({at, glm::vec4(colour, 0.8f), 0.09f});
    }
    model.glows.push_back({{0.0f, 0.0f, -0.08f}, {0.5f, 0.9f, 1.0f, 0.6f}, 0.35f});
    return model;
}

Model jewel(float radius, int facets, glm::vec3 colour) {
    Material material = Material::glossy(glm::vec4(colour, 1.0f), 140.0f, 1.0f);
    material.emissive = colour * 0.25f;
    Model model;
    model.parts.push_back({Mesh::gem(radius, radius * 1.9f, facets), material});
    model.glows.push_back({{0.0f, 0.0f, 0.0f}, glm::vec4(colour, 0.5f), radius * 4.0f});
    return model;
}

Model heartModel() {
    Material material = Material::glossy({0.95f, 0.12f, 0.25f, 1.0f}, 90.0f, 0.9f);
    material.emissive = {0.2f, 0.02f, 0.05f};
    Model model;
    // The heart mesh stands in xy; 90 about x lays it in xz with its point toward -z.
    model.parts.push_back({Mesh::heart(0.26f, 0.09f), material, {}, {90.0f, 0.0f, 0.0f}});
    model.glows.push_back({{}, {1.0f, 0.3f, 0.4f, 0.5f}, 0.4f});
    return model;
}

// Grass on a rock that tapers to a point below, with two little trees; 2.4 across.
Model islandModel() {
    Model model;
    Material rock = Material::matte({0.55f, 0.45f, 0.38f, 1.0f});
    rock.texture = Textures::clouds(64, 5);
    model.parts.push_back({Mesh::cone(1.2f, 1.6f, 9), rock, {0.0f, -0.85f, 0.0f}, {180.0f, 0.0f, 0.0f}});
    model.parts.push_back({Mesh::cylinder(1.22f, 0.16f, 9), Material::matte({0.38f, 0.72f, 0.3f, 1.0f})});
    const MeshRef trunk = Mesh::cylinder(0.06f, 0.35f, 8);
    const MeshRef crown = Mesh::cone(0.3f, 0.7f, 10);
    const Material bark = Material::matte({0.45f, 0.3f, 0.18f, 1.0f});
    const Material leaves = Material::matte({0.2f, 0.55f, 0.25f, 1.0f});
    for (const glm::vec3 at : {glm::vec3(0.4f, 0.0f, 0.2f), glm::vec3(-0.35f, 0.0f, -0.3f)}) {
        model.parts.push_back({trunk, bark, at + glm::vec3(0.0f, 0.25f, 0.0f)});
        model.parts.push_back({crown, leaves, at + glm::vec3(0.0f, 0.7f, 0.0f)});
    }
    model.reach = 1.65f;
    return model;
}

// A heap of white puffs; 2.2 across.
Model cloudModel() {
    Model model;
    Material puff = Material::matte({1.0f, 1.0f, 1.0f, 1.0f});
    puff.emissive = {0.25f, 0.25f, 0.27f};
    const MeshRef sphere = Mesh::sphere(1.0f, 20, 12);
    const std::array<glm::vec4, 5> puffs{{{0.0f, 0.1f, 0.0f, 0.6f}, {0.55f, 0.0f, 0.1f, 0.45f},
                                          {-0.6f, -0.05f, 0.0f, 0.42f}, {0.25f, 0.35f, -0.1f, 0.4f},
                                          {-0.25f, 0.3f, 0.15f, 0.38f}}};
    for (const glm::vec4 p : puffs) model.parts.push_back({sphere, puff, glm::vec3(p), {}, glm::vec3(p.w)});
    model.reach = 1.05f;
    return model;
}

// A striped envelope over a wicker basket on four lines; 1.8 tall.
Model balloonModel() {
    Model model;
    Material envelope = Material::glossy({1.0f, 1.0f, 1.0f, 1.0f}, 40.0f, 0.5f);
    envelope.texture = Textures::stripes(64, 6, {1.0f, 0.35f, 0.3f, 1.0f}, {1.0f, 0.85f, 0.3f, 1.0f});
    model.parts.push_back({Mesh::sphere(0.6f, 28, 18), envelope, {0.0f, 0.6f, 0.0f}, {}, {1.0f, 1.15f, 1.0f}});
    model.parts.push_back({Mesh::box({0.3f, 0.22f, 0.3f}, 0.03f), Material::matte({0.6f, 0.42f, 0.22f, 1.0f}),
                           {0.0f, -0.55f, 0.0f}});
    const MeshRef line = Mesh::cylinder(0.01f, 0.55f, 4);
    const Material rope = Material::matte({0.3f, 0.25f, 0.2f, 1.0f});
    for (const glm::vec2 c : {glm::vec2(1, 1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(-1, -1)})
        model.parts.push_back({line, rope, {0.13f * c.x, -0.2f, 0.13f * c.y}, {-12.0f * c.y, 0.0f, 12.0f * c.x}});
    model.reach = 1.3f;
    return model;
}

// A banded globe in a tilted ring; 3 across with the ring.
Model planetModel() {
    Model model;
    Material globe = Material::glossy({1.0f, 1.0f, 1.0f, 1.0f}, 20.0f, 0.2f);
    globe.texture = Textures::stripes(64, 7, {0.95f, 0.62f, 0.42f, 1.0f}, {0.8f, 0.45f, 0.55f, 1.0f});
    globe.emissive = {0.12f, 0.06f, 0.08f};
    Material ring = Material::matte({0.85f, 0.8f, 0.95f, 0.8f});
    ring.emissive = {0.15f, 0.14f, 0.2f};
    model.parts.push_back({Mesh::sphere(0.9f, 32, 20), globe});
    model.parts.push_back({Mesh::torus(1.35f, 0.12f, 48, 8), ring, {}, {18.0f, 0.0f, 12.0f}, {1.0f, 0.12f, 1.0f}});
    model.reach = 1.5f;
    return model;
}

// A lumpy grey rock; 1 across.
Model asteroidModel() {
    Model model;
    Material rock = Material::matte({0.55f, 0.52f, 0.58f, 1.0f});
    rock.texture = Textures::clouds(64, 9);
    const MeshRef lump = Mesh::sphere(0.4f, 9, 6);
    model.parts.push_back({lump, rock, {}, {10.0f, 30.0f, 0.0f}, {1.2f, 0.8f, 0.95f}});
    model.parts.push_back({lump, rock, {0.25f, 0.1f, 0.05f}, {0.0f, 60.0f, 20.0f}, {0.6f, 0.55f, 0.7f}});
    model.parts.push_back({lump, rock, {-0.2f, -0.12f, 0.1f}, {40.0f, 0.0f, 0.0f}, {0.55f, 0.6f, 0.5f}});
    model.reach = 0.6f;
    return model;
}

// A red ring round a white bar, standing up and facing down the course, like a no-entry sign;
// 0.36 across, so it covers its tile and leaves the next lanes clear.
Model stopMarkModel() {
    Model model;
    const Material red = glowing({0.95f, 0.12f, 0.12f}, {0.6f, 0.05f, 0.05f});
    Material face = Material::matte({0.9f, 0.15f, 0.15f, 0.55f});
    face.emissive = {0.3f, 0.02f, 0.02f};
    const glm::vec3 upright{90.0f, 0.0f, 0.0f};
    model.parts.push_back({Mesh::torus(0.16f, 0.025f, 32, 8), red, {}, upright});
    model.parts.push_back({Mesh::cylinder(0.15f, 0.01f, 32), face, {}, upright});
    model.parts.push_back({Mesh::box({0.2f, 0.05f, 0.02f}, 0.01f), glowing({1.0f, 1.0f, 1.0f}, {0.6f, 0.6f, 0.6f}), {0.0f, 0.0f, -0.015f}});
    model.glows.push_back({{}, {1.0f, 0.2f, 0.15f, 0.6f}, 0.5f});
    return model;
}

// A board on two posts; the sign's letters stand just in front of it.
Model signBoardModel() {
    Model model;
    Material board = Material::glossy({0.16f, 0.2f, 0.38f, 1.0f}, 30.0f, 0.4f);
    model.parts.push_back({Mesh::box({1.1f, 0.42f, 0.05f}, 0.02f), board, {0.0f, 0.0f, 0.03f}});
    const MeshRef post = Mesh::cylinder(0.03f, 1.05f, 10);
    const Material metal = shiny({0.7f, 0.72f, 0.78f});
    for (const float x : {-0.45f, 0.45f}) model.parts.push_back({post, metal, {x, -0.5f, 0.06f}});
    return model;
}

constexpr int letterSize = 96;
constexpr glm::vec4 letterInk{1.0f, 0.92f, 0.35f, 1.0f};

// The prefixes of the word, each on a canvas as wide as the whole word, left-aligned, so the sign
// fills up letter by letter in place. The renderer measures and draws them when they are first shown.
std::vector<SpriteRef> spelledWord(const std::string& word) {
    std::vector<SpriteRef> prefixes;
    for (size_t length = 1; length <= word.size(); ++length) {
        std::string prefix = word.substr(0, length);
        prefixes.push_back(std::make_shared<const Sprite>(prefix, Lettering{prefix, word, letterSize, true, letterInk}));
    }
    return prefixes;
}

// Drawn once a process: every level's sign spells the same word.
const std::vector<SpriteRef>& finishLettering() {
    static const std::vector<SpriteRef> lettering = spelledWord("finish");
    return lettering;
}

}  // namespace

Props Props::make() {
    Props props;
    props.missile = missileModel();
    props.saucer = saucerModel();
    props.gem1 = jewel(0.07f, 6, {0.25f, 0.95f, 0.45f});
    props.gem5 = jewel(0.09f, 8, {0.3f, 0.6f, 1.0f});
    props.gem10 = jewel(0.115f, 10, {0.85f, 0.35f, 1.0f});
    props.heart = heartModel();
    props.island = islandModel();
    props.cloud = cloudModel();
    props.balloon = balloonModel();
    props.planet = planetModel();
    props.asteroid = asteroidModel();
    props.signBoard = signBoardModel();
    props.stopMark = stopMarkModel();
    props.signStart = Textures::checker(64, 8, glm::vec4(1.0f), {0.1f, 0.1f, 0.12f, 1.0f});
    props.signWord = finishLettering();
    return props;
}

const std::shared_ptr<const Props>& Props::shared() {
    static const std::shared_ptr<const Props> props = std::make_shared<const Props>(make());
    return props;
}

const Model& Props::pickup(PickupKind kind) const {
    switch (kind) {
        case PickupKind::Gem5: return gem5;
        case PickupKind::Gem10: return gem10;
        case PickupKind::Heart: return heart;
        default: return gem1;
    }
}

const Model& Props::scenery(SceneryModel model) const {
    switch (model) {
        case SceneryModel::Cloud: return cloud;
        case SceneryModel::Balloon: return balloon;
        case SceneryModel::Planet: return planet;
        case SceneryModel::Asteroid: return asteroid;
        default: return island;
    }
}

}  // namespace skyhop::GameLook
