#include "app/ScenarioSession.h"

#include "app/Startup.h"
#include "platform/store/PreferenceStore.h"

#include <cstdlib>
#include <iostream>
#include <system_error>

namespace skyhop {

namespace {

std::filesystem::path makeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "skyhop-scenario-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "cannot create " + pattern);
    return pattern;
}

}  // namespace

ScenarioSession::ScenarioSession(std::filesystem::path file, const std::optional<std::filesystem::path>& dataDir,
                                 ScenarioTally& tally)
    : file_(std::move(file)), tally_(tally) {
    ownsDataDir_ = !dataDir;
    dataDir_ = dataDir ? *dataDir : makeTemporaryFolder();
    auto input = std::make_unique<ScriptedInput>();
    input_ = input.get();
    Log startupLog;
    startupLog.setEcho(false);
    LaunchOptions options;
    options.dataDir = dataDir_;
    engine_ = std::make_unique<Engine>(Engine::Backends{std::move(input), nullptr, openPreferenceStore(options, startupLog)});
    for (const Log::Line& line : startupLog.lines())
        line.level == Log::Level::Warning ? engine_->log().warning(line.text) : engine_->log().info(line.text);
    context_ = registerScenes(*engine_);
    resetSharedState();
}

ScenarioSession::~ScenarioSession() {
    engine_.reset();
    context_.reset();
    if (ownsDataDir_) {
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }
}

std::filesystem::path ScenarioSession::resolve(const std::string& relative) const {
    return file_.parent_path() / relative;
}

void ScenarioSession::runFrame(FrameInput input) {
    input_->setNextFrame(std::move(input));
    engine_->frame(frameSeconds);
}

void ScenarioSession::runFrames(int count) {
    for (int frame = 0; frame < count; ++frame) runFrame();
}

void ScenarioSession::expect(int line, bool passed, const std::string& expected, const std::string& got) {
    if (passed) {
        ++tally_.passed;
        return;
    }
    ++tally_.failed;
    std::cout << file_.string() << ":" << line << ": expected " << expected << ", got " << got << std::endl;
}

}  // namespace skyhop
