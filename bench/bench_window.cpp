// The game in its window under software GL, as a player runs it: the CPU time of a frame over all
// of the process's threads (the driver's rasteriser threads too), its user and system time over a
// few seconds divided by the frames. Targets: under 10 ms a frame at 540 x 960 and under 30 ms at
// 1080 x 1920, on the home screen and in play. And a course of 200,000 rows played in the window:
// under 400 MB of memory, at 60 frames a second. These need a display (run under xvfb-run).
#include "app/AutoPlayer.h"
#include "app/WindowedGame.h"
#include "platform/engine/Engine.h"
#include "platform/render/FramePacer.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Window.h"
#include "state/SceneNumbers.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using namespace skyhop;

namespace {

constexpr int settleFrames = 30;

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Resident memory of the process now, in megabytes.
double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string field;
    while (status >> field) {
        double kilobytes = 0.0;
        if (field == "VmRSS:" && status >> kilobytes) return kilobytes / 1024.0;
    }
    return 0.0;
}

// A pacer whose every frame lasts one slot and never sleeps: the game moves on as it would at 60
// frames a second however long the software rasteriser takes.
std::unique_ptr<FramePacer> steadyPacer() {
    auto now = std::make_shared<FramePacer::Clock::time_point>();
    return std::make_unique<FramePacer>([now] { return *now; }, [now](FramePacer::Clock::time_point until) { *now = until; });
}

struct WindowRun {
    std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "skyhop-bench-window";
    LaunchOptions options;

    WindowRun(int width, int height) {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::filesystem::remove_all(dataDir);
        options.dataDir = dataDir;
        options.geometry = LaunchOptions::Geometry{width, height};
    }
    ~WindowRun() { std::filesystem::remove_all(dataDir); }
};

void pressKey(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

// The bot's keys of the coming frame, pressed on the window as a player would.
void botPlays(AutoPlayer& bot) {
    for (Key key : bot.nextFrame().keysDown) {
        if (key == Key::Left) pressKey(SDLK_LEFT);
        if (key == Key::Right) pressKey(SDLK_RIGHT);
    }
}

// Frames of one scene: the home screen (0) or the last level played by the bot. With "held" the
// world keeps its most pixels, so that two builds compare at the same size whatever the load;
// without, it steps down when frames are late, as a player's does.
void BM_WindowFrameCpu(benchmark::State& state) {
    if (!Window::displayAvailable()) return state.SkipWithError("no display; run under xvfb-run");
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const bool inPlay = state.range(2) != 0;
    const int frames = static_cast<int>(state.range(3));
    const bool held = state.range(4) != 0;
    WindowRun run(width, height);
    WindowedGame game(run.options, steadyPacer());
    if (held) game.renderer().holdWorldScale();
    AutoPlayer bot(game.engine());
    if (inPlay) game.engine().scenes().load(scenes::lastLevel);
    for (int frame = 0; frame < settleFrames; ++frame) game.step();
    double cpu = 0.0;
    double wall = 0.0;
    for (auto _ : state) {
        const double start = processCpuSeconds();
        const auto wallStart = std::chrono::steady_clock::now();
        for (int frame = 0; frame < frames; ++frame) {
            if (inPlay) botPlays(bot);
            game.step();
        }
        cpu += processCpuSeconds() - start;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    }
    const auto framesDrawn = static_cast<double>(state.iterations() * frames);
    const double perFrame = cpu / framesDrawn;
    state.counters["cpu_ms_per_frame"] = perFrame * 1e3;
    state.counters["wall_ms_per_frame"] = wall / framesDrawn * 1e3;
    state.counters["fps_on_2_cores"] = 2.0 / perFrame;
    state.counters["scene"] = game.engine().scenes().activeSceneNumber();
    state.counters["world_width"] = game.renderer().stats().worldPixels.x;
    state.counters["meshes"] = game.renderer().stats().meshInstances;
    state.counters["triangles"] = game.renderer().stats().meshTriangles;
    state.counters["hidden_world_pixels"] = static_cast<double>(game.renderer().stats().hiddenWorldPixels);
}
BENCHMARK(BM_WindowFrameCpu)
    ->ArgNames({"w", "h", "play", "frames", "held"})
    ->Args({540, 960, 0, 240, 0})
    ->Args({540, 960, 1, 240, 0})
    ->Args({1080, 1920, 0, 120, 0})
    ->Args({1080, 1920, 1, 120, 0})
    ->Args({540, 960, 0, 240, 1})
    ->Args({540, 960, 1, 240, 1})
    ->Args({1080, 1920, 0, 120, 1})
    ->Args({1080, 1920, 1, 120, 1})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// A long course for the window: 200,000 rows of every tile kind with pickups, a win row at the end.
std::filesystem::path writeLongCourse(const std::filesystem::path& folder, int rows) {
    std::filesystem::create_directories(folder);
    const auto file = folder / "long.txt";
    std::ofstream out(file);
    static const char* const pattern[] = {"G  G  G  G  G", "G  G:gem1  Y  G  G", "Y  G  G:gem5  G  R",
                                          "G  .  G  G:heart  G", "G  G  G  F  G", "R  G  G  G:gem10  Y"};
    for (int row = 0; row < rows - 1; ++row) out << pattern[row % 6] << '\n';
    out << "W  W  W  W  W\n";
    return file;
}

// The player's climb up the long course: from the middle lane, right and left in turn climbs the
// course's good tiles for ever, one row a hop, a key at the top of each bounce, where the lanes are open.
class Climber {
public:
    void play(const Scene& scene) {
        const GameObject* ball = scene.findWithTag("Player");
        if (!ball) return;
        const float y = ball->transform().position().y;
        if (rising_ && y < lastY_) pressKey(hops_++ % 2 == 0 ? SDLK_RIGHT : SDLK_LEFT);
        rising_ = y > lastY_;
        lastY_ = y;
    }

private:
    float lastY_ = 0.0f;
    bool rising_ = false;
    long hops_ = 0;
};

// In a window of the default size, the ball climbing the course as a player's does (the bot
// would read the whole course at every bounce, which no player's game does): memory once it
// plays, the frames it manages a second, the CPU time of a frame, and the rows it climbed.
void BM_WindowLongCourse(benchmark::State& state) {
    if (!Window::displayAvailable()) return state.SkipWithError("no display; run under xvfb-run");
    constexpr double seconds = 6.0;
    WindowRun run(540, 960);
    run.options.course = writeLongCourse(run.dataDir / "courses", static_cast<int>(state.range(0)));
    WindowedGame game(run.options, steadyPacer());
    for (int frame = 0; frame < settleFrames; ++frame) game.step();
    Climber climber;
    long frames = 0;
    double wall = 0.0;
    double cpu = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = processCpuSeconds();
        while (wall < seconds) {
            climber.play(game.engine().scene());
            game.step();
            ++frames;
            wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        cpu = processCpuSeconds() - cpuStart;
    }
    const GameObject* ball = game.engine().scene().findWithTag("Player");
    state.counters["resident_MB"] = residentMegabytes();
    state.counters["fps"] = static_cast<double>(frames) / wall;
    state.counters["cpu_ms_per_frame"] = cpu / static_cast<double>(frames) * 1e3;
    state.counters["rows_climbed"] = ball ? ball->transform().position().z / 0.5 : -1.0;
    state.counters["world_width"] = game.renderer().stats().worldPixels.x;
    state.counters["scene"] = game.engine().scenes().activeSceneNumber();
}
BENCHMARK(BM_WindowLongCourse)->Arg(200000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
