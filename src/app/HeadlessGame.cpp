#include "app/HeadlessGame.h"

#include "app/Startup.h"
#include "scenes/GameContext.h"

#include <cstdlib>
#include <system_error>

namespace skyhop {

namespace {

std::filesystem::path makeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "skyhop-headless-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "cannot create " + pattern);
    return pattern;
}

}  // namespace

HeadlessGame::HeadlessGame(const std::optional<std::filesystem::path>& dataDir) {
    ownsDataDir_ = !dataDir;
    dataDir_ = dataDir ? *dataDir : makeTemporaryFolder();
    auto input = std::make_unique<ScriptedInput>();
    input_ = input.get();
    // The store's warnings at open go to the engine's log once it exists.
    Log startupLog;
    startupLog.setEcho(false);
    LaunchOptions options;
    options.dataDir = dataDir_;
    engine_ = std::make_unique<Engine>(Engine::Backends{std::move(input), nullptr, openPreferenceStore(options, startupLog)});
    for (const Log::Line& line : startupLog.lines())
        line.level == Log::Level::Warning ? engine_->log().warning(line.text) : engine_->log().info(line.text);
    // Headless runs play the same everywhere: the user's own settings file is not read.
    context_ = registerScenes(*engine_, readServiceSettings(false, engine_->log()));
    resetSharedState();
}

HeadlessGame::~HeadlessGame() {
    engine_.reset();
    context_.reset();
    if (ownsDataDir_) {
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }
}

void HeadlessGame::load(const SceneRequest& request) {
    engine_->scenes().loadNow(request);
    runFrame();
}

void HeadlessGame::runFrame(FrameInput input) {
    input_->setNextFrame(std::move(input));
    engine_->frame(frameSeconds);
    if (afterFrame) afterFrame();
}

}  // namespace skyhop
