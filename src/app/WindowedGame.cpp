#include "app/WindowedGame.h"

#include "app/PageState.h"
#include "app/Startup.h"
#include "app/StopSignal.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/core/AtomicFile.h"
#include "platform/engine/Engine.h"
#include "platform/input/Gamepads.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/SdlInputSource.h"
#include "platform/render/FramePacer.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Window.h"
#include "platform/store/PreferenceStore.h"
#include "scenes/Course.h"
#include "scenes/GameContext.h"
#include "services/DailyRewardCalendar.h"
#include "state/PreferenceKeys.h"
#include "state/SceneNumbers.h"

#include <SDL.h>

#include <cmath>
#include <iostream>

namespace skyhop {

namespace {

// A window larger than any display is a stored value gone wrong, not a size to open at.
constexpr int largestWindowSide = 16384;
constexpr int smallestWindowSide = 64;

bool plausibleSide(int side) { return side >= smallestWindowSide && side <= largestWindowSide; }

// The window as the command line asks for it, else as it was when the game last quit.
Window::Settings windowSettings(const LaunchOptions& options, const PreferenceStore& prefs) {
    Window::Settings settings;
    const int width = read(prefs, keys::windowWidth);
    const int height = read(prefs, keys::windowHeight);
    const bool remembered = plausibleSide(width) && plausibleSide(height);
    if (remembered) {
        settings.width = width;
        settings.height = height;
        settings.position = glm::ivec2(read(prefs, keys::windowX), read(prefs, keys::windowY));
    }
    if (options.geometry) {
        settings.width = options.geometry->width;
        settings.height = options.geometry->height;
    }
    settings.fullscreen = options.fullscreen.value_or(read(prefs, keys::fullScreen) == 1);
    return settings;
}

}  // namespace

WindowedGame::WindowedGame(const LaunchOptions& options) : WindowedGame(options, std::make_unique<FramePacer>()) {}

WindowedGame::WindowedGame(const LaunchOptions& options, std::unique_ptr<FramePacer> pacer)
    : options_(options), startupLog_(std::make_unique<Log>()), pacer_(std::move(pacer)) {
    std::unique_ptr<PreferenceStore> prefs = openPreferenceStore(options, *startupLog_);
    const Window::Settings settings = windowSettings(options, *prefs);
    write(*prefs, keys::fullScreen, settings.fullscreen ? 1 : 0);
    window_ = std::make_unique<Window>(settings);
    renderer_ = std::make_unique<GlRenderer>();
    gamepads_ = std::make_unique<Gamepads>();
    auto input = std::make_unique<SdlInputSource>();
    input_ = input.get();
    SdlAudioDevice::Options audio;
    audio.muted = options.mute;
    engine_ = std::make_unique<Engine>(
        Engine::Backends{std::move(input), SdlAudioDevice::openOrSilent(audio, *startupLog_), std::move(prefs)});
    engine_->log().setEchoInfo(options.verbose);
    const std::shared_ptr<GameContext> context = registerScenes(*engine_, readServiceSettings(true, engine_->log()));
    // The sounds are made while the first frames are drawn; a voice started sooner waits for them.
    context->sounds.synthesizeInBackground();
    // A course of one's own starts at once, in the first level after the tutorial.
    if (options.course) context->ownCourse = *options.course;
    const int first = options.course ? scenes::firstLevel + 1 : scenes::home;
    // The replay's calendar opens by itself when the session's did (a scenario's has opened today).
    const auto* calendar = dynamic_cast<const DailyRewardCalendar*>(context->services.calendar.get());
    const bool calendarUnseen = calendar && calendar->opensItselfToday();
    screenChanged();
    // Built before the first frame, as a recorded session's replay builds it.
    engine_->scenes().load(first);
    engine_->scenes().applyPendingLoad();
    if (options.recordFile) {
        const Screen& screen = engine_->screen();
        recorder_ = std::make_unique<InputRecorder>(InputRecorder::Start{1, screen.width, screen.height, first});
        if (calendarUnseen) recorder_->addStartCommand("calendar unseen");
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
    loop.state = [this] { return pageState(*engine_, renderer_->stats().worldPixels.x); };
    return loop;
}

int WindowedGame::finish() {
    rememberPlacement();
    const std::string unsaved = engine_->hasPrefs() ? engine_->prefs().saveAtQuit() : std::string();
    if (!unsaved.empty()) std::cerr << "skyhop: " << unsaved << '\n';
    if (recorder_) {
        recorder_->end(engine_->scenes().activeSceneNumber());
        recorder_->write(*options_.recordFile);
    }
    return StopSignal::requested() ? StopSignal::exitStatus() : 0;
}

// One pass of the loop: wait for the frame's slot, take the events, run the steps that came due,
// draw them. A frame with no step due (a display faster than the game) draws nothing new.
bool WindowedGame::step() {
    const FramePacer::Frame frame = pacer_->nextFrame();
    const Window::Events events = window_->pollEvents([this](const SDL_Event& event) {
        gamepads_->handleEvent(event);
        input_->handleEvent(event);
    });
    if (events.focusLost || events.background) sentAway();
    if (events.focusGained) {
        engine_->focusRegained();
        if (recorder_) recorder_->resume();
    }
    if (events.quit) return false;
    if (events.toggleFullscreen) write(engine_->prefs(), keys::fullScreen, window_->fullscreen() ? 0 : 1);
    const bool reshaped = followFullscreenSetting() || events.resized;
    if (reshaped) {
        screenChanged();
        if (recorder_) recorder_->resize(engine_->screen().width, engine_->screen().height);
    }
    for (int step = 0; step < frame.steps; ++step) {
        engine_->frame(FramePacer::stepSeconds);
        if (recorder_) recorder_->record(engine_->wholeInput(), FramePacer::stepSeconds);
    }
    if (frame.steps == 0 && !reshaped) return true;
    if (options_.showFps) showFrameRate(frame.seconds);
    window_->clearBars();
    renderer_->draw(*engine_);
    window_->swap();
    return true;
}

// The setting is the one place full screen is asked for: by F11, Alt+Enter or the settings
// screen alike. True when the window changed.
bool WindowedGame::followFullscreenSetting() {
    const bool wanted = read(engine_->prefs(), keys::fullScreen) == 1;
    if (wanted == window_->fullscreen()) return false;
    window_->setFullscreen(wanted);
    return true;
}

void WindowedGame::screenChanged() {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_->handle(), &width, &height);
    const glm::ivec2 drawable = window_->drawableSize();
    const Window::Area area = window_->gameArea();
    engine_->screen() = window_->screen();
    input_->setWindowSize(width, height, drawable.x, drawable.y);
    input_->setScreenOrigin(area.origin);
    renderer_->setOrigin(area.origin);
}

void WindowedGame::sentAway() {
    engine_->requestPause();
    if (recorder_) recorder_->pause();
    rememberPlacement();
    checkpoint();
}

void WindowedGame::rememberPlacement() {
    const Window::Placement placement = window_->windowedPlacement();
    PreferenceStore& prefs = engine_->prefs();
    write(prefs, keys::windowX, placement.position.x);
    write(prefs, keys::windowY, placement.position.y);
    write(prefs, keys::windowWidth, placement.size.x);
    write(prefs, keys::windowHeight, placement.size.y);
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
