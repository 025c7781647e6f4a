// What a headless start costs: a new game with its store and scenes, a level scene built, and the
// whole shipped scenario suite in one process. CPU time is the process's, so work handed to other
// threads counts too. Targets: a start with level 2 loaded under 20 ms, a level scene under 3 ms.
// And the wait for a window's first frame (needs a display: run under xvfb-run).
#include "app/HeadlessGame.h"
#include "app/ScenarioRunner.h"
#include "app/WindowedGame.h"
#include "platform/render/Window.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <vector>

using namespace skyhop;

namespace {

constexpr int level2 = 2;

// What `skyhop autoplay --level 2 --runs 0` does before it would play.
void BM_HeadlessStartWithLevel2(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessGame game(std::nullopt);
        game.engine().log().setEcho(false);
        game.load({level2, {}});
    }
}
BENCHMARK(BM_HeadlessStartWithLevel2)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// Loading level 2 again in a running game: the old scene goes, the new one is built and starts.
void BM_LevelSceneBuild(benchmark::State& state) {
    HeadlessGame game(std::nullopt);
    game.engine().log().setEcho(false);
    game.load({level2, {}});
    for (auto _ : state) game.load({level2, {}});
}
BENCHMARK(BM_LevelSceneBuild)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

std::vector<std::filesystem::path> shippedScenarios() {
    const auto folder = std::filesystem::path(SKYHOP_CONTENT_DIR).parent_path() / "tests" / "scenarios";
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".scn") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// `skyhop scenario tests/scenarios/*.scn`, its report kept off the console.
void BM_ShippedScenarioSuite(benchmark::State& state) {
    const auto files = shippedScenarios();
    std::ostringstream report;
    std::streambuf* console = std::cout.rdbuf(report.rdbuf());
    for (auto _ : state) benchmark::DoNotOptimize(runScenarios(files, std::nullopt));
    std::cout.rdbuf(console);
    state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_ShippedScenarioSuite)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// From nothing to the first frame of a window drawn and shown: window, sound device, store,
// scenes, the home screen built and its pictures painted and uploaded. Once only, as a player
// starts the game: later windows of the process find the pictures painted.
void BM_WindowToFirstFrame(benchmark::State& state) {
    if (!Window::displayAvailable()) return state.SkipWithError("no display; run under xvfb-run");
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const auto dataDir = std::filesystem::temp_directory_path() / "skyhop-bench-window";
    LaunchOptions options;
    options.dataDir = dataDir;
    for (auto _ : state) {
        WindowedGame game(options);
        game.step();
    }
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_WindowToFirstFrame)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
