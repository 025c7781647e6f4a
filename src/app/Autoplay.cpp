#include "app/Autoplay.h"

#include "app/AutoPlayer.h"
#include "app/HeadlessGame.h"
#include "platform/physics/Camera.h"
#include "platform/physics/Collider.h"
#include "state/PreferenceKeys.h"
#include "state/Static.h"

#include <iostream>

namespace skyhop {

namespace {

// Ten minutes of play: no level takes that long.
constexpr int maxFrames = 60 * 60 * 10;

enum class Outcome { Won, Lost, TimedOut };

bool isShown(Engine& engine, const char* name) { return engine.scene().find(name) != nullptr; }

// A tap on a page control, as a finger would make it.
void tap(HeadlessGame& game, const char* name) {
    const std::optional<glm::vec2> point = screenPointOf(game.engine().scene(), name);
    if (!point) return;
    for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended}) {
        FrameInput input;
        input.touches.push_back({0, phase, *point});
        game.runFrame(std::move(input));
    }
}

Outcome playRun(HeadlessGame& game, int level) {
    game.load({level, {}});
    AutoPlayer bot(game.engine());
    for (int frame = 0; frame < maxFrames; ++frame) {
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
        const Outcome outcome = playRun(game, options.level);
        won += outcome == Outcome::Won;
        std::cout << "run " << run << ": Level " << options.level - 1 << " with ball " << options.ball << " "
                  << describe(outcome) << ", " << Static::currentSteps << " steps, " << Static::currentGems << " gems"
                  << std::endl;
    }
    std::cout << won << " of " << options.runs << " runs won" << std::endl;
    return 0;
}

}  // namespace skyhop
