#include "app/HeadlessGame.h"

#include "app/Startup.h"
#include "scenes/GameContext.h"

#include <cstdlib>
#include <iostream>
#include <system_error>

namespace skyhop {

namespace {

// Throws std::filesystem::filesystem_error naming the folder when TMPDIR (else /tmp) is missing,
// is no folder, or takes no new folder.
std::filesystem::path makeTemporaryFolder() {
    const char* variable = std::getenv("TMPDIR");
    const std::filesystem::path temporary = variable && *variable ? variable : "/tmp";
    std::error_code error;
    if (!std::filesystem::is_directory(temporary, error))
        throw std::filesystem::filesystem_error("temporary folder", temporary,
                                                error ? error : std::make_error_code(std::errc::not_a_directory));
    std::string pattern = (temporary / "skyhop-headless-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::filesystem::filesystem_error("temporary folder", temporary, std::error_code(errno, std::generic_category()));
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
    if (!savedAtQuit_) saveAtQuit();
    engine_.reset();
    context_.reset();
    if (ownsDataDir_) {
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }
}

bool HeadlessGame::saveAtQuit() {
    savedAtQuit_ = true;
    const std::string unsaved = engine_->prefs().saveAtQuit();
    // A temporary folder goes at the end anyway: nothing of it was the player's.
    if (unsaved.empty() || ownsDataDir_) return true;
    std::cerr << "skyhop: " << unsaved << std::endl;
    return false;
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
