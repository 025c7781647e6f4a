#include "scenes/CourseObjects.h"

#include "course/GemDestroy.h"
#include "course/GemSpin.h"
#include "course/finishSign.h"
#include "course/heartSpin.h"
#include "course/missileMove.h"
#include "course/missleRotate.h"
#include "course/move.h"
#include "course/randomSpin.h"
#include "course/rotateSkybox.h"
#include "course/rotateY.h"
#include "course/ufoMove.h"
#include "course/ufoRotate.h"
#include "course/ufoSideMove.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/Course.h"
#include "scenes/CourseRows.h"
#include "scenes/GameLook.h"
#include "scenes/PropLook.h"
#include "state/Tags.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace skyhop {

namespace {

// A ball bouncing on its tile rises from y = 0 to about 1.9 (the cage ball's hop); whatever must
// meet it there spans that height, and stays narrower than a lane so the next lane is safe.
constexpr float reachBottom = 0.0f;
constexpr float reachTop = 2.0f;
constexpr glm::vec3 pickupSize{0.24f, 0.6f, 0.24f};
constexpr float pickupHeight = 0.3f;

struct HazardLook {
    const char* name;
    std::string_view tag;
    float height;          // when the line gives no y
    glm::vec2 footprint;   // x and z of the collider
};

// Colliders from the tile tops to the top of the hop, centred on the object whatever its height.
BoxCollider& addReach(GameObject& object, glm::vec2 footprint, bool trigger) {
    auto& collider = object.addComponent<BoxCollider>();
    const float y = object.transform().position().y;
    collider.size = {footprint.x, reachTop - reachBottom, footprint.y};
    collider.center = {0.0f, (reachTop + reachBottom) / 2.0f - y, 0.0f};
    collider.isTrigger = trigger;
    // A hit costs health and nothing else: the ball is never shoved off its tile.
    collider.pushes = false;
    return collider;
}

GameObject& addPlaced(Scene& scene, const char* name, std::string_view tag, const CourseObject& line, float height) {
    GameObject& object = scene.createObject(name, std::string(tag));
    object.transform().setPosition({line.position.x, line.hasY ? line.position.y : height, line.position.z});
    return object;
}

// The model on a child that spins it, so the flight path and the collider stay as they are.
template <class Spin>
void addSpinningModel(Scene& scene, GameObject& parent, const char* name, const GameLook::Model& model,
                      glm::vec3 eulerDegrees) {
    GameObject& body = scene.createObject(name, "Untagged", &parent);
    body.transform().setLocalEulerAngles(eulerDegrees);
    body.addComponent<Spin>();
    model.addTo(scene, body);
}

// Missiles fly nose first toward smaller z, rolling about their length.
void addMissile(Scene& scene, const CourseObject& line, const GameLook::Props& props) {
    GameObject& missile = addPlaced(scene, "missile", tags::missile, line, 0.45f);
    addReach(missile, {0.3f, 0.4f}, line.trigger);
    auto& flight = missile.addComponent<missileMove>();
    flight.speed = line.speed;
    flight.stepCount = line.stepCount;
    addSpinningModel<missleRotate>(scene, missile, "missleRotate", props.missile, {0.0f, 90.0f, 0.0f});
}

// Saucers turn about the vertical: their model's z axis stands up. One along the course is narrow
// across the lanes; one across the lanes is thin along z, so a ball that has hopped on to the next
// row is out of its way.
template <class Shuttle>
void addSaucer(Scene& scene, const CourseObject& line, const GameLook::Props& props, const char* name,
               glm::vec2 footprint, float Shuttle::*distance) {
    GameObject& ufo = addPlaced(scene, name, tags::ufo, line, 0.75f);
    addReach(ufo, footprint, line.trigger);
    auto& shuttle = ufo.addComponent<Shuttle>();
    shuttle.*distance = line.distance;
    shuttle.speed = line.speed;
    addSpinningModel<ufoRotate>(scene, ufo, "ufoRotate", props.saucer, {-90.0f, 0.0f, 0.0f});
}

// Invisible by itself, so a sign hovers over it at the height the ball bounces through.
void addStopMove(Scene& scene, const CourseObject& line, const GameLook::Props& props) {
    GameObject& volume = addPlaced(scene, "stopMove", tags::stopMove, line, 0.0f);
    addReach(volume, {0.3f, 0.3f}, true);
    GameObject& mark = scene.createObject("stopMark", "Untagged", &volume);
    mark.transform().setLocalPosition({0.0f, 0.55f - volume.transform().position().y, 0.0f});
    props.stopMark.addTo(scene, mark);
}

// Scenery stands beside the track, never over it nor in the ball's flight above it: far enough to
// its side that no part of its model reaches the lanes, however the model turns.
float besideTrack(float x, const GameLook::Model& model) {
    const float trackEdge = Course::laneX(Course::lanes - 1) + GameLook::tileSize.x / 2.0f;
    constexpr float gap = 0.1f;
    const float nearest = trackEdge + gap + model.reach;
    return std::abs(x) >= nearest ? x : std::copysign(nearest, x);
}

// The model turns on a child, so a drifting piece keeps drifting straight down the course.
void addScenery(Scene& scene, const CourseObject& line, const GameLook::Props& props) {
    const GameLook::Model& model = props.scenery(line.model);
    GameObject& scenery = addPlaced(scene, "scenery", "Untagged", line, -1.5f);
    const glm::vec3 placed = scenery.transform().position();
    scenery.transform().setPosition({besideTrack(placed.x, model), placed.y, placed.z});
    if (line.drift) scenery.addComponent<move>();
    GameObject& body = scene.createObject("sceneryModel", "Untagged", &scenery);
    if (line.spin.x || line.spin.y || line.spin.z) {
        auto& spin = body.addComponent<rotateY>();
        spin.spinX = line.spin.x ? 1 : 0;
        spin.spinY = line.spin.y ? 1 : 0;
        spin.spinZ = line.spin.z ? 1 : 0;
    }
    if (line.tumble) body.addComponent<randomSpin>();
    model.addTo(scene, body);
}

void addObjectLine(Scene& scene, const CourseObject& line, const GameLook::Props& props) {
    switch (line.kind) {
        case ObjectKind::Missile: addMissile(scene, line, props); break;
        case ObjectKind::Ufo: addSaucer(scene, line, props, "ufo", {0.3f, 0.4f}, &ufoMove::zDistance); break;
        case ObjectKind::SideUfo: addSaucer(scene, line, props, "sideUfo", {0.4f, 0.2f}, &ufoSideMove::xDistance); break;
        case ObjectKind::StopMove: addStopMove(scene, line, props); break;
        case ObjectKind::Scenery: addScenery(scene, line, props); break;
        case ObjectKind::Tutorial: break;  // the tutorial's lesson hangs its marker's bars there
        case ObjectKind::Theme: break;  // the course's look, not an object
    }
}

// Gems and hearts hover over their cell where the bouncing ball passes through them; the ball
// counts them by their tag, GemDestroy removes them.
void addPickup(Scene& scene, PickupKind kind, glm::vec3 cell, const GameLook::Props& props) {
    const std::string tag(pickupOf(kind).tag);
    GameObject& pickup = scene.createObject(tag, tag);
    pickup.transform().setPosition(cell + glm::vec3(0.0f, pickupHeight, 0.0f));
    auto& collider = pickup.addComponent<BoxCollider>();
    collider.size = pickupSize;
    collider.pushes = false;
    pickup.addComponent<GemDestroy>();
    if (kind == PickupKind::Heart)
        addSpinningModel<heartSpin>(scene, pickup, "heartSpin", props.heart, {-90.0f, 0.0f, 0.0f});
    else
        addSpinningModel<GemSpin>(scene, pickup, "GemSpin", props.pickup(kind), glm::vec3(0.0f));
}

// A pickup is its collider, the spinning object under it and the parts of its model.
int pickupPlacesPerRow(const GameLook::Props& props) {
    const int largest = std::max({props.gem1.objectCount(), props.gem5.objectCount(), props.gem10.objectCount(),
                                  props.heart.objectCount()});
    return Course::lanes * (2 + largest);
}

void addPickups(CourseRows& rows, const std::shared_ptr<const GameLook::Props>& props) {
    rows.addPart(pickupPlacesPerRow(*props), [&rows, props](int row) {
        const Course::Row& cells = rows.course().rows[static_cast<size_t>(row)];
        for (int lane = 0; lane < Course::lanes; ++lane) {
            const PickupKind kind = cells.pickups[static_cast<size_t>(lane)];
            if (kind != PickupKind::None)
                addPickup(rows.scene(), kind, {Course::laneX(lane), 0.0f, Course::rowZ(row)}, *props);
        }
    });
}

std::optional<glm::vec3> firstWinTile(const Course& course) {
    for (int row = 0; row < static_cast<int>(course.rows.size()); ++row)
        for (int lane = 0; lane < Course::lanes; ++lane)
            if (course.rows[static_cast<size_t>(row)].tiles[static_cast<size_t>(lane)] == TileKind::Win)
                return glm::vec3(Course::laneX(lane), 0.0f, Course::rowZ(row));
    return std::nullopt;
}

// On posts just beyond the first win tile, kept over the course where the camera sees it whole,
// its face toward the ball coming up the course.
void addFinishSign(Scene& scene, const Course& course, const GameLook::Props& props) {
    const std::optional<glm::vec3> win = firstWinTile(course);
    if (!win) return;
    GameObject& sign = scene.createObject("finishSign");
    sign.transform().setPosition({std::clamp(win->x, -0.6f, 0.6f), 0.95f, win->z + 0.6f});
    auto& face = sign.addComponent<SpriteRenderer>(props.signStart, glm::vec2(0.95f, 0.34f));
    face.facesCamera = false;
    auto& spelling = sign.addComponent<finishSign>();
    std::tie(spelling.f, spelling.fi, spelling.fin, spelling.fini, spelling.finis, spelling.finish) =
        std::tie(props.signWord[0], props.signWord[1], props.signWord[2], props.signWord[3], props.signWord[4],
                 props.signWord[5]);
    props.signBoard.addTo(scene, sign);
}

}  // namespace

void addCourseObjects(Scene& scene, CourseRows& rows) {
    const auto& props = GameLook::Props::shared();
    scene.createObject("rotateSkybox").addComponent<rotateSkybox>();
    addPickups(rows, props);
    for (const CourseObject& line : rows.course().objects) addObjectLine(scene, line, *props);
    addFinishSign(scene, rows.course(), *props);
}

}  // namespace skyhop
