// The frame calls only the components that are enabled on active objects, in scene order, however
// they came to be so: enabled, disabled, activated, destroyed or reparented during a frame.
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace skyhop;

namespace {

constexpr float frame = 1.0f / 60.0f;

using Trace = std::vector<std::string>;

// Notes its start, update and late update; runs an action in its update when given one.
class Noter : public ComponentOf<Noter> {
public:
    Noter(Trace& trace, std::string name) : trace_(&trace), name_(std::move(name)) {}

    std::function<void()> inUpdate;

    void onStart() override { trace_->push_back(name_ + ":start"); }
    void onUpdate() override {
        trace_->push_back(name_ + ":update");
        if (inUpdate) std::exchange(inUpdate, nullptr)();
    }
    void onLateUpdate() override { trace_->push_back(name_ + ":late"); }

private:
    Trace* trace_;
    std::string name_;
};

// Only an update: the other phases never see it.
class UpdateOnly : public ComponentOf<UpdateOnly> {
public:
    explicit UpdateOnly(Trace& trace) : trace_(&trace) {}
    void onUpdate() override { trace_->push_back("u:update"); }

private:
    Trace* trace_;
};

// Three objects a, b, c in scene order, each with a Noter; c starts inactive when asked.
struct Fixture {
    Trace trace;
    Engine engine{{}};
    std::vector<GameObject*> objects;
    std::vector<Noter*> noters;

    explicit Fixture(bool cInactive = false) {
        engine.log().setEcho(false);
        engine.scenes().registerBuilder(1, [this, cInactive](Scene& scene, const SceneRequest&) {
            for (const char* name : {"a", "b", "c"}) {
                GameObject& object = scene.createObject(name);
                noters.push_back(&object.addComponent<Noter>(trace, name));
                objects.push_back(&object);
            }
            if (cInactive) objects[2]->setActive(false);
        });
        engine.scenes().load(1);
        engine.scenes().applyPendingLoad();
        engine.frame(frame);
        trace.clear();
    }

    Trace nextFrame() {
        trace.clear();
        engine.frame(frame);
        return trace;
    }
};

}  // namespace

TEST(PhaseLists, DisabledComponentSkipsItsPhasesAndComesBackInSceneOrder) {
    Fixture game;
    game.noters[1]->enabled = false;
    EXPECT_EQ(game.nextFrame(), (Trace{"a:update", "c:update", "a:late", "c:late"}));
    game.noters[1]->enabled = true;
    EXPECT_EQ(game.nextFrame(), (Trace{"a:update", "b:update", "c:update", "a:late", "b:late", "c:late"}));
}

TEST(PhaseLists, ComponentDisabledAndEnabledAgainWithinOneUpdateKeepsItsPlace) {
    Fixture game;
    game.noters[0]->inUpdate = [&] {
        game.noters[2]->enabled = false;
        game.noters[2]->enabled = true;
        game.noters[1]->enabled = false;
    };
    EXPECT_EQ(game.nextFrame(), (Trace{"a:update", "c:update", "a:late", "c:late"}));
}

TEST(PhaseLists, ObjectDestroyedMidFrameGetsNoFurtherCallbacks) {
    Fixture game;
    game.noters[0]->inUpdate = [&] { game.engine.scene().destroy(*game.objects[1]); };
    EXPECT_EQ(game.nextFrame(), (Trace{"a:update", "c:update", "a:late", "c:late"}));
    EXPECT_EQ(game.engine.scene().find("b"), nullptr);
    EXPECT_EQ(game.nextFrame(), (Trace{"a:update", "c:update", "a:late", "c:late"}));
}

TEST(PhaseLists, ObjectActivatedInAFrameStartsInTheNextInItsPlace) {
    Fixture game(true);
    EXPECT_EQ(game.nextFrame(), (Trace{"a:update", "b:update", "a:late", "b:late"}));
    game.noters[1]->inUpdate = [&] { game.objects[2]->setActive(true); };
    EXPECT_EQ(game.nextFrame(), (Trace{"a:update", "b:update", "a:late", "b:late"}));
    EXPECT_EQ(game.nextFrame(), (Trace{"c:start", "a:update", "b:update", "c:update", "a:late", "b:late", "c:late"}));
}

TEST(PhaseLists, EarlierObjectActivatedLaterStillRunsBeforeTheLaterOnes) {
    Fixture game;
    game.objects[0]->setActive(false);
    EXPECT_EQ(game.nextFrame(), (Trace{"b:update", "c:update", "b:late", "c:late"}));
    game.objects[0]->setActive(true);
    EXPECT_EQ(game.nextFrame(), (Trace{"a:update", "b:update", "c:update", "a:late", "b:late", "c:late"}));
}

