// Drawing one frame of a busy scene (1,000 meshes, 10 labels, 50 sparkles) with the GL renderer:
// the CPU time of the draw calls must stay under 4 ms. And the time from nothing to the first
// frame drawn: window, renderer, engine and scene, under half a second. These need a display
// (run under xvfb-run); without one they report so and are skipped. The scene walk alone runs
// anywhere.
#include "platform/engine/Engine.h"
#include "platform/physics/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Environment.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/SkyDome.h"
#include "platform/render/Textures.h"
#include "platform/render/Window.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "scenes/DemoScene.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <ctime>
#include <memory>

using namespace skyhop;

namespace {

constexpr float frame = 1.0f / 60.0f;
constexpr int meshCount = 1000;
constexpr int labelCount = 10;
constexpr int burstCount = 5;  // of ten sparkles each

Window::Settings hiddenWindow() {
    Window::Settings settings;
    settings.width = 108;
    settings.height = 192;
    settings.hidden = true;
    settings.multisamples = 0;
    return settings;
}

// One window and renderer for the drawing benchmarks; null without a display.
struct Drawing {
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
    std::unique_ptr<RenderTarget> target;
};

Drawing& drawing() {
    static Drawing shared = [] {
        Drawing made;
        if (!Window::displayAvailable()) return made;
        made.window = std::make_unique<Window>(hiddenWindow());
        made.renderer = std::make_unique<GlRenderer>();
        made.target = std::make_unique<RenderTarget>(1080, 1920, 0);
        return made;
    }();
    return shared;
}

// A long course as the game has it: tiles in five lanes, a gem over every tenth, one ball.
void addMeshes(Scene& scene) {
    const MeshRef tile = Mesh::box({0.44f, 0.14f, 0.44f}, 0.05f, 2, Mesh::BoxTexture::TopFace);
    const MeshRef ball = Mesh::sphere(0.1f);
    const MeshRef gem = Mesh::gem(0.1f, 0.2f);
    const SpriteRef face = Textures::tileFace();
    for (int i = 0; i < meshCount; ++i) {
        const bool pickup = i % 10 == 0;
        GameObject& object = scene.createObject(pickup ? "pickup" : "tile");
        object.transform().setPosition({(i % 5 - 2) * 0.5f, pickup ? 0.3f : -0.07f, (i / 5) * 0.5f});
        Material material = Material::glossy({0.3f + 0.1f * (i % 4), 0.8f, 0.85f, 1.0f}, 24.0f);
        if (!pickup) material.texture = face;
        const MeshRef& mesh = i == 0 ? ball : pickup ? gem : tile;
        object.addComponent<MeshRenderer>(mesh, material).castsBlobShadow = pickup;
    }
}

void addOverlay(Scene& scene) {
    for (int i = 0; i < labelCount; ++i) {
        GameObject& label = scene.createObject("label");
        label.addComponent<RectTransform>(RectTransform::at({0.5f, 1.0f}, {0.0f, -100.0f - 150.0f * i}, {800.0f, 120.0f}));
        label.addComponent<TextLabel>("Label number " + std::to_string(i), 60, glm::vec4(1.0f));
    }
    for (int i = 0; i < burstCount; ++i) {
        GameObject& stars = scene.createObject("stars");
        stars.transform().setPosition({0.0f, 0.0f, 1.0f + i});
        auto& burst = stars.addComponent<ParticleBurst>();
        burst.count = 10;
        burst.loops = true;
    }
}

void buildBusyScene(Scene& scene, float hazeDistance) {
    GameObject& camera = scene.createObject("camera", "MainCamera");
    camera.transform().setPosition({0.0f, 1.75f, -2.9f});
    camera.transform().setEulerAngles({18.0f, 0.0f, 0.0f});
    camera.addComponent<Camera>();
    scene.createObject("sky").addComponent<SkyDome>();
    Lighting lighting;
    lighting.fogStart = hazeDistance * 0.4f;
    lighting.fogEnd = hazeDistance;
    scene.createObject("environment").addComponent<Environment>(lighting);
    addMeshes(scene);
    addOverlay(scene);
}

std::unique_ptr<Engine> busyEngine(float hazeDistance) {
    auto engine = std::make_unique<Engine>(Engine::Backends{});
    engine->scenes().registerBuilder(1, [hazeDistance](Scene& scene, const SceneRequest&) {
        buildBusyScene(scene, hazeDistance);
    });
    engine->scenes().load(1);
    engine->frame(frame);
    engine->frame(frame);
    return engine;
}

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The CPU time the game's thread spends in the draw calls: gathering, sorting and sending the
// frame, and the driver's work on the same thread (llvmpipe shades vertices there). Its
// rasteriser threads fill the pixels in parallel; waiting for them is not counted here, and
// the frame is finished outside the timing. "wall_ms" is the elapsed time of the same calls.
// The argument is the haze distance: what lies beyond it is not drawn at all (40 is the default
// lighting, 13 the demo scene's).
void BM_DrawBusyFrameCalls(benchmark::State& state) {
    Drawing& gl = drawing();
    if (!gl.window) return state.SkipWithError("no display; run under xvfb-run");
    auto engine = busyEngine(static_cast<float>(state.range(0)));
    gl.target->bind();
    double wall = 0.0;
    for (auto _ : state) {
        engine->frame(frame);
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = threadSeconds();
        gl.renderer->draw(*engine);
        const double cpu = threadSeconds() - cpuStart;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        glFinish();
        state.SetIterationTime(cpu);
    }
    state.counters["wall_ms"] = benchmark::Counter(wall * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["instances"] = gl.renderer->stats().meshInstances;
    state.counters["drawCalls"] = gl.renderer->stats().meshDrawCalls;
}
BENCHMARK(BM_DrawBusyFrameCalls)->Arg(40)->Arg(13)->UseManualTime()->Unit(benchmark::kMillisecond);

// The whole frame until the pixels are done, rasterised in software at 1080 x 1920.
void BM_DrawBusyFrameFinished(benchmark::State& state) {
    Drawing& gl = drawing();
    if (!gl.window) return state.SkipWithError("no display; run under xvfb-run");
    auto engine = busyEngine(static_cast<float>(state.range(0)));
    gl.target->bind();
    for (auto _ : state) {
        gl.renderer->draw(*engine);
        glFinish();
    }
}
BENCHMARK(BM_DrawBusyFrameFinished)->Arg(40)->Arg(13)->Unit(benchmark::kMillisecond);

// The renderer's walk over the scene alone (what to draw, with world matrices), which needs no
// display: the part of a frame's CPU time that is the game's own rather than the driver's.
void BM_GatherBusyFrame(benchmark::State& state) {
    auto engine = busyEngine(40.0f);
    DrawList list;
    for (auto _ : state) {
        list.collect(engine->scene());
        benchmark::DoNotOptimize(list.meshes.data());
    }
    state.counters["meshes"] = static_cast<double>(list.meshes.size());
}
BENCHMARK(BM_GatherBusyFrame)->Unit(benchmark::kMicrosecond);

// From nothing to the first frame of the demo scene drawn: window, context, renderer (shaders,
// sky and glyph caches), engine, scene, one frame, drawn and finished.
void BM_StartupToFirstFrame(benchmark::State& state) {
    if (!Window::displayAvailable()) return state.SkipWithError("no display; run under xvfb-run");
    for (auto _ : state) {
        Window window(hiddenWindow());
        GlRenderer renderer;
        RenderTarget target(1080, 1920, 0);
        Engine engine(Engine::Backends{});
        engine.scenes().registerBuilder(99, buildDemoScene);
        engine.scenes().load(99);
        engine.frame(frame);
        target.bind();
        renderer.draw(engine);
        glFinish();
    }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
