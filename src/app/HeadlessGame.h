#pragma once

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace skyhop {

struct GameContext;

// The whole game without a window: a headless engine with every scene, its own preference
// store (in a new temporary data folder, removed afterwards, unless a folder is given),
// scripted input and a fixed frame time. Scenarios and the bot play through it.
class HeadlessGame {
public:
    explicit HeadlessGame(const std::optional<std::filesystem::path>& dataDir);
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;
    ~HeadlessGame();

    Engine& engine() { return *engine_; }
    GameContext& context() { return *context_; }

    float frameSeconds = 1.0f / 60.0f;
    // Runs after every frame (a film of the game draws it).
    std::function<void()> afterFrame;

    // Loads the scene now, then runs one frame so that it has started. Throws std::runtime_error,
    // with the content file's own message, when the scene does not exist or cannot be built.
    void load(const SceneRequest& request);
    void runFrame(FrameInput input = {});

    // Tries once more what the store could not save and, for a data folder that was given, says on
    // stderr what is still not saved. False then. Runs by itself when the game ends, once.
    bool saveAtQuit();

private:
    std::filesystem::path dataDir_;
    bool ownsDataDir_ = false;
    bool savedAtQuit_ = false;
    std::unique_ptr<Engine> engine_;
    std::shared_ptr<GameContext> context_;
    ScriptedInput* input_ = nullptr;
};

}  // namespace skyhop
