#pragma once

#include "app/LaunchOptions.h"
#include "platform/engine/MainLoop.h"

#include <memory>
#include <optional>
#include <string>

namespace skyhop {

class Engine;
class FramePacer;
class Gamepads;
class GlRenderer;
class InputRecorder;
class Log;
class SdlInputSource;
class Window;

// What the game says when it is started for a window on a machine without a display.
inline constexpr const char* noDisplayMessage =
    "skyhop: no display found; run it under xvfb-run, or play headless with 'skyhop autoplay'";

// The game played in a window (in the browser: on the page's canvas). Events become input; each
// display frame runs the game's steps that came due, 60 a second on any display, and draws them.
// Losing focus or being minimised pauses the game; quitting or going to the background saves the
// preference store to disk, with the window's place and size for the next launch.
class WindowedGame {
public:
    // Throws NoDisplayError without a display, std::runtime_error when no window can be made.
    // Its steps keep to real time at 60 a second.
    explicit WindowedGame(const LaunchOptions& options);
    // Its steps keep to the pacer's clock (a test's own gives every frame one step).
    WindowedGame(const LaunchOptions& options, std::unique_ptr<FramePacer> pacer);
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;
    ~WindowedGame();

    // Plays until the window is closed; returns the exit status.
    int run();
    // The loop that plays this game frame by frame (it does not keep the game alive).
    MainLoop mainLoop();
    // One pass of the loop: wait for the frame's slot, take the events, run the game's steps
    // that came due (60 a second), draw them. False once the window has been asked to close.
    bool step();
    Engine& engine() { return *engine_; }
    const GlRenderer& renderer() const { return *renderer_; }
    GlRenderer& renderer() { return *renderer_; }
    Window& window() { return *window_; }
    const Gamepads& gamepads() const { return *gamepads_; }

private:
    bool followFullscreenSetting();
    void screenChanged();
    void sentAway();
    void rememberPlacement();
    void showFrameRate(float frameSeconds);
    void checkpoint();
    int finish();

    LaunchOptions options_;
    // The store and the audio device keep this log, so it is made before and outlives the engine.
    std::unique_ptr<Log> startupLog_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<Gamepads> gamepads_;
    SdlInputSource* input_ = nullptr;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<FramePacer> pacer_;
    std::unique_ptr<InputRecorder> recorder_;
    float fpsSeconds_ = 0.0f;
    int fpsFrames_ = 0;
};

// Plays the game in a window until the player closes it; returns the exit status (2 without a
// display, after saying so).
int playInWindow(const LaunchOptions& options);

}  // namespace skyhop
