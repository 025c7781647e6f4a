// The cost of a level as its course grows: one headless frame of a straight course of 110, 1,000
// and 10,000 rows, and loading a course of 10,000 and 200,000 rows up to its first physics step. A frame must cost about the
// same whatever the length, and loading must grow no faster than the file.
#include "app/HeadlessGame.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace skyhop;

namespace {

// A straight course: every lane good, the finish in the last row.
std::filesystem::path straightCourse(int rows) {
    const auto file = std::filesystem::temp_directory_path() / ("skyhop-bench-straight-" + std::to_string(rows) + ".txt");
    std::ofstream out(file);
    for (int row = 1; row < rows; ++row) out << "G G G G G\n";
    out << "W W W W W\n";
    return file;
}

constexpr int firstLevel = 1;

void BM_CourseFrame(benchmark::State& state) {
    const auto course = straightCourse(static_cast<int>(state.range(0)));
    HeadlessGame game(std::nullopt);
    game.engine().log().setEcho(false);
    game.load({firstLevel, course});
    // The first physics step, which brings the new scene into the physics world, counts as loading.
    game.runFrame();
    for (auto _ : state) game.runFrame();
    std::filesystem::remove(course);
}
BENCHMARK(BM_CourseFrame)->Arg(110)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_CourseLoad(benchmark::State& state) {
    const auto course = straightCourse(static_cast<int>(state.range(0)));
    HeadlessGame game(std::nullopt);
    game.engine().log().setEcho(false);
    // Up to the end of the first physics step (the second frame), which brings the new scene into
    // the physics world.
    for (auto _ : state) {
        game.load({firstLevel, course});
        game.runFrame();
    }
    std::filesystem::remove(course);
}
BENCHMARK(BM_CourseLoad)->Arg(10000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
