// What a headless start costs: a new game with its store and scenes, a level scene built, and the
// whole shipped scenario suite in one process. CPU time is the process's, so work handed to other
// threads counts too. Targets: a start with level 2 loaded under 20 ms, a level scene under 3 ms.
#include "app/HeadlessGame.h"
#include "app/ScenarioRunner.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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

}  // namespace
