#include "scenes/LevelScene.h"

#include "ball/BallOutline.h"
#include "ball/cameraFollow.h"
#include "ball/ghostBall.h"
#include "ball/ghostRecorder.h"
#include "ball/playerDamage.h"
#include "ball/playerControl.h"
#include "ball/playerSoundFX.h"
#include "ball/playerinstantiate.h"
#include "course/StarEffect.h"
#include "course/fakeTile.h"
#include "course/goodTile.h"
#include "course/redTile.h"
#include "course/tutorialTile.h"
#include "course/winTile.h"
#include "course/yellowTile.h"
#include "menus/ghostMarker.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "scenes/CourseObjects.h"
#include "scenes/CourseRows.h"
#include "scenes/GameContext.h"
#include "scenes/GameLook.h"
#include "scenes/RunPages.h"
#include "scenes/SoundObjects.h"
#include "scenes/ServiceScreens.h"
#include "scenes/TutorialLesson.h"
#include "services/initializeAds.h"
#include "state/BallCatalogue.h"
#include "state/SceneNumbers.h"
#include "state/Static.h"
#include "state/Tags.h"
#include "tutorial/Tutorial1.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace skyhop {

namespace {

// On the tutorial course every ball bounces as high as the cage ball: at the lesson's later halts
// the lanes open only above 1.2, and a bounce of 6 units/s stays above it for three quarters of a
// second (5 units/s: not half of one), long enough for a first player's press to land in it.
constexpr int tutorialJumpHeight = 6;

constexpr glm::vec3 ballStart{0.0f, 1.0f, 0.0f};
// High enough that the cage ball's hop (1.9 over the tiles) tops out well below the pause button,
// low enough that a ball at the top of its bounce stands over rows five or more ahead, leaving
// the next ones in sight.
constexpr glm::vec3 cameraStart{0.0f, 2.3f, -2.0f};
constexpr float cameraPitch = 28.0f;

std::filesystem::path courseFile(const SceneRequest& request, const GameContext& context) {
    if (!request.content.empty()) return request.content;
    return shippedCourseFile(context, request.number);
}

void addStatic(Scene& scene, int level) { scene.createObject("Static").addComponent<Static>().level = level; }

GameObject& addCamera(Scene& scene, Theme theme) {
    GameObject& camera = GameLook::addMainCamera(scene, "cameraFollow", cameraStart, cameraPitch, theme);
    camera.addComponent<cameraFollow>();
    addRunPages(scene, camera);
    return camera;
}

template <class Steering>
void setUpSteering(Steering& steering, int maxSpeed, int jumpHeight) {
    steering.maxSpeed = maxSpeed;
    steering.jumpHeight = jumpHeight;
}

// A ring as wide as one and a half balls: clear inside, where the ball covers it (a see-through
// ball keeps its own colour), then a light band edged in dark, which reads on bright tiles and on
// dark ones alike.
SpriteRef rimPicture() {
    constexpr int size = 64;
    const auto paint = [] {
        std::vector<std::uint8_t> pixels;
        pixels.reserve(size * size * 4);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const glm::vec2 at{(static_cast<float>(x) + 0.5f) / size, (static_cast<float>(y) + 0.5f) / size};
                const float r = glm::length(at - glm::vec2(0.5f)) * 2.0f;
                const float cover = glm::smoothstep(0.58f, 0.62f, r) * (1.0f - glm::smoothstep(0.94f, 1.0f, r));
                const float shade = 1.0f - glm::smoothstep(0.78f, 0.82f, r);
                const glm::vec3 colour = glm::mix(glm::vec3(0.04f, 0.05f, 0.12f), glm::vec3(1.0f), shade);
                for (const float channel : {colour.r, colour.g, colour.b, cover})
                    pixels.push_back(static_cast<std::uint8_t>(channel * 255.0f + 0.5f));
            }
        return pixels;
    };
    static const SpriteRef rim = std::make_shared<const Sprite>("ballRim", size, size, "ballRim 64", paint);
    return rim;
}

void addOutline(Scene& scene, GameObject& ball) {
    GameObject& ring = scene.createObject("ballOutline", "Untagged", &ball);
    ring.addComponent<BallOutline>().ball = &ball;
    ring.addComponent<SpriteRenderer>(rimPicture(), glm::vec2(3.0f * GameLook::ballRadius));
}

