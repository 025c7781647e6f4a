/*
 * Plays a level repeatedly with a bot and no window, printing how each run ended and then a tally.
 * One game serves every run: each closes a leftover advert, loads the scene and builds a new bot,
 * whose input is fed to the game frame by frame until a result page shows, time runs out or a stop
 * is requested. The tallies of a run are read from the global Static counters once play returns,
 * before another load. A stop request or the end of the last run leads to a save before the exit
 * status is returned.
 */
#include "app/Autoplay.h"

#include "app/AutoPlayer.h"
#include "app/HeadlessGame.h"
#include "app/HumanPlayer.h"
#include "app/NamedObject.h"
#include "app/StopSignal.h"
#include "scenes/GameContext.h"
#include "services/HouseAdverts.h"
#include "state/PreferenceKeys.h"
#include "state/Static.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iomanip>
#include <iostream>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace skyhop {

namespace {

// Ten minutes of play: no level takes that long.
constexpr long maxFrames = 60 * 60 * 10;
// The pages are looked for every few frames: a player takes longer to notice them.
constexpr long pageLookFrames = 4;
// From this many runs on, a terminal shows how far they have got.
constexpr int progressFromRuns = 10;

// A tap on a page control, as a finger would make it.
void tap(HeadlessGame& game, const char* name) {
    // The point is looked up once, so the finger lifts where it went down. Without the object or a
    // main camera no frame is run.
    const std::optional<glm::vec2> point = screenPointOf(game.engine().scene(), name);
    if (!point) return;
    for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended}) {
        FrameInput input;
        input.touches.push_back({0, phase, *point});
        game.runFrame(std::move(input));
    }
}

// The bot needs only a nextFrame() that gives the input. The caller's frame counter is the loop
// variable, so it is right at every return. Giving up at the save-me panel does not end the run:
// the loop goes on until a result page is found or the frames run out.
template <class Bot>
BotRun::Outcome play(HeadlessGame& game, Bot& bot, long& frames) {
    Engine& engine = game.engine();
    NamedObject youWin(engine, "youWin");
    NamedObject soClose(engine, "soClose");
    NamedObject saveMe(engine, "saveMe");
    for (frames = 0; frames < maxFrames; ++frames) {
        if (StopSignal::requested()) return BotRun::Outcome::Stopped;
        if (frames % pageLookFrames == 0) {
            if (youWin.find()) return BotRun::Outcome::Won;
            if (soClose.find()) return BotRun::Outcome::Lost;
            if (saveMe.find()) tap(game, "quit");
        }
        game.runFrame(bot.nextFrame());
    }
    return BotRun::Outcome::TimedOut;
}

// The bar stands on the terminal's last line, under the runs' lines; each new line clears it first.
constexpr const char* clearLine = "\r\033[K";

// Needs 0 <= done <= total and total above zero, or the division or the string lengths break. 3 of
// 10 gives 3 * 30 / 10 = 9 hashes and 21 dots. No newline is written, so the flush is what makes
// the bar appear.
void showProgress(int done, int total) {
    constexpr int width = 30;
    const int filled = done * width / total;
    std::cout << "[" << std::string(static_cast<size_t>(filled), '#') << std::string(static_cast<size_t>(width - filled), '.')
              << "] " << done << "/" << total << std::flush;
}

// Cuts the fraction off: 12.9 becomes "12x real time".
std::string timesFaster(double times) {
    std::ostringstream text;
    text << static_cast<long>(times) << "x real time";
    return text.str();
}

}  // namespace

// 30 s of game time in 500 ms of wall time is 30 * 1000 / 500 = 60.
double BotRun::timesRealTime() const {
    return wallMilliseconds > 0.0 ? gameSeconds * 1000.0 / wallMilliseconds : std::numeric_limits<double>::infinity();
}

