#include "scenes/TutorialLesson.h"

#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/Course.h"
#include "scenes/GameLook.h"
#include "scenes/MenuLook.h"
#include "scenes/RunPages.h"
#include "state/Tags.h"
#include "tutorial/Tutorial1.h"

#include <initializer_list>
#include <string>

namespace skyhop {

namespace {

// The lesson sits where the run's pages do, 1.2 in front of the camera, where the view is about
// 0.78 wide and 1.38 high.
constexpr float lessonDistance = 1.2f;
// The marker's bars hang where a bouncing ball rises into them (its top peaks near 2.0), low
// enough that the ball is held below 1.2 and the lanes stay locked while the panel shows, and
// high above a ball gliding in from the row before. The bar stands on two posts beside the
// course, so that it reads as a gate the ball must not pass before the lesson.
constexpr float markerBottom = 1.28f;
constexpr glm::vec3 markerSize{2.6f, 0.06f, 0.24f};
constexpr float postX = 1.38f;
constexpr float postRadius = 0.05f;
constexpr float postFoot = -0.6f;  // below the tiles, where the course's islands hang

using MenuLook::gold;
using MenuLook::white;
constexpr glm::vec4 panelColor{0.1f, 0.16f, 0.36f, 0.9f};
constexpr glm::vec4 dimColor{0.02f, 0.04f, 0.12f, 0.55f};
constexpr glm::vec4 ballColor{1.0f, 0.5f, 0.3f, 1.0f};
constexpr glm::vec4 tileColor{0.55f, 0.62f, 0.95f, 1.0f};
constexpr glm::vec4 fakeColor{1.0f, 0.25f, 0.25f, 1.0f};
constexpr glm::vec4 greenLow = MenuLook::green.bottom, greenHigh = MenuLook::green.top;

struct Symbol {
    const char* glyph;
    glm::vec4 color;
};

struct Instruction {
    const char* name;
    const char* title;
    std::initializer_list<Symbol> picture;  // large symbols in a row between the title and the words
    std::initializer_list<const char*> lines;
};

// The panels sit low in the view, under the held ball (at the middle of the view) and the course
// ahead, over the Continue button.
GameObject& addInstruction(Scene& scene, GameObject& lesson, const Instruction& instruction) {
    GameObject& panel = addPanel(scene, lesson, instruction.name, {0.0f, -0.31f}, {0.74f, 0.44f}, panelColor);
    const std::string name = instruction.name;
    addText(scene, panel, name + "Title", instruction.title, 58, gold, {0.0f, 0.15f});
    float x = -0.11f * static_cast<float>(instruction.picture.size() - 1);
    for (const Symbol& symbol : instruction.picture) {
        addText(scene, panel, name + "Picture", symbol.glyph, 100, symbol.color, {x, 0.04f});
        x += 0.22f;
    }
    float y = -0.08f;
    for (const char* line : instruction.lines) {
        addText(scene, panel, name + "Line", line, 40, white, {0.0f, y});
        y -= 0.055f;
    }
    return panel;
}

GameObject& addOverlay(Scene& scene, GameObject& lesson) {
    GameObject& overlay = addPanel(scene, lesson, "transparent", {0.0f, 0.0f}, {1.2f, 1.8f}, dimColor);
    // Behind the panels, still in front of the course.
    overlay.transform().setLocalPosition({0.0f, 0.0f, 0.02f});
    return overlay;
}

Material gateGlow() {
    Material glow = Material::glossy({1.0f, 0.8f, 0.25f, 1.0f}, 40.0f, 0.6f);
    glow.emissive = {0.6f, 0.45f, 0.1f};
    return glow;
}

Material gateWhite() { return Material::glossy({0.95f, 0.95f, 1.0f, 1.0f}, 30.0f, 0.5f); }

// The bar in bands of gold and white, as a barrier across a road is painted.
void addGateBands(Scene& scene, GameObject& gate) {
    constexpr int bands = 9;
    const float width = markerSize.x / static_cast<float>(bands);
    const MeshRef band = Mesh::box({width, markerSize.y, markerSize.z}, 0.01f);
    for (int i = 0; i < bands; ++i) {
        GameObject& part = scene.createObject("tutorialBand", "Untagged", &gate);
        part.transform().setLocalPosition({(static_cast<float>(i) + 0.5f) * width - markerSize.x / 2.0f, 0.0f, 0.0f});
        part.addComponent<MeshRenderer>(band, i % 2 == 0 ? gateGlow() : gateWhite());
    }
}

// A post of a gate and the lamp on its top, beside the course at x.
void addGatePost(Scene& scene, GameObject& gate, float x) {
    const float height = markerBottom + markerSize.y - postFoot;
    GameObject& post = scene.createObject("tutorialPost", "Untagged", &gate);
    post.transform().setLocalPosition({x, postFoot - markerBottom - markerSize.y / 2.0f + height / 2.0f, 0.0f});
    post.addComponent<MeshRenderer>(Mesh::cylinder(postRadius, height, 16), gateWhite());
    GameObject& lamp = scene.createObject("tutorialLamp", "Untagged", &gate);
    lamp.transform().setLocalPosition({x, markerSize.y / 2.0f + 0.06f, 0.0f});
    lamp.addComponent<MeshRenderer>(Mesh::sphere(0.09f, 16, 10), gateGlow());
}

// One gate across all lanes over each row the course's "tutorial" lines name: a banded bar the
// ball rises into, on two posts. The gates are the marker's children, so showing and hiding the
// marker arms and disarms them all.
GameObject& addMarker(Scene& scene, const Course& course) {
    GameObject& marker = scene.createObject("tutorial", std::string(tags::tutorial));
    for (const CourseObject& line : course.objects) {
        if (line.kind != ObjectKind::Tutorial) continue;
        GameObject& gate = scene.createObject("tutorialBar", std::string(tags::tutorial), &marker);
        gate.transform().setLocalPosition({0.0f, markerBottom + markerSize.y / 2.0f, line.position.z});
        gate.addComponent<BoxCollider>().size = markerSize;
        addGateBands(scene, gate);
        for (const float x : {-postX, postX}) addGatePost(scene, gate, x);
    }
    marker.setActive(false);
    return marker;
}

// A red glow laid on the course's first fake tile.
GameObject* addFakeRed(Scene& scene, const Course& course) {
    for (int row = 0; row < static_cast<int>(course.rows.size()); ++row)
        for (int lane = 0; lane < Course::lanes; ++lane) {
            if (course.rows[static_cast<size_t>(row)].tiles[static_cast<size_t>(lane)] != TileKind::Fake) continue;
            GameObject& mark = scene.createObject("fakered");
            mark.transform().setPosition({Course::laneX(lane), 0.006f, Course::rowZ(row)});
            Material red = Material::glossy({1.0f, 0.2f, 0.22f, 0.7f}, 30.0f, 0.4f);
            red.emissive = {0.5f, 0.05f, 0.05f};
            const glm::vec3 size{GameLook::tileSize.x, 0.01f, GameLook::tileSize.z};
            mark.addComponent<MeshRenderer>(Mesh::box(size, 0.004f), red);
            return &mark;
        }
    return nullptr;
}

}  // namespace

TutorialLesson addTutorialLesson(Scene& scene, GameObject& camera, const Course& course) {
    GameObject& lesson = scene.createObject("lesson", "Untagged", &camera);
    lesson.transform().setLocalPosition({0.0f, 0.0f, lessonDistance});
    TutorialLesson objects;
    objects.transparent = &addOverlay(scene, lesson);
    objects.tapleft = &addInstruction(scene, lesson, {"tapleft", "First tap Continue", {{"\u2190", white}, {"\u25CF", ballColor}, {"\u2192", white}},
                                                      {"Continue lets the ball go,", "then swipe left or right", "or press \u2190 \u2192 to hop"}});
    objects.gaps = &addInstruction(scene, lesson, {"gaps", "Watch out for gaps!", {{"\u25A0", tileColor}, {"\u25A1", white}, {"\u25A0", tileColor}},
                                                   {"No tile, no bounce!", "Tap Continue, then hop high", "in the bounce, to a tile"}});
    objects.fake = &addInstruction(scene, lesson, {"fake", "Fake tiles!", {{"\u25A0", tileColor}, {"\u25A0", fakeColor}, {"\u25A0", tileColor}},
                                                   {"Fake tiles let you fall!", "Tap Continue, then hop high", "in the bounce, past the red one"}});
    objects.bcontinue = &addButton(scene, lesson, "bcontinue", "Continue", {0.0f, -0.595f}, greenLow, greenHigh, 0.44f);
    objects.tutorial = &addMarker(scene, course);
    objects.fakered = addFakeRed(scene, course);
    return objects;
}

Tutorial1& addTutorial1(GameObject& ball, const TutorialLesson& lesson) {
    auto& steering = ball.addComponent<Tutorial1>();
    steering.tapleft = lesson.tapleft;
    steering.transparent = lesson.transparent;
    steering.gaps = lesson.gaps;
    steering.fake = lesson.fake;
    steering.fakered = lesson.fakered;
    steering.bcontinue = lesson.bcontinue;
    steering.tutorial = lesson.tutorial;
    return steering;
}

}  // namespace skyhop