// On the tutorial course (a lesson given) the ball steers with the lesson's controller.
GameObject& addBall(Scene& scene, const Ball& entry, const Material& look, const GameLook::Palette& palette,
                    GameContext& context, const TutorialLesson* lesson, ghostRecorder* recorder) {
    const SoundBank& sounds = context.sounds;
    GameObject& ball = scene.createObject(std::string(entry.levelModel), std::string(tags::player));
    ball.setActive(false);
    ball.transform().setPosition(ballStart);
    ball.addComponent<Rigidbody>();
    ball.addComponent<SphereCollider>().radius = GameLook::ballRadius;
    auto& renderer = ball.addComponent<MeshRenderer>(palette.ballMesh, look);
    renderer.castsBlobShadow = true;
    addOutline(scene, ball);
    for (int source = 0; source < 4; ++source) ball.addComponent<AudioSource>();
    if (lesson)
        setUpSteering(addTutorial1(ball, *lesson), entry.maxSpeed, std::max(entry.jumpHeight, tutorialJumpHeight));
    else
        setUpSteering(ball.addComponent<playerControl>(), entry.maxSpeed, entry.jumpHeight);
    auto& sound = ball.addComponent<playerSoundFX>();
    sound.gemSound = sounds.gem;
    sound.youWinSound = sounds.win;
    sound.youLoseSound = sounds.lose;
    sound.bounce = sounds.bounce;
    auto& damage = ball.addComponent<playerDamage>();
    damage.health = entry.health;
    damage.mrenderer = &renderer;
    damage.ratePrompt = context.services.ratePrompt.get();
    damage.ghost = recorder;
    damage.adverts = context.services.adverts.get();
    damage.gameId = context.services.settings.advertsGameId;
    damage.testMode = context.services.settings.advertsTestMode;
    return ball;
}

void addBallModels(Scene& scene, const GameLook::Palette& palette, GameContext& context, const TutorialLesson* lesson,
                   ghostRecorder* recorder) {
    std::array<GameObject*, ballCount> models{};
    for (const Ball& ball : balls)
        models[slotOf(ball)] = &addBall(scene, ball, palette.balls[slotOf(ball)], palette, context, lesson, recorder);
    scene.createObject("playerinstantiate").addComponent<playerinstantiate>().models = models;
}

GameObject& addStarEffect(Scene& scene) {
    GameObject& stars = scene.createPrefab("starFX");
    stars.addComponent<ParticleBurst>();
    stars.addComponent<StarEffect>();
    return stars;
}

GameObject& addTileObject(Scene& scene, TileKind kind, std::string_view tag, glm::vec3 position,
                          const GameLook::Palette& palette, const Material& look) {
    GameObject& tile = scene.createObject(std::string(tileObjectName(kind)), std::string(tag));
    tile.transform().setPosition(position);
    tile.addComponent<MeshRenderer>(palette.tileMesh, look);
    auto& collider = tile.addComponent<BoxCollider>();
    collider.size = GameLook::tileSize;
    return tile;
}

void addTile(Scene& scene, TileKind kind, glm::vec3 position, const Material& look, const GameLook::Palette& palette,
             GameObject& stars, GameContext& context) {
    switch (kind) {
        case TileKind::Good: {
            auto& tile = addTileObject(scene, kind, tags::goodTile, position, palette, look).addComponent<goodTile>();
            tile.starFX = StarEffectSource(&stars);
            tile.yellow = palette.yellow;
            tile.red = palette.red;
            break;
        }
        case TileKind::Yellow: {
            auto& tile = addTileObject(scene, kind, tags::goodTile, position, palette, look).addComponent<yellowTile>();
            tile.starFX = StarEffectSource(&stars);
            tile.red = palette.red;
            break;
        }
        case TileKind::Red:
            addTileObject(scene, kind, tags::goodTile, position, palette, look).addComponent<redTile>().starFX =
                StarEffectSource(&stars);
            break;
        case TileKind::Tutorial: {
            auto& tile = addTileObject(scene, kind, tags::goodTile, position, palette, look).addComponent<tutorialTile>();
            tile.yellow = palette.yellow;
            tile.red = palette.red;
            break;
        }
        case TileKind::Win: {
            auto& tile = addTileObject(scene, kind, tags::winTile, position, palette, look).addComponent<winTile>();
            tile.starFX = StarEffectSource(&stars);
            tile.green = palette.reachedWin;
            tile.ratePrompt = context.services.ratePrompt.get();
            break;
        }
        case TileKind::Fake: {
            GameObject& object = addTileObject(scene, kind, tags::goodTile, position, palette, look);
            object.getComponent<BoxCollider>()->enabled = false;
            object.addComponent<fakeTile>().starFX = StarEffectSource(&stars);
            break;
        }
        case TileKind::None: break;
    }
}

