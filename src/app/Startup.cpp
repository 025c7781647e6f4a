/*
 * Prepares what a run needs before it can play: the preference store, the service settings, the
 * table of scene builders and clean shared counters. The settings from readServiceSettings are
 * what registerScenes takes, and registerScenes also needs an engine that already has its
 * preferences and log, since the services are built on them. After that the engine's SceneManager
 * finds each builder by its scene number.
 */
#include "app/Startup.h"

#include "platform/engine/Engine.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PreferenceStore.h"
#include "ball/playerControl.h"
#include "menus/currentGems.h"
#include "menus/levelChange.h"
#include "menus/nextLevel.h"
#include "scenes/BallShopScene.h"
#include "scenes/DemoScene.h"
#include "scenes/GameContext.h"
#include "scenes/HomeScene.h"
#include "scenes/LevelScene.h"
#include "scenes/LevelSelectScene.h"
#include "scenes/SettingsScene.h"
#include "scenes/TestScene.h"
#include "state/PreferenceKeys.h"
#include "state/SceneNumbers.h"
#include "state/Static.h"
#include "state/Tags.h"
#include "tutorial/Tutorial1.h"

namespace skyhop {

namespace {
// Scenes outside the game's numbers: a scene the scenario tests probe the engine with, and the
// look of the game on one screen.
constexpr int testScene = 98;
constexpr int demoScene = 99;
}  // namespace

std::filesystem::path dataFolderOf(const LaunchOptions& options) {
    std::filesystem::path folder = options.dataDir ? *options.dataDir : DataFolder::locate();
    // A course of one's own plays on a store of its own beside the player's, never on the player's.
    if (options.course) folder /= ownCourseFolder;
    // With a data folder of data, a run with a course gets data/own-course and a run without one
    // gets data itself.
    return folder;
}

std::unique_ptr<PreferenceStore> openPreferenceStore(const LaunchOptions& options, Log& log) {
    std::unique_ptr<PreferenceStore> store = PreferenceStore::openIn(dataFolderOf(options), log);
    // Done before the store is handed out, so no caller reads from it ahead of the range check.
    store->dropOutOfRange(keyRanges());
    return store;
}

ServiceSettings readServiceSettings(bool withUserFile, Log& log) {
    const std::filesystem::path shipped = GameContext::defaultContentDir() / "settings.toml";
    return ServiceSettings::read(shipped, withUserFile ? ServiceSettings::userFile() : std::nullopt, log);
}

std::shared_ptr<GameContext> registerScenes(Engine& engine, ServiceSettings settings) {
    GameServices services = GameServices::standIns(engine.prefs(), engine.log(), std::move(settings));
    // Builders that need the context capture this pointer by value, so it stays alive for them
    // even if the caller drops the one returned.
    auto context = std::make_shared<GameContext>(
        GameContext{SoundBank::shared(), std::move(services), GameContext::defaultContentDir(), {}, {}});
    engine.scriptedContactTarget = std::string(tags::player);
    SceneManager& manager = engine.scenes();
    for (int level = scenes::firstLevel; level <= scenes::lastLevel; ++level)
        manager.registerBuilder(level, [context](Scene& scene, const SceneRequest& request) {
            // One builder body serves every level: the loop's number is not captured, so the level
            // has to be told from the request.
            buildLevelScene(scene, request, *context);
        });
    manager.registerBuilder(scenes::home, [context](Scene& scene, const SceneRequest&) { buildHomeScene(scene, *context); });
    manager.registerBuilder(scenes::levelSelect,
                            [context](Scene& scene, const SceneRequest&) { buildLevelSelectScene(scene, *context); });
    manager.registerBuilder(scenes::ballShop, [](Scene& scene, const SceneRequest&) { buildBallShopScene(scene); });
    manager.registerBuilder(scenes::settings,
                            [context](Scene& scene, const SceneRequest&) { buildSettingsScene(scene, *context); });
    // Registered without a wrapper, so buildTestScene and buildDemoScene must themselves accept
    // the arguments a builder is called with.
    manager.registerBuilder(testScene, buildTestScene);
    manager.registerBuilder(demoScene, buildDemoScene);
    return context;
}

// These are statics, which outlive any one engine: a second game in the same process would
// otherwise start with the counts and dead flags of the first. A new static of this kind has to be
// added here by hand.
void resetSharedState() {
    Static::currentSteps = 0;
    Static::currentGems = 0;
    Static::currentRedHearts = 0;
    currentGems::currentGemss = 0.0f;
    playerControl::dead = false;
    Tutorial1::dead = false;
    nextLevel::picklevel = 0.0f;
    levelChange::canPlay = 0;
}

}  // namespace skyhop
