/*
 * Checks how the physics world follows changes to the scene: objects destroyed in the middle of a
 * frame, copies, a ball kept over a scene load, and contacts injected through the input. The tests
 * let a ball fall on a tile and then read its height and the log of entries. Small components act
 * from inside the frame: StepCounter destroys during a physics step, and DownwardRay casts during
 * the update. Landing entries are cleared where they would mix with the ones under test.
 */
#include "test_PhysicsScene.h"

#include "platform/input/Input.h"

#include <gtest/gtest.h>

namespace skyhop::physics_test {
namespace {

using ::testing::TestWithParam;
using ::testing::Values;

// Counts physics steps; can destroy a given object in the first.
class StepCounter : public ComponentOf<StepCounter> {
public:
    int steps = 0;
    GameObject* doomed = nullptr;
    void onPhysicsStep() override {
        // The count goes up before doomed is looked at, and only the step that finds it at 0
        // destroys, so the pointer is not followed again once the object is gone.
        if (steps++ == 0 && doomed) scene().destroy(*doomed);
    }
};

TEST(PhysicsWorld, DestroyedTileHoldsTheBallUntilTheEndOfTheFrameOnly) {
    PhysicsScene sim;
    GameObject& tile = sim.tile("tile", {0.0f, 0.0f, 0.0f});
    GameObject& ball = sim.ball({0.0f, 0.3f, 0.0f});
    sim.frames(60);
    ASSERT_NEAR(ball.transform().position().y, ballRadius, 0.01f);
    auto& counter = ball.addComponent<StepCounter>();
    counter.doomed = &tile;

    // A long frame of several steps: the steps after the destroy still see the tile.
    sim.engine.frame(5.0f * Time::fixedStep);
    // With at least 4 steps, 3 or more come after the one that destroys the tile. If the tile
    // vanished at once, a free fall of 0.06 s at 9.81 would take the ball about 0.018 down, more
    // than the 0.01 allowed below.
    ASSERT_GE(counter.steps, 4);
    EXPECT_NEAR(ball.transform().position().y, ballRadius, 0.01f);
    EXPECT_EQ(sim.scene().find("tile"), nullptr);

    // Half a second of free fall is about 1.2 units, well past -0.5.
    sim.frames(30);
    EXPECT_LT(ball.transform().position().y, -0.5f);
}

TEST(PhysicsWorld, CopiesOfAColliderCollideWhereTheyArePlaced) {
    PhysicsScene sim;
    GameObject& original = sim.tile("tile", {0.0f, 0.0f, 0.0f});
    original.setActive(false);
    // The position is the tile's centre: at y = -0.1 and 0.2 high, its top face is at 0, like the
    // original's. The quaternion takes w first, so this is no rotation. The copy is renamed and
    // switched on before a frame runs, so no entry can carry the old name.
    GameObject& copy = sim.scene().instantiate(original, {2.0f, -0.1f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    copy.setName("copy");
    copy.setActive(true);
    GameObject& ball = sim.ball({2.0f, 0.5f, 0.0f});

    sim.frames(60);

    // The copied probe logs the object handed to it as self, not the one it was first set up on;
    // that is how the name "copy" gets into the log.
    EXPECT_EQ(sim.log, (std::vector<Entry>{{"copy", "ball", false}, {"ball", "copy", false}}));
    EXPECT_NEAR(ball.transform().position().y, ballRadius, 0.01f);
}

TEST(PhysicsWorld, KeptBallLandsOnTheNextScenesTiles) {
    Engine engine({});
    std::vector<Entry> log;
    auto logContacts = [&](GameObject& object) {
        object.addComponent<Probe>().contact = [&](GameObject& self, const Contact& entry) {
            log.push_back({self.name(), entry.other.name(), false});
        };
    };
    engine.scenes().registerBuilder(1, [&](Scene& scene, const SceneRequest&) {
        GameObject& ball = scene.createObject("ball", "Player");
        ball.keepAcrossLoads();
        ball.transform().setPosition({0.0f, 0.3f, 0.0f});
        ball.addComponent<Rigidbody>();
        ball.addComponent<SphereCollider>().radius = ballRadius;
        logContacts(ball);
        GameObject& oldTile = scene.createObject("oldTile");
        oldTile.transform().setPosition({0.0f, -0.1f, 0.0f});
        oldTile.addComponent<BoxCollider>().size = {0.5f, 0.2f, 0.5f};
    });
    engine.scenes().registerBuilder(2, [](Scene& scene, const SceneRequest&) {
        GameObject& newTile = scene.createObject("newTile");
        newTile.transform().setPosition({0.0f, -1.1f, 0.0f});
        newTile.addComponent<BoxCollider>().size = {0.5f, 0.2f, 0.5f};
    });
    engine.scenes().load(1);
    engine.scenes().applyPendingLoad();
    for (int i = 0; i < 60; ++i) engine.frame(frameSeconds);
    // This only asks for scene 2; the frames that follow carry out the change. With the old tile
    // gone, the ball falls from 0.1 to the new tile's top face at -1.1 + 0.1 = -1.0, about 0.45 s
    // of the second that is run.
    engine.scenes().load(2);
    for (int i = 0; i < 60; ++i) engine.frame(frameSeconds);

    EXPECT_EQ(log, (std::vector<Entry>{{"ball", "oldTile", false}, {"ball", "newTile", false}}));
    EXPECT_NEAR(engine.scene().find("ball")->transform().position().y, -1.0f + ballRadius, 0.01f);
}

// Casts a ray straight down at every update, as a tap would in the same frame, and notes what it hit.
class DownwardRay : public ComponentOf<DownwardRay> {
public:
    glm::vec3 from{0.0f};
    std::vector<std::string> hits;
    void onUpdate() override {
        const auto hit = scene().physics().raycast(Ray{from, {0.0f, -1.0f, 0.0f}});
        hits.push_back(hit ? hit->gameObject->name() : "");
    }
};

class Injected : public TestWithParam<bool> {};

TEST_P(Injected, GivesThePlayerOneEntryFromATemporaryObjectWithTheTag) {
    const bool trigger = GetParam();
    PhysicsScene sim;
    // The game names its ball's tag; the engine knows none.
    sim.engine.scriptedContactTarget = "Player";
    sim.tile("tile", {0.0f, 0.0f, 0.0f});
    GameObject& ball = sim.ball({0.0f, 0.3f, 0.0f});
    // The stand-in is gone after the frame: what the handlers learn is noted while it exists.
    struct Seen {
        std::string otherTag;
        bool otherColliderIsTrigger = false;
        bool otherColliderOnOther = false;
        Collider* ownCollider = nullptr;
    };
    std::vector<Seen> seen;
    auto& probe = ball.addComponent<Probe>();
    probe.contact = [&](GameObject&, const Contact& entry) {
        seen.push_back({entry.other.tag(), entry.otherCollider.isTrigger,
                        &entry.otherCollider.gameObject() == &entry.other, entry.collider});
    };
    probe.trigger = [&](GameObject&, Collider& collider) {
        // A trigger entry brings only the other collider, so the last two fields get fixed values
        // here and are really compared in the contact case alone.
        seen.push_back({collider.gameObject().tag(), collider.isTrigger, true, nullptr});
    };
    auto& tap = sim.scene().createObject("tapper").addComponent<DownwardRay>();
    tap.from = {0.2f, 5.0f, 0.0f};
    sim.frames(60);
    sim.log.clear();
    seen.clear();
    tap.hits.clear();
    const size_t objects = sim.scene().objects().size();

    FrameInput input;
    input.contacts.push_back({"gem5", trigger});
    // The cast is to a reference, so an engine with another kind of input source makes it throw
    // instead of going on with a null pointer.
    dynamic_cast<ScriptedInput&>(sim.engine.inputSource()).setNextFrame(input);
    sim.frames(1);

    // Only the injected entry: the stand-in, a unit box at the origin around the ball, touches
    // nothing, and a ray cast later in the frame passes through it to the tile.
    EXPECT_EQ(sim.log, (std::vector<Entry>{{"ball", "gem5", trigger}}));
    EXPECT_EQ(tap.hits, std::vector<std::string>{"tile"});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].otherTag, "gem5");
    EXPECT_EQ(seen[0].otherColliderIsTrigger, trigger);
    EXPECT_TRUE(seen[0].otherColliderOnOther);
    EXPECT_EQ(seen[0].ownCollider, trigger ? nullptr : ball.getComponent<SphereCollider>());
    EXPECT_EQ(sim.scene().objects().size(), objects);
    EXPECT_EQ(sim.scene().findWithTag("gem5"), nullptr);
    // Ten more frames show that the input counts for one frame only and that the ball, still
    // resting on the tile, gets no new entry.
    sim.frames(10);
    EXPECT_EQ(sim.log.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Physics, Injected, Values(false, true),
                         [](const auto& info) { return info.param ? "Trigger" : "Contact"; });

TEST(PhysicsWorld, InjectedContactWithoutAnActivePlayerDoesNothing) {
    PhysicsScene sim;
    GameObject& ball = sim.ball({0.0f, 1.0f, 0.0f});
    ball.setActive(false);
    const size_t objects = sim.scene().objects().size();

    FrameInput input;
    input.contacts.push_back({"destroyer", false});
    dynamic_cast<ScriptedInput&>(sim.engine.inputSource()).setNextFrame(input);
    sim.frames(1);
    // The ball has nothing below it to touch, so an entry in either frame could come only from the
    // injected contact.
    ball.setActive(true);
    sim.frames(1);

    EXPECT_TRUE(sim.log.empty());
    EXPECT_EQ(sim.scene().objects().size(), objects);
}

}  // namespace
}  // namespace skyhop::physics_test
