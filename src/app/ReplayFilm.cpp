/*
 * Plays a replay in a window by hooking into playReplay's call after every frame. The film draws
 * the frame offscreen, waits for the pacer, handles window events and copies the picture to the
 * window, and the game goes on only when that call returns. Pausing therefore means staying inside
 * the call, and stopping means throwing FilmStopped out through the scenario to watch, which turns
 * it into an exit status.
 */
#include "app/ReplayFilm.h"

#include "app/StopSignal.h"
#include "app/WindowedGame.h"
#include "platform/engine/Engine.h"
#include "platform/render/FramePacer.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Window.h"

#include <SDL.h>

#include <fstream>
#include <iostream>
#include <sstream>

namespace skyhop {

namespace {

// The viewer stopped the film (Escape twice, the window closed, or a signal).
struct FilmStopped {};

// Shows every frame of a game in a window at the frame rate it was played at.
class Film {
public:
    Film() : window_(settings()) {}

    bool stopped() const { return stopped_; }

    // Draws the frame once before looking at the pause, as the events that pause the film are
    // polled during drawing. While paused, the same frame is drawn over and over, which keeps the
    // window answering events though the game takes no step.
    void show(Engine& engine) {
        const Screen& screen = engine.screen();
        // The target follows the game's screen, which a scenario may resize between frames.
        if (!target_ || target_->size() != glm::ivec2(screen.width, screen.height))
            target_.emplace(screen.width, screen.height);
        draw(engine);
        if (!paused_) return;
        renderer_.setOverlay("Paused: Escape again stops the film, any other key plays on");
        while (paused_) draw(engine);
        renderer_.setOverlay("");
    }

private:
    static Window::Settings settings() {
        Window::Settings settings;
        settings.title = "Skyhop replay";
        // The frames are drawn offscreen with their own samples and only copied into the window.
        settings.multisamples = 0;
        return settings;
    }

    void draw(Engine& engine) {
        target_->bind();
        renderer_.draw(engine);
        pacer_.nextFrame();
        const Window::Events events = window_.pollEvents([this](const SDL_Event& event) { take(event); });
        // The stop is added to the flag rather than assigned, so one that take has just set is
        // kept.
        stopped_ |= events.quit || StopSignal::requested();
        if (stopped_) throw FilmStopped{};
        target_->present(window_.drawableSize());
        window_.swap();
    }

    void take(const SDL_Event& event) {
        const bool escape = event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat;
        if (escape) {
            // The flag takes the old pause state: the first Escape finds the film running and only
            // pauses it, and a second one during the pause stops it.
            stopped_ = paused_;
            paused_ = true;
        } else if (event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONDOWN) {
            paused_ = false;
        }
    }

    // Declared first, the window is built before the renderer and the target, and destroyed after
    // them.
    Window window_;
    GlRenderer renderer_;
    FramePacer pacer_;
    std::optional<RenderTarget> target_;
    bool paused_ = false;
    bool stopped_ = false;
};

std::optional<std::string> fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << "skyhop: cannot read " << file.string() << '\n';
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int watch(Film& film, const std::filesystem::path& name, std::string_view text) {
    try {
        return playReplay(name, text, [&film](Engine& engine) { film.show(engine); });
    } catch (const FilmStopped&) {
        // A viewer's stop counts as success, while a signal keeps its own exit status.
        return StopSignal::requested() ? StopSignal::exitStatus() : 0;
    }
}

int watchLevel(Film& film, int level, const std::optional<std::filesystem::path>& dataDir) {
    const std::optional<GhostRun> run = keptRun(level, dataDir);
    if (!run) return 2;
    const int status = watch(film, replayName(level), checkedScenario(*run));
    // Speaks only of a film that ran to its end, since a stopped one never got to the
    // expectations.
    if (status == 1 && !film.stopped()) std::cout << "the " << replayName(level) << " did not reach its recorded end\n";
    return status;
}

}  // namespace

int watchReplay(const ReplayRequest& request) {
    if (!Window::displayAvailable()) {
        std::cerr << noDisplayMessage << '\n';
        return 2;
    }
    // A window can still fail to open after the display test above, and that failure ends in the
    // same status 2.
    try {
        Film film;
        if (request.level) return watchLevel(film, *request.level, request.dataDir);
        // Without a level the request must name a file.
        const std::optional<std::string> text = fileText(*request.file);
        return text ? watch(film, *request.file, *text) : 2;
    } catch (const NoDisplayError& error) {
        std::cerr << "skyhop: " << error.what() << '\n';
        return 2;
    }
}

}  // namespace skyhop
