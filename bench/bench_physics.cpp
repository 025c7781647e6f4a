#include "platform/engine/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace skyhop {
namespace {

// Sends the ball up again at every contact, as the game's bounce does.
class Hop : public ComponentOf<Hop> {
public:
    void onContact(const Contact&) override { gameObject().getComponent<Rigidbody>()->setVelocity({0.0f, 3.0f, 0.0f}); }
};

// What a course holds besides its 1,000 tiles.
struct Layout {
    // Hazards as the course files make them: as tall as the ball's hop, reporting without pushing.
    bool gameHazards = false;
    int pickups = 0;
};

// A course of 5 lanes by 200 rows of static tiles, the ball hopping on the first, and 50
// hazards that shuttle across the lanes.
class Course {
public:
    explicit Course(Layout layout = {}) : layout_(layout) {
        engine.scenes().registerBuilder(1, [this](Scene& scene, const SceneRequest&) { build(scene); });
        engine.scenes().load(1);
        engine.scenes().applyPendingLoad();
        // Components start in the first frame.
        engine.frame(1.0f / 60.0f);
    }

    void moveHazards() {
        for (size_t i = 0; i < hazards.size(); ++i) {
            Transform& transform = hazards[i]->transform();
            glm::vec3 position = transform.position();
            if (position.x > 1.0f || position.x < -1.0f) directions[i] = -directions[i];
            position.x += directions[i] * 0.03f;
            transform.setPosition(position);
        }
    }

    PhysicsWorld& physics() { return engine.scene().physics(); }

    Engine engine{{}};
    std::vector<GameObject*> hazards;
    std::vector<float> directions;

private:
    void build(Scene& scene) {
        buildTilesAndHazards(scene);
        // Gems hover over the cells of every other row, in the lanes in turn.
        for (int i = 0; i < layout_.pickups; ++i) {
            GameObject& gem = scene.createObject("gem5", "gem5");
            gem.transform().setPosition({-1.0f + 0.5f * (i % 5), 0.3f, 1.0f * i});
            auto& collider = gem.addComponent<BoxCollider>();
            collider.size = {0.24f, 0.6f, 0.24f};
            collider.pushes = false;
        }
        GameObject& ball = scene.createObject("ball", "Player");
        ball.transform().setPosition({0.0f, 0.5f, 0.0f});
        ball.addComponent<Rigidbody>();
        ball.addComponent<SphereCollider>().radius = 0.1f;
        ball.addComponent<Hop>();
    }

    void buildTilesAndHazards(Scene& scene) {
        for (int row = 0; row < 200; ++row)
            for (int lane = 0; lane < 5; ++lane) {
                GameObject& tile = scene.createObject("tile", "goodTile");
                tile.transform().setPosition({-1.0f + 0.5f * lane, -0.1f, 0.5f * row});
                tile.addComponent<BoxCollider>().size = {0.45f, 0.2f, 0.45f};
            }
        for (int i = 0; i < 50; ++i) {
            GameObject& hazard = scene.createObject("missile", "missile");
            hazard.transform().setPosition({-1.0f + 0.04f * i, 0.6f, 5.0f + 1.9f * i});
            auto& collider = hazard.addComponent<BoxCollider>();
            collider.size = glm::vec3(0.3f);
            if (layout_.gameHazards) {
                collider.size = {0.3f, 2.0f, 0.4f};
                collider.center = {0.0f, 0.4f, 0.0f};
                collider.pushes = false;
            }
            hazards.push_back(&hazard);
            directions.push_back(i % 2 ? 1.0f : -1.0f);
        }
    }

    Layout layout_;
};

void BM_PhysicsStep(benchmark::State& state) {
    Course course;
    for (auto _ : state) {
        course.moveHazards();
        course.physics().step(Time::fixedStep);
    }
    benchmark::DoNotOptimize(course.engine.scene().find("ball")->transform().position());
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

// A course as the course files lay it out: 1,000 tiles, 50 moving hazards as tall as the hop that
// report without pushing, and 100 pickups. Target: under 100 us a step.
void BM_PhysicsStepAmongHazardsAndPickups(benchmark::State& state) {
    Course course(Layout{true, 100});
    for (auto _ : state) {
        course.moveHazards();
        course.physics().step(Time::fixedStep);
    }
    benchmark::DoNotOptimize(course.engine.scene().find("ball")->transform().position());
}
BENCHMARK(BM_PhysicsStepAmongHazardsAndPickups)->Unit(benchmark::kMicrosecond);

// The first step after a course loads, when every tile joins the Bullet world.
void BM_FirstStepOfACourse(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto course = std::make_unique<Course>();
        state.ResumeTiming();
        course->physics().step(Time::fixedStep);
        state.PauseTiming();
        course.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstStepOfACourse)->Unit(benchmark::kMicrosecond);

// A tap on the course between two steps: the ray brings the Bullet mirror up to date first.
void BM_TapRaycast(benchmark::State& state) {
    Course course;
    course.physics().step(Time::fixedStep);
    const Ray ray{{0.0f, 5.0f, -5.0f}, glm::normalize(glm::vec3(0.0f, -1.0f, 2.0f))};
    for (auto _ : state) benchmark::DoNotOptimize(course.physics().raycast(ray));
}
BENCHMARK(BM_TapRaycast)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace skyhop