std::string BotRun::describe() const {
    const char* result = outcome == Outcome::Won       ? "won"
                         : outcome == Outcome::Lost    ? "lost"
                         : outcome == Outcome::Stopped ? "stopped"
                                                       : "still playing after ten minutes";
    std::ostringstream text;
    text << result << ", " << steps << " steps, " << gems << " gems, " << hearts << " hearts, " << frames << " frames, "
         << std::fixed << std::setprecision(1) << gameSeconds << " s game time, " << wallMilliseconds << " ms, "
         << timesFaster(timesRealTime());
    return text.str();
}

namespace {

// The advert the last run's end put up covers the game: a player closes it before playing again.
void closeAdvertLeftOpen(HeadlessGame& game) {
    // The cast gives null for any other advert service, and then there is nothing to close.
    auto* adverts = dynamic_cast<HouseAdverts*>(game.context().services.adverts.get());
    if (adverts && adverts->isShowing()) adverts->close();
}

// The clock starts before the load, so wall time includes building the level. The bot must be new
// for each run: AutoPlayer reads the course once and keeps it, so an old one would plan on the
// course before.
template <class Bot, class... BotArguments>
BotRun playRun(HeadlessGame& game, const SceneRequest& request, BotArguments... arguments) {
    const auto start = std::chrono::steady_clock::now();
    closeAdvertLeftOpen(game);
    game.load(request);
    Bot bot(game.engine(), arguments...);
    BotRun run;
    run.outcome = play(game, bot, run.frames);
    run.wallMilliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.gameSeconds = static_cast<double>(run.frames) * game.frameSeconds;
    run.steps = Static::currentSteps;
    run.gems = Static::currentGems;
    run.hearts = Static::currentRedHearts;
    return run;
}

}  // namespace

BotRun playBotRun(HeadlessGame& game, const SceneRequest& request) { return playRun<AutoPlayer>(game, request); }

BotRun playHumanRun(HeadlessGame& game, const SceneRequest& request, std::uint32_t seed) {
    return playRun<HumanPlayer>(game, request, seed);
}

std::string levelName(int level) { return "level " + std::to_string(level) + " (Level " + std::to_string(level - 1) + ")"; }

int runAutoplay(const AutoplayOptions& options) {
    HeadlessGame game(options.dataDir);
    game.engine().log().setEcho(false);
    // Seeded once, before the first run: AutoPlayer draws from this generator, so its later runs
    // continue the sequence instead of repeating the first.
    game.engine().random().seed(options.seed);
    write(game.engine().prefs(), keys::playerInt, options.ball);
    // The bar needs a terminal, which keeps its escape codes out of piped output.
    const bool progress = options.runs >= progressFromRuns && isatty(STDOUT_FILENO);
    int won = 0;
    // Starts at infinity so that the first run's speed replaces it.
    double slowest = std::numeric_limits<double>::infinity();
    for (int run = 1; run <= options.runs; ++run) {
        BotRun result;
        try {
            const std::uint32_t seed = options.seed + static_cast<std::uint32_t>(run - 1);
            result = options.human ? playHumanRun(game, {options.level, {}}, seed) : playBotRun(game, {options.level, {}});
        } catch (const std::runtime_error& error) {
            // The level cannot be built (its course is broken or missing): there is nothing to play.
            std::cerr << "skyhop: " << error.what() << std::endl;
            return 2;
        }
        won += result.outcome == BotRun::Outcome::Won;
        slowest = std::min(slowest, result.timesRealTime());
        const bool unsaved = !game.engine().prefs().savesChanges();
        std::cout << (progress ? clearLine : "") << "run " << run << ": " << levelName(options.level) << " with ball " << options.ball << " "
                  << result.describe() << (unsaved ? ", not saved" : "") << std::endl;
        if (progress) showProgress(run, options.runs);
        // A stopped run has its line printed before the loop is left.
        if (result.outcome == BotRun::Outcome::Stopped) {
            game.saveAtQuit();
            return StopSignal::exitStatus();
        }
    }
    std::cout << (progress ? clearLine : "") << won << " of " << options.runs << " runs won"
              << (options.runs > 0 ? ", slowest run " + timesFaster(slowest) : "") << std::endl;
    // Lost runs do not change the status; only a failed save gives 1.
    return game.saveAtQuit() ? 0 : 1;
}

}  // namespace skyhop
