#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using namespace skyhop;

namespace {

using Trace = std::vector<std::string>;

// Writes every callback it gets into a shared trace.
class Recorder : public ComponentOf<Recorder> {
public:
    Recorder(Trace& trace, std::string name) : trace_(&trace), name_(std::move(name)) {}

    void onLoad() override { note("load"); }
    void onStart() override {
        note("start");
        startRoutine("tick", tick());
    }
    void onPhysicsStep() override { note("physics"); }
    void onUpdate() override { note("update"); }
    void onLateUpdate() override { note("late"); }
    void onGui(Gui&) override { note("gui"); }
    void onDestroy() override { note("destroy"); }

private:
    Routine tick() {
        for (;;) {
            co_await waitFrame();
            note("routine");
        }
    }
    void note(const std::string& what) { trace_->push_back(name_ + ":" + what); }

    Trace* trace_;
    std::string name_;
};

// Destroys its own object and loads the next scene in its first update.
class Leaver : public ComponentOf<Leaver> {
public:
    void onUpdate() override {
        scene().destroy(gameObject());
        engine().scenes().load(2);
    }
};

}  // namespace

TEST(FrameOrder, OneFrameRunsThePhasesInOrder) {
    Trace trace;
    Engine engine({});
    engine.scenes().registerBuilder(1, [&](Scene& scene, const SceneRequest&) {
        scene.createObject("a").addComponent<Recorder>(trace, "a");
        GameObject& b = scene.createObject("b");
        b.addComponent<Recorder>(trace, "b");
        b.addComponent<Leaver>();
    });
    engine.scenes().registerBuilder(2, [&](Scene& scene, const SceneRequest&) {
        scene.createObject("c").addComponent<Recorder>(trace, "c");
    });
    engine.scenes().load(1);
    engine.frame(1.0f / 60.0f);  // the load runs at the end of this frame
    EXPECT_EQ(trace, (Trace{"a:load", "b:load"}));

    trace.clear();
    engine.frame(0.02f);  // exactly one physics step; b is gone from the phases after its update
    const Trace expected{"a:start", "b:start", "a:physics", "b:physics", "a:update", "b:update",
                         "a:late",  "a:gui",   "b:destroy", "a:destroy", "c:load"};
    EXPECT_EQ(trace, expected);

    trace.clear();
    engine.frame(0.01f);  // no physics step: the accumulator holds less than one
    EXPECT_EQ(trace, (Trace{"c:start", "c:update", "c:late", "c:gui"}));
    trace.clear();
    engine.frame(0.01f);
    EXPECT_EQ(trace, (Trace{"c:physics", "c:update", "c:routine", "c:late", "c:gui"}));
    EXPECT_EQ(engine.scenes().activeSceneNumber(), 2);
}

namespace {

// Counts the physics steps its scene runs.
class StepCounter : public ComponentOf<StepCounter> {
public:
    explicit StepCounter(int& steps) : steps_(&steps) {}
    void onPhysicsStep() override { ++*steps_; }

private:
    int* steps_;
};

}  // namespace

TEST(FrameOrder, NoFrameRunsMoreThanEightPhysicsSteps) {
    int steps = 0;
    Engine engine({});
    engine.scenes().registerBuilder(1, [&](Scene& scene, const SceneRequest&) {
        scene.createObject("counter").addComponent<StepCounter>(steps);
    });
    engine.scenes().load(1);
    engine.frame(0.0f);
    struct Case {
        float frameSeconds;
        int steps;
    };
    const float infinity = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each frame after a long one starts from an empty accumulator: the backlog is dropped.
    const std::vector<Case> cases{{0.16f + 0.001f, 8}, {0.02f, 1},   {0.5f, 8},      {0.02f, 1}, {1e6f, 8},
                                  {0.02f, 1},          {infinity, 8}, {0.02f, 1},    {nan, 0},   {0.02f, 1}};
    for (const Case& c : cases) {
        steps = 0;
        engine.frame(c.frameSeconds);
        EXPECT_EQ(steps, c.steps) << "a frame of " << c.frameSeconds << " s";
    }
}
