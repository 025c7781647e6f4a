#include "app/WindowedGame.h"

#include "app/PageState.h"
#include "app/Startup.h"
#include "app/StopSignal.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/core/AtomicFile.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/SdlInputSource.h"
#include "platform/render/FramePacer.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Window.h"
#include "platform/store/PreferenceStore.h"
#include "scenes/Course.h"
#include "scenes/GameContext.h"
#include "state/SceneNumbers.h"

#include <SDL.h>

#include <cmath>
#include <iostream>

namespace skyhop {

namespace {

Window::Settings windowSettings(const LaunchOptions& options) {
    Window::Settings settings;
    settings.width = options.windowWidth;
    settings.height = options.windowHeight;
    settings.fullscreen = options.fullscreen;
    return settings;
}

}  // namespace

WindowedGame::WindowedGame(const LaunchOptions& options) : WindowedGame(options, std::make_unique<FramePacer>()) {}

WindowedGame::WindowedGame(const LaunchOptions& options, std::unique_ptr<FramePacer> pacer)
    : options_(options),
      startupLog_(std::make_unique<Log>()),
      window_(std::make_unique<Window>(windowSettings(options))),
      renderer_(std::make_unique<GlRenderer>()),
      pacer_(std::move(pacer)) {
    auto input = std::make_unique<SdlInputSource>();
    input_ = input.get();
    SdlAudioDevice::Options audio;
    audio.muted = options.mute;
    engine_ = std::make_unique<Engine>(Engine::Backends{std::move(input), SdlAudioDevice::openOrSilent(audio, *startupLog_),
                                                        openPreferenceStore(options, *startupLog_)});
    engine_->log().setEchoInfo(options.verbose);
    const std::shared_ptr<GameContext> context = registerScenes(*engine_, readServiceSettings(true, engine_->log()));
    // The sounds are made while the first frames are drawn; a voice started sooner waits for them.
    context->sounds.synthesizeInBackground();
    // A course of one's own starts at once, in the first level after the tutorial.
    if (options.course) context->ownCourse = *options.course;
    const int first = options.course ? scenes::firstLevel + 1 : scenes::home;
    screenChanged();
    // Built before the first frame, as a recorded session's replay builds it.
    engine_->scenes().load(first);
    engine_->scenes().applyPendingLoad();
    if (options.recordFile) {
        const Screen& screen = engine_->screen();
        recorder_ = std::make_unique<InputRecorder>(InputRecorder::Start{1, screen.width, screen.height, first});
    }
}

WindowedGame::~WindowedGame() {
    // The scene's components may still reach the renderer's window and the devices as they go.
    engine_.reset();
}

int WindowedGame::run() { return runMainLoop(mainLoop()); }

MainLoop WindowedGame::mainLoop() {
    MainLoop loop;
    loop.frame = [this] { return !StopSignal::requested() && step(); };
    loop.finish = [this] { return finish(); };
    loop.sentAway = [this] { sentAway(); };
    loop.state = [this] { return pageState(*engine_); };
    return loop;
}

int WindowedGame::finish() {
    const std::string unsaved = engine_->hasPrefs() ? engine_->prefs().saveAtQuit() : std::string();
    if (!unsaved.empty()) std::cerr << "skyhop: " << unsaved << '\n';
    if (recorder_) {
        recorder_->end(engine_->scenes().activeSceneNumber());
        recorder_->write(*options_.recordFile);
    }
    return StopSignal::requested() ? StopSignal::exitStatus() : 0;
}

// One pass of the loop: wait for the frame's slot, take the events, run the frame, draw it.
bool WindowedGame::step() {
    const float frameSeconds = pacer_->nextFrame();
    const Window::Events events = window_->pollEvents([this](const SDL_Event& event) { input_->handleEvent(event); });
    if (events.focusLost || events.background) sentAway();
    if (events.focusGained) {
        engine_->focusRegained();
        if (recorder_) recorder_->resume();
    }
    if (events.quit) return false;
    if (events.resized) {
        screenChanged();
        if (recorder_) recorder_->resize(engine_->screen().width, engine_->screen().height);
    }
    engine_->frame(frameSeconds);
    if (recorder_) recorder_->record(engine_->wholeInput(), frameSeconds);
    if (options_.showFps) showFrameRate(frameSeconds);
    renderer_->draw(*engine_);
    window_->swap();
    return true;
}

void WindowedGame::screenChanged() {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_->handle(), &width, &height);
    const Screen screen = window_->screen();
    engine_->screen() = screen;
    input_->setWindowSize(width, height, screen.width, screen.height);
}

void WindowedGame::sentAway() {
    engine_->requestPause();
    if (recorder_) recorder_->pause();
    checkpoint();
}

void WindowedGame::showFrameRate(float frameSeconds) {
    fpsSeconds_ += frameSeconds;
    ++fpsFrames_;
    if (fpsSeconds_ < 0.5f) return;
    renderer_->setOverlay(std::to_string(static_cast<int>(std::lround(fpsFrames_ / fpsSeconds_))) + " fps");
    fpsSeconds_ = 0.0f;
    fpsFrames_ = 0;
}

void WindowedGame::checkpoint() {
    if (engine_->hasPrefs()) engine_->prefs().checkpoint();
}

namespace {

// A course of one's own is read first, so that its faults are told before a window opens.
bool ownCourseReadable(const LaunchOptions& options) {
    if (!options.course) return true;
    try {
        Course::load(*options.course);
        return true;
    } catch (const CourseError& error) {
        std::cerr << "skyhop: " << error.what() << '\n';
        return false;
    }
}

// The session is written at quit; a place it cannot go is told now, before anything is played.
bool recordFileWritable(const LaunchOptions& options) {
    if (!options.recordFile) return true;
    try {
        AtomicFile::checkWritable(*options.recordFile);
        return true;
    } catch (const std::runtime_error& error) {
        std::cerr << "skyhop: --record: " << error.what() << '\n';
        return false;
    }
}

}  // namespace

int playInWindow(const LaunchOptions& options) {
    if (!Window::displayAvailable()) {
        std::cerr << noDisplayMessage << '\n';
        return 2;
    }
    if (!ownCourseReadable(options) || !recordFileWritable(options)) return 2;
    try {
        // The loop keeps the game: in the browser it plays on after this returns.
        const auto game = std::make_shared<WindowedGame>(options);
        MainLoop loop = game->mainLoop();
        loop.owner = game;
        return runMainLoop(std::move(loop));
    } catch (const NoDisplayError&) {
        std::cerr << noDisplayMessage << '\n';
        return 2;
    } catch (const StoreError&) {
        throw;
    } catch (const std::filesystem::filesystem_error&) {
        // A path that cannot be used is told by main, as in every command.
        throw;
    } catch (const std::runtime_error& error) {
        std::cerr << "skyhop: " << error.what() << '\n';
        return 1;
    }
}

}  // namespace skyhop