// One that joins behind the component being called moves the rest of the list along: the walk
// goes on from where it was, calling nobody twice and skipping nobody ahead.
TEST(PhaseLists, ComponentEnabledBehindTheOneCalledWaitsForTheNextPhase) {
    Fixture game;
    game.noters[0]->enabled = false;
    EXPECT_EQ(game.nextFrame(), (Trace{"b:update", "c:update", "b:late", "c:late"}));
    game.noters[1]->inUpdate = [&] { game.noters[0]->enabled = true; };
    EXPECT_EQ(game.nextFrame(), (Trace{"b:update", "c:update", "a:late", "b:late", "c:late"}));
    game.noters[2]->inUpdate = [&] {
        game.noters[0]->enabled = false;
        game.noters[1]->enabled = false;
    };
    EXPECT_EQ(game.nextFrame(), (Trace{"a:update", "b:update", "c:update", "c:late"}));
    game.noters[2]->inUpdate = [&] {
        game.noters[1]->enabled = true;
        game.noters[0]->enabled = true;
    };
    EXPECT_EQ(game.nextFrame(), (Trace{"c:update", "a:late", "b:late", "c:late"}));
}

TEST(PhaseLists, InactiveParentSkipsItsActiveChildrenUntilItIsActive) {
    Fixture game;
    GameObject& parent = *game.objects[0];
    game.objects[2]->transform().setParent(&parent.transform());
    parent.setActive(false);
    EXPECT_TRUE(game.objects[2]->activeSelf());
    EXPECT_EQ(game.nextFrame(), (Trace{"b:update", "b:late"}));
    parent.setActive(true);
    EXPECT_EQ(game.nextFrame(), (Trace{"a:update", "b:update", "c:update", "a:late", "b:late", "c:late"}));
}

TEST(PhaseLists, MovingUnderAnInactiveParentStopsAnObjectAndMovingOutResumesIt) {
    Fixture game;
    game.objects[0]->setActive(false);
    game.objects[1]->transform().setParent(&game.objects[0]->transform());
    EXPECT_EQ(game.nextFrame(), (Trace{"c:update", "c:late"}));
    game.objects[1]->transform().setParent(nullptr);
    EXPECT_EQ(game.nextFrame(), (Trace{"b:update", "c:update", "b:late", "c:late"}));
}

TEST(PhaseLists, ComponentThatStartsDisabledStartsWhenFirstEnabled) {
    Fixture game;
    GameObject& late = game.engine.scene().createObject("d");
    Noter& noter = late.addComponent<Noter>(game.trace, "d");
    noter.enabled = false;
    EXPECT_EQ(game.nextFrame(), (Trace{"a:update", "b:update", "c:update", "a:late", "b:late", "c:late"}));
    noter.enabled = true;
    EXPECT_EQ(game.nextFrame(),
              (Trace{"d:start", "a:update", "b:update", "c:update", "d:update", "a:late", "b:late", "c:late", "d:late"}));
}

TEST(PhaseLists, ComponentWithOnlyAnUpdateIsCalledOnceAFrame) {
    Fixture game;
    game.objects[1]->addComponent<UpdateOnly>(game.trace);
    game.nextFrame();
    EXPECT_EQ(game.nextFrame(), (Trace{"a:update", "b:update", "u:update", "c:update", "a:late", "b:late", "c:late"}));
}

namespace {

// A base that turns each frame in its late update, and a type made of it that adds a GUI.
class LateTurner : public Component {
public:
    void onLateUpdate() override {}
};

class TurnerWithGui : public ComponentOf<TurnerWithGui, LateTurner> {
public:
    void onGui(Gui&) override {}
};

}  // namespace

// Which of the frame's hooks a type uses is known from its type alone, before any is called, so a
// new component joins only the lists of the hooks it or a base of it overrides.
TEST(PhaseLists, AComponentTypeUsesTheHooksItOrItsBasesOverrideFromTheStart) {
    using Hook = Component::Hook;
    Trace trace;
    const UpdateOnly update(trace);
    const TurnerWithGui turner;
    const Noter noter(trace, "n");
    const struct Case {
        const Component& component;
        std::vector<Hook> used;
    } cases[] = {{update, {Hook::Update}}, {turner, {Hook::LateUpdate, Hook::Gui}}, {noter, {Hook::Update, Hook::LateUpdate}}};
    for (const Case& c : cases)
        for (const Hook hook : {Hook::PhysicsStep, Hook::Update, Hook::LateUpdate, Hook::Gui})
            EXPECT_EQ(c.component.usesHook(hook), std::find(c.used.begin(), c.used.end(), hook) != c.used.end())
                << "hook " << static_cast<int>(hook);
}
