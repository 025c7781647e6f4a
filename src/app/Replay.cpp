#include "app/Replay.h"

#include "app/Autoplay.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "app/ScenarioSession.h"
#include "app/StopSignal.h"
#include "app/WindowedGame.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/render/FramePacer.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Window.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PreferenceStore.h"
#include "state/GhostRuns.h"

#include <SDL.h>

#include <fstream>
#include <iostream>
#include <sstream>

namespace skyhop {

namespace {

// The viewer stopped the film (Escape twice, the window closed, or a signal).
struct FilmStopped {};

std::string counted(int count, const std::string& thing) {
    return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

std::string outcome(const GhostRun& run) {
    return std::string(run.won ? "won" : "lost") + ", " + counted(run.steps, "step") + ", " + counted(run.gems, "gem");
}

// The kept run as a scenario: its input from the level's load on, then the end it reached.
std::string checkedScenario(const GhostRun& run) {
    std::ostringstream text;
    text << run.input << "expect steps " << run.steps << "\nexpect gems " << run.gems << "\nexpect active youWin "
         << (run.won ? "yes" : "no") << '\n';
    return text.str();
}

std::optional<GhostRun> keptRun(int level, const std::optional<std::filesystem::path>& dataDir) {
    Log log;
    log.setEcho(false);
    const std::unique_ptr<PreferenceStore> store = PreferenceStore::openIn(dataDir ? *dataDir : DataFolder::locate(), log);
    std::optional<GhostRun> run = GhostRuns(*store, log).stored(level);
    for (const Log::Line& line : log.lines()) std::cerr << "skyhop: " << line.text << '\n';
    if (!run) std::cerr << "skyhop: " << levelName(level) << " has no best run kept in " << store->file().string() << '\n';
    return run;
}

// Shows every frame of a game in a window at the frame rate it was played at. Escape pauses the
// film, Escape again stops it, any other key or a click plays on.
class Film {
public:
    Film() : window_(settings()) {}

    bool stopped() const { return stopped_; }

    void show(Engine& engine) {
        const Screen& screen = engine.screen();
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
        present();
    }

    void present() {
        pacer_.nextFrame();
        const Window::Events events = window_.pollEvents([this](const SDL_Event& event) { take(event); });
        stopped_ |= events.quit || StopSignal::requested();
        if (stopped_) throw FilmStopped{};
        target_->present(window_.drawableSize());
        window_.swap();
    }

    void take(const SDL_Event& event) {
        const bool escape = event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat;
        if (escape) {
            stopped_ = paused_;
            paused_ = true;
        } else if (event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONDOWN) {
            paused_ = false;
        }
    }

    Window window_;
    GlRenderer renderer_;
    FramePacer pacer_;
    std::optional<RenderTarget> target_;
    bool paused_ = false;
    bool stopped_ = false;
};

// Plays the scenario on a fresh store; in the film when one is given. Returns the exit status.
int play(const std::filesystem::path& name, std::string_view text, Film* film) {
    try {
        const CompiledScenario scenario = CompiledScenario::compile(name, text);
        ScenarioTally tally;
        ScenarioSession session(name, std::nullopt, tally);
        if (film) session.game().afterFrame = [&] { film->show(session.engine()); };
        scenario.play(session);
        return tally.failed > 0 ? 1 : 0;
    } catch (const ScenarioError& error) {
        std::cerr << error.what() << '\n';
        return 2;
    } catch (const FilmStopped&) {
        return StopSignal::requested() ? StopSignal::exitStatus() : 0;
    }
}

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

int replayLevel(const ReplayRequest& request, Film* film) {
    const std::optional<GhostRun> run = keptRun(*request.level, request.dataDir);
    if (!run) return 2;
    const std::filesystem::path name = "best run of " + levelName(*request.level);
    const int status = play(name, checkedScenario(*run), film);
    if (film && film->stopped()) return status;
    if (status == 0) std::cout << "the " << name.string() << " reaches its recorded end: " << outcome(*run) << '\n';
    if (status == 1) std::cout << "the " << name.string() << " does not reach its recorded end (" << outcome(*run) << ")\n";
    return status;
}

}  // namespace

int runReplay(const ReplayRequest& request) {
    if (request.check) return replayLevel(request, nullptr);
    if (!Window::displayAvailable()) {
        std::cerr << noDisplayMessage << '\n';
        return 2;
    }
    try {
        Film film;
        if (request.level) return replayLevel(request, &film);
        const std::optional<std::string> text = fileText(*request.file);
        return text ? play(*request.file, *text, &film) : 2;
    } catch (const NoDisplayError& error) {
        std::cerr << "skyhop: " << error.what() << '\n';
        return 2;
    }
}

}  // namespace skyhop
