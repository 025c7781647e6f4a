#include "app/Startup.h"

#include "platform/core/Engine.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PreferenceStore.h"
#include "scenes/DemoScene.h"
#include "scenes/TestScene.h"

namespace skyhop {

namespace {
constexpr int homeScene = 0;
// Scenes outside the game's numbers: a scene the scenario tests probe the engine with, and the
// look of the game on one screen.
constexpr int testScene = 98;
constexpr int demoScene = 99;
}  // namespace

std::unique_ptr<PreferenceStore> openPreferenceStore(const LaunchOptions& options, Log& log) {
    const DataFolder folder(options.dataDir ? *options.dataDir : DataFolder::locate());
    return std::make_unique<PreferenceStore>(folder, log);
}

void registerScenes(Engine& engine) {
    SceneManager& scenes = engine.scenes();
    scenes.registerBuilder(testScene, buildTestScene);
    scenes.registerBuilder(demoScene, buildDemoScene);
}

int firstScene(const Engine& engine) {
    return engine.scenes().hasBuilder(homeScene) ? homeScene : demoScene;
}

}  // namespace skyhop
