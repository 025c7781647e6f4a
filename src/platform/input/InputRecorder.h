#pragma once

#include "platform/input/Input.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace skyhop {

// Keeps a windowed session's input, frame by frame, and writes it as a scenario file that plays
// the same game headless: the seed, the screen and the stored preferences the session began
// with, then every frame with its frame time. The session builds its first scene before its
// first frame, as the scenario's `load` does, and records every frame it runs from then on,
// with the input the engine saw in it; the first frame is the one `load` runs, with no input.
//
// Every frame is one command: `frames N` for a run of frames without input, the plain `key`,
// `touch` and `pointer` commands for a frame with one thing in it, and `input ITEM...` for a
// frame with several (a click is a pointer press and a touch beginning), each ITEM being
// `key NAME`, `touch PHASE X Y` (touch 0), `touch ID PHASE X Y` or `pointer X Y`.
class InputRecorder {
public:
    struct Start {
        std::uint32_t seed = 1;
        int screenWidth = 1080;
        int screenHeight = 1920;
        int firstScene = 0;
    };

    explicit InputRecorder(Start start) : start_(start) {}

    // A value the preference store held when the session began.
    void setStartPreference(const std::string& key, float value);
    void setStartPreference(const std::string& key, int value);
    // A scenario command that sets up, before the first scene, what the session began with
    // beyond the preferences (a service's state).
    void addStartCommand(std::string command) { startLines_.push_back(std::move(command)); }

    // Between frames: the screen took a new size; the window lost focus and the game paused;
    // the window has the focus again.
    void resize(int screenWidth, int screenHeight);
    void pause();
    void resume();

    void record(const FrameInput& frame, float frameSeconds);
    // The session ended on this scene: the replay checks that it ends there too, so that the
    // file checks something.
    void end(int lastScene);

    // The scenario so far.
    std::string text() const;
    // Throws std::runtime_error naming the file when it cannot be written.
    void write(const std::filesystem::path& file) const;

    // The one command that runs this frame's input, or nothing for a frame without any.
    static std::optional<std::string> frameCommand(const FrameInput& frame);

private:
    void flushIdleFrames();
    void setFrameTime(float frameSeconds);

    Start start_;
    std::vector<std::string> startLines_;
    std::vector<std::string> lines_;
    std::optional<float> frameSeconds_;
    bool loaded_ = false;
    int idleFrames_ = 0;
};

}  // namespace skyhop
