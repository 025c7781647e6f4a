#include "app/Autoplay.h"

#include "app/AutoPlayer.h"
#include "app/HeadlessGame.h"
#include "app/StopSignal.h"
#include "platform/physics/Camera.h"
#include "platform/physics/Collider.h"
#include "state/PreferenceKeys.h"
#include "state/Static.h"

#include <iostream>
#include <stdexcept>

namespace skyhop {

namespace {

// Ten minutes of play: no level takes that long.
constexpr int maxFrames = 60 * 60 * 10;

enum class Outcome { Won, Lost, TimedOut, Stopped };

bool isShown(Engine& engine, const char* name) { return engine.scene().find(name) != nullptr; }

// A tap on a page control, as a finger would make it.
void tap(HeadlessGame& game, const char* name) {
    Engine& engine = game.engine();
    const GameObject* control = engine.scene().find(name);
    const Camera* camera = Camera::main(engine.scene());
    if (!control || !camera) return;
    const glm::vec2 point(camera->worldToScreenPoint(control->transform().position()));
    for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended}) {
        FrameInput input;
        input.touches.push_back({0, phase, point});
        game.runFrame(std::move(input));
    }
}

Outcome playRun(HeadlessGame& game, int level) {
    game.load({level, {}});
    AutoPlayer bot(game.engine());
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (StopSignal::requested()) return Outcome::Stopped;
        Engine& engine = game.engine();
        if (isShown(engine, "youWin")) return Outcome::Won;
        if (isShown(engine, "soClose")) return Outcome::Lost;
        if (isShown(engine, "saveMe")) tap(game, "quit");
        game.runFrame(bot.nextFrame());
    }
    return Outcome::TimedOut;
}

const char* describe(Outcome outcome) {
    switch (outcome) {
        case Outcome::Won: return "won";
        case Outcome::Lost: return "lost";
        case Outcome::TimedOut: return "still playing after ten minutes";
        case Outcome::Stopped: return "stopped";
    }
    return "";
}

}  // namespace

int runAutoplay(const AutoplayOptions& options) {
    HeadlessGame game(options.dataDir);
    game.engine().log().setEcho(false);
    game.engine().random().seed(options.seed);
    write(game.engine().prefs(), keys::playerInt, options.ball);
    int won = 0;
    for (int run = 1; run <= options.runs; ++run) {
        Outcome outcome;
        try {
            outcome = playRun(game, options.level);
        } catch (const std::runtime_error& error) {
            // The level cannot be built (its course is broken or missing): there is nothing to play.
            std::cerr << "skyhop: " << error.what() << std::endl;
            return 2;
        }
        won += outcome == Outcome::Won;
        std::cout << "run " << run << ": Level " << options.level - 1 << " with ball " << options.ball << " "
                  << describe(outcome) << ", " << Static::currentSteps << " steps, " << Static::currentGems << " gems"
                  << std::endl;
        if (outcome == Outcome::Stopped) {
            game.engine().prefs().checkpoint();
            return StopSignal::exitStatus();
        }
    }
    std::cout << won << " of " << options.runs << " runs won" << std::endl;
    return 0;
}

}  // namespace skyhop
