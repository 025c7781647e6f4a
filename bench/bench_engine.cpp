// One frame of a 500-object scene with three small components on each object: the engine's
// own cost per frame, which must stay a small part of a 16.7 ms frame.
#include "platform/engine/Engine.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace skyhop;

namespace {

class Spinner : public ComponentOf<Spinner> {
public:
    // Scaling by the frame's length keeps the speed at 90 a second whatever the frame rate: a
    // frame of 1/60 s turns it by 1.5.
    void onUpdate() override { transform().rotate({0.0f, 90.0f * time().deltaTime(), 0.0f}); }
};

class Bobber : public ComponentOf<Bobber> {
public:
    void onUpdate() override {
        glm::vec3 position = transform().position();
        // The height comes from the clock rather than from the last height, so it can't drift, and
        // stays within 0.1 of zero. Adding x shifts the phase between lanes.
        position.y = 0.1f * std::sin(time().time() * 3.0f + position.x);
        transform().setPosition(position);
    }
};

class Blinker : public ComponentOf<Blinker> {
public:
    int frames = 0;
    void onLateUpdate() override { ++frames; }
    void onStart() override { startRoutine("blink", blink()); }

private:
    Routine blink() {
        // The loop has no end, so the routine stays alive throughout, waking about every 15th
        // frame at 60 a second.
        for (;;) co_await waitSeconds(0.25f);
    }
};

void buildCrowd(Scene& scene, const SceneRequest&) {
    for (int i = 0; i < 500; ++i) {
        GameObject& object = scene.createObject("object" + std::to_string(i));
        // Five lanes, 0.5 apart: object 7 is in lane 2 of row 1, at x 0 and z 0.5.
        object.transform().setPosition({static_cast<float>(i % 5) * 0.5f - 1.0f, 0.0f, static_cast<float>(i / 5) * 0.5f});
        object.addComponent<Spinner>();
        object.addComponent<Bobber>();
        object.addComponent<Blinker>();
    }
}

void BM_Frame500Objects(benchmark::State& state) {
    Engine engine({});
    engine.log().setEcho(false);
    engine.scenes().registerBuilder(1, buildCrowd);
    engine.scenes().load(1);
    // A frame outside the timing lets the requested load go through, so building 500 objects isn't
    // counted.
    engine.frame(1.0f / 60.0f);
    for (auto _ : state) engine.frame(1.0f / 60.0f);
}
BENCHMARK(BM_Frame500Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
