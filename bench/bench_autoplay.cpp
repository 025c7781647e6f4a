// The bot playing whole levels headless, as `skyhop autoplay` does: each iteration loads the level
// and plays one run to its end. "xRealTime" is game time over wall time; on the longest level with
// all its content (level 11, "Level 10") it must stay above 1000.
#include "app/Autoplay.h"
#include "app/HeadlessGame.h"

#include <benchmark/benchmark.h>

#include <optional>

using namespace skyhop;

namespace {

void BM_BotPlaysLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    HeadlessGame game(std::nullopt);
    game.engine().log().setEcho(false);
    double gameSeconds = 0.0;
    double wallMilliseconds = 0.0;
    long won = 0;
    for (auto _ : state) {
        const BotRun run = playBotRun(game, {level, {}});
        gameSeconds += run.gameSeconds;
        wallMilliseconds += run.wallMilliseconds;
        won += run.outcome == BotRun::Outcome::Won;
    }
    state.counters["xRealTime"] = gameSeconds * 1000.0 / wallMilliseconds;
    state.counters["won"] = benchmark::Counter(static_cast<double>(won), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BotPlaysLevel)->DenseRange(1, 11)->Unit(benchmark::kMillisecond);

}  // namespace
