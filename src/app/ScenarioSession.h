#pragma once

#include "app/ScenarioScript.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace skyhop {

struct GameContext;

// Passed and failed expectations over all files of one `skyhop scenario` run.
struct ScenarioTally {
    int passed = 0;
    int failed = 0;
};

// One scenario file's run: a fresh headless engine with its own preference store (in a new
// temporary data folder unless one is given), scripted input and a fixed frame time.
class ScenarioSession {
public:
    ScenarioSession(std::filesystem::path file, const std::optional<std::filesystem::path>& dataDir,
                    ScenarioTally& tally);
    ~ScenarioSession();

    Engine& engine() { return *engine_; }
    GameContext& context() { return *context_; }
    const std::filesystem::path& file() const { return file_; }
    // A path named in the file, taken relative to the file's folder.
    std::filesystem::path resolve(const std::string& relative) const;

    float frameSeconds = 1.0f / 60.0f;

    void runFrame(FrameInput input = {});
    void runFrames(int count);
    // Runs frames until done() holds, at most maxFrames; false when it never did.
    template <class Condition>
    bool runUntil(Condition done, int maxFrames) {
        for (int frame = 0; frame < maxFrames && !done(); ++frame) runFrame();
        return done();
    }

    // Counts one expectation; a failed one prints "FILE:LINE: expected ..., got ...".
    void expect(int line, bool passed, const std::string& expected, const std::string& got);

private:
    std::filesystem::path file_;
    std::filesystem::path dataDir_;
    bool ownsDataDir_ = false;
    ScenarioTally& tally_;
    std::unique_ptr<Engine> engine_;
    std::shared_ptr<GameContext> context_;
    ScriptedInput* input_ = nullptr;
};

}  // namespace skyhop