// The course's rows, built near the ball: their tiles first, the pickups over them later in the
// scene's order.
CourseRows& addCourseRows(Scene& scene, std::shared_ptr<const Course> course,
                          std::shared_ptr<const GameLook::Palette> palette, GameObject& stars, GameContext& context) {
    auto& rows = scene.createObject("courseRows").addComponent<CourseRows>(std::move(course));
    rows.addPart(Course::lanes, [&rows, palette, &stars, &context](int row) {
        // Tile tops are at y = 0, where the ball of radius 0.1 rests with its centre at 0.1.
        const float centreY = -GameLook::tileSize.y / 2.0f;
        const Course::Row& cells = rows.course().rows[static_cast<size_t>(row)];
        for (int lane = 0; lane < Course::lanes; ++lane) {
            const TileKind kind = cells.tiles[static_cast<size_t>(lane)];
            const glm::vec3 position{Course::laneX(lane), centreY, Course::rowZ(row)};
            addTile(rows.scene(), kind, position, palette->tile(kind, lane, row), *palette, stars, context);
        }
    });
    return rows;
}

// Preloads a rewarded advert when a control asks; the level binds none to it.
void addInitializeAds(Scene& scene, GameServices& services) {
    auto& preload = scene.createObject("initializeAds").addComponent<initializeAds>();
    preload.adUnits = services.adUnits.get();
    preload.rewardedAdUnitId = services.settings.rewardedAdUnitId;
}

// The level's best run races beside the ball: a pale see-through ball that glows, with no shadow
// and no collider, and a marker under the pause button that says who leads.
void addGhost(Scene& scene, const GameLook::Palette& palette, int level, std::uint64_t course) {
    Material look = Material::glossy({0.85f, 0.95f, 1.0f, 0.42f}, 24.0f, 0.6f);
    look.emissive = {0.35f, 0.45f, 0.55f};
    GameObject& ghost = scene.createObject("ghostBall");
    ghost.transform().setPosition(ballStart);
    ghost.addComponent<MeshRenderer>(palette.ballMesh, look);
    auto& ball = ghost.addComponent<ghostBall>();
    ball.level = level;
    ball.course = course;
    GameObject& marker = scene.createObject("ghostMarker");
    marker.addComponent<RectTransform>(RectTransform::at({0.5f, 1.0f}, {0.0f, -275.0f}, {300.0f, 50.0f}));
    marker.addComponent<TextLabel>("", 34);
    marker.addComponent<ghostMarker>().ghost = &ball;
}

// Records the run, for the ball models' booking to keep as the level's ghost.
ghostRecorder& addGhostRecorder(Scene& scene, int level, std::uint64_t course) {
    auto& recorder = scene.createObject("ghostRecorder").addComponent<ghostRecorder>();
    recorder.level = level;
    recorder.course = course;
    return recorder;
}

// Whatever falls off the course meets this.
void addKillPlane(Scene& scene, const Course& course) {
    const float length = Course::rowZ(static_cast<int>(course.rows.size())) + 40.0f;
    GameObject& plane = scene.createObject("destroyer", std::string(tags::destroyer));
    plane.transform().setPosition({0.0f, -3.0f, length / 2.0f - 10.0f});
    plane.addComponent<BoxCollider>().size = {40.0f, 1.0f, length};
}

}  // namespace

std::string levelCourseName(int level) {
    if (level == scenes::tutorialLevel) return "tutorial.txt";
    const std::string number = std::to_string(level);
    return "level" + std::string(number.size() < 2 ? "0" : "") + number + ".txt";
}

std::filesystem::path shippedCourseFile(const GameContext& context, int level) {
    if (!context.ownCourse.empty()) return context.ownCourse;
    return context.contentDir / "courses" / levelCourseName(level);
}

void buildLevelScene(Scene& scene, const SceneRequest& request, GameContext& context) {
    const std::shared_ptr<const Course> course = context.courses.load(courseFile(request, context));
    const auto palette = std::make_shared<const GameLook::Palette>(GameLook::Palette::make(course->theme));
    addStatic(scene, request.number);
    GameLook::addSky(scene, course->theme);
    GameObject& camera = addCamera(scene, course->theme);
    addHud(scene);
    std::optional<TutorialLesson> lesson;
    if (request.number == scenes::tutorialLevel) lesson = addTutorialLesson(scene, camera, *course);
    // The tutorial's lessons halt the ball, which leaves nothing to race.
    ghostRecorder* recorder = lesson ? nullptr : &addGhostRecorder(scene, request.number, course->checksum);
    addBallModels(scene, *palette, context, lesson ? &*lesson : nullptr, recorder);
    if (recorder) addGhost(scene, *palette, request.number, course->checksum);
    GameObject& stars = addStarEffect(scene);
    CourseRows& rows = addCourseRows(scene, course, palette, stars, context);
    addCourseObjects(scene, rows);
if (GameObject* sign = scene.find("finishSign")) hideBehindRunPages(scene, *sign);
    rows.buildStart();
    addHazardHints(scene);
    addSaveTiles(scene);
    addKillPlane(scene, *course);
    addMusic(scene, context.sounds);
    addInitializeAds(scene, context.services);
    // The tutorial asks for no rating: it has no win page to ask on.
    addServiceScreens(scene, context.services, lesson ? nullptr : scene.find("youWin"));
}

}  // namespace skyhop
