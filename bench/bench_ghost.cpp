// What a ghost costs: the bot plays level 11 ("Level 10", every hazard kind) with the level's best
// run racing beside it and without, so the difference per frame is the ghost's recording and
// playing; and the bytes the kept run takes in the store.
#include "app/Autoplay.h"
#include "app/HeadlessGame.h"
#include "platform/engine/Engine.h"
#include "state/GhostRuns.h"
#include "state/PreferenceKeys.h"

#include <benchmark/benchmark.h>

#include <optional>

using namespace skyhop;

namespace {

constexpr int level = 11;

void BM_LevelFrame(benchmark::State& state) {
    const bool ghosts = state.range(0) != 0;
    HeadlessGame game(std::nullopt);
    game.engine().log().setEcho(false);
    write(game.engine().prefs(), keys::ghostsOn, ghosts ? 1 : 0);
    // The first run is kept as the ghost of every later one.
    playBotRun(game, {level, {}});
    long frames = 0;
    double wallMilliseconds = 0.0;
    for (auto _ : state) {
        game.engine().random().seed(1);
        const BotRun run = playBotRun(game, {level, {}});
        frames += run.frames;
        wallMilliseconds += run.wallMilliseconds;
    }
    state.counters["frame_us"] = wallMilliseconds * 1000.0 / static_cast<double>(frames);
    const std::optional<GhostRun> kept = GhostRuns(game.engine().prefs(), game.engine().log()).stored(level);
    if (kept) {
        state.counters["track_bytes"] = static_cast<double>(encodeGhostTrack(kept->track).size());
        state.counters["input_bytes"] = static_cast<double>(kept->input.size());
    }
}
BENCHMARK(BM_LevelFrame)->Arg(0)->Arg(1)->ArgName("ghost")->Unit(benchmark::kMillisecond);

}  // namespace
