/*
 * Checks how contacts are reported and resolved: when a pair enters, which side hears of it first,
 * what the entry holds, and how colliders behave that are triggers, switched off or not pushing.
 * The tests drop or move a ball in a PhysicsScene, run frames, and mostly compare sim.log, where
 * one contact of a pair normally makes two lines, one for each receiver. Receivers come in scene
 * order, so the order in which a test creates its objects is part of what it expects. Some
 * callbacks act from inside the dispatch, setting a velocity or disabling a collider.
 */
#include "test_PhysicsScene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace skyhop::physics_test {
namespace {

using ::testing::TestWithParam;
using ::testing::Values;

// The ball is dropped on a tile and sent up again at every contact, as the game's bounce does.
struct Bounce {
    float dropHeight;
    float bounceSpeed;
    float seconds;
};

class BallBounces : public TestWithParam<Bounce> {};

TEST_P(BallBounces, OneContactPerLandingAndNeverThroughTheTile) {
    const Bounce bounce = GetParam();
    PhysicsScene sim;
    sim.tile("tile", {0.0f, 0.0f, 0.0f});
    GameObject& ball = sim.ball({0.0f, bounce.dropHeight, 0.0f});
    std::vector<float> heightsAtContact;
    // Setting the velocity inside the callback sends the ball away at once, so one landing should
    // give one entry. The heights noted here are later matched against the landings counted from
    // outside.
    sim.logging(ball).contact = [&](GameObject& self, const Contact&) {
        heightsAtContact.push_back(self.transform().position().y);
        self.getComponent<Rigidbody>()->setVelocity({0.0f, bounce.bounceSpeed, 0.0f});
    };

    // Landings seen from outside: the ball's height stops falling and starts rising.
    int landings = 0;
    float lowest = bounce.dropHeight;
    float previous = bounce.dropHeight;
    bool falling = true;
    for (int frame = 0; frame < static_cast<int>(bounce.seconds / frameSeconds); ++frame) {
        sim.frames(1);
        const float y = ball.transform().position().y;
        lowest = std::min(lowest, y);
        if (falling && y > previous) ++landings;
        // A frame of 1/60 s can hold no step of 0.02 s and then leaves y as it was. Such a frame
        // must not clear the flag, or the landing that follows it would go uncounted.
        if (y != previous) falling = y < previous;
        previous = y;
    }

    EXPECT_GE(landings, 3);
    EXPECT_EQ(static_cast<int>(heightsAtContact.size()), landings);
    for (float y : heightsAtContact) EXPECT_NEAR(y, ballRadius, 0.02f);
    EXPECT_GT(lowest, ballRadius - 0.03f);
}

// The running times leave room for the three landings demanded. In the last case the first fall
// takes about 1 s and a hop 2 * 10 / 9.81 = 2.04 s, so the landings come near 1.0, 3.0 and 5.1 s,
// and 7 s holds just three.
INSTANTIATE_TEST_SUITE_P(Physics, BallBounces,
                         Values(Bounce{1.0f, 3.0f, 4.0f},      // the game's usual hop
                                Bounce{1.0f, 1.0f, 2.0f},      // low hops, slow landings
                                Bounce{5.0f, 10.0f, 7.0f}));   // landings at 10 units per second

// A ball falling fast onto a thin tile moves further in a step than the tile is thick: only
// continuous collision stops it on top. The tile is raised above the course, and reaches that
// height as a body at rest, as a body that moved there, or as a trigger made solid.
enum class RaisedTile { AtRest, Moved, TriggerMadeSolid };

class FastFall : public TestWithParam<RaisedTile> {};

TEST_P(FastFall, LandsOnAThinRaisedTileInsteadOfPassingThrough) {
    // sim.tile is given the height of the tile's top, so a ball at rest has its center at top +
    // ballRadius. Falling some 27 units brings the ball to about 23 units per second, or 0.46 in a
    // step, nine times the tile's thickness of 0.05.
    constexpr float top = 3.0f;
    constexpr glm::vec3 thin{0.5f, 0.05f, 0.5f};
    PhysicsScene sim;
    GameObject& tile = sim.tile("tile", {0.0f, GetParam() == RaisedTile::Moved ? 0.0f : top, 0.0f}, thin);
    auto& collider = *tile.getComponent<BoxCollider>();
    if (GetParam() == RaisedTile::TriggerMadeSolid) collider.isTrigger = true;
    GameObject& ball = sim.ball({0.0f, 30.0f, 0.0f});
    // At least one step has to see the tile in its first state; otherwise the switch below would
    // only describe a tile that was there from the start.
    sim.frames(2);
    switch (GetParam()) {
        case RaisedTile::AtRest: break;
        case RaisedTile::Moved: tile.transform().translate({0.0f, top, 0.0f}); break;
        case RaisedTile::TriggerMadeSolid:
            // No step runs between these three changes, so the next one sees a collider that is
            // solid and enabled.
            collider.isTrigger = false;
            collider.enabled = false;
            collider.enabled = true;
            break;
    }

    float lowest = ball.transform().position().y;
    for (int frame = 0; frame < 180; ++frame) {
        sim.frames(1);
        lowest = std::min(lowest, ball.transform().position().y);
    }

    EXPECT_EQ(sim.log, (std::vector<Entry>{{"tile", "ball", false}, {"ball", "tile", false}}));
    // The lowest point is checked as well as the last one, since a ball that sank into the tile
    // and was pushed out again would still end at the right height.
    EXPECT_GT(lowest, top + ballRadius - 0.03f);
    EXPECT_NEAR(ball.transform().position().y, top + ballRadius, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Physics, FastFall,
                         Values(RaisedTile::AtRest, RaisedTile::Moved, RaisedTile::TriggerMadeSolid));

TEST(PhysicsContacts, RestingBallTouchesOnceAndStays) {
    PhysicsScene sim;
    sim.tile("tile", {0.0f, 0.0f, 0.0f});
    GameObject& ball = sim.ball({0.0f, 1.0f, 0.0f});

    sim.frames(180);

    // Touching goes on for over two seconds after the landing, yet the log holds only the entry
    // itself. The tile was created first, so it hears first.
    EXPECT_EQ(sim.log, (std::vector<Entry>{{"tile", "ball", false}, {"ball", "tile", false}}));
    EXPECT_NEAR(ball.transform().position().y, ballRadius, 0.01f);
}

TEST(PhysicsContacts, APairEntersAgainOnlyAfterItSeparated) {
    PhysicsScene sim;
    sim.tile("tile", {0.0f, 0.0f, 0.0f});
    GameObject& ball = sim.ball({0.0f, 1.0f, 0.0f});
    ball.getComponent<Rigidbody>()->useGravity = false;
    // Holds the ball at a gap above the tile and returns the number of entries so far; both sides
    // log each one, hence the half. Gravity is off, so the gap stays the same through the steps.
    auto hoverAt = [&](float gap) {
        ball.transform().setPosition({0.0f, ballRadius + gap, 0.0f});
        sim.frames(3);
        return sim.log.size() / 2;
    };

    EXPECT_EQ(hoverAt(0.005f), 1u);
    // Farther than a touch, but not yet apart.
    EXPECT_EQ(hoverAt(0.015f), 1u);
    EXPECT_EQ(hoverAt(0.005f), 1u);
    // Separating logs nothing, so the count stays at 1; it only makes the next touch count as new.
    EXPECT_EQ(hoverAt(0.2f), 1u);
    EXPECT_EQ(hoverAt(0.005f), 2u);
}

// Counts the physics steps it sees, and notes the count at each contact entry.
class StepClock : public ComponentOf<StepClock> {
public:
    int steps = 0;
    std::vector<int> contactSteps;
    void onPhysicsStep() override { ++steps; }
    // The test expects the count to be raised before the contacts of the same step are handed out,
    // so the number noted is that of the current step, starting at 1.
    void onContact(const Contact&) override { contactSteps.push_back(steps); }
};

TEST(PhysicsContacts, TheEntryComesInTheStepTheBallArrives) {
    PhysicsScene sim;
    sim.tile("tile", {0.0f, 0.0f, 0.0f});
    constexpr float drop = 0.9f;
    GameObject& ball = sim.ball({0.0f, ballRadius + drop, 0.0f});
    auto& clock = ball.addComponent<StepClock>();

    sim.frames(60);

    // Step n, velocity first, then position: the ball has fallen g dt^2 n(n+1)/2.
    const float perStep = earthGravity * Time::fixedStep * Time::fixedStep;
    // Finds the first step whose fall covers the drop. With perStep at 0.003924, step 20 has
    // fallen 0.824 and step 21 has fallen 0.906, so a drop of 0.9 gives 21.
    int arrival = 1;
    while (perStep * static_cast<float>(arrival * (arrival + 1)) / 2.0f < drop) ++arrival;
    // The braces make a list of one element, not of arrival elements, so a second entry fails the
    // test too.
    EXPECT_EQ(clock.contactSteps, std::vector<int>{arrival});
}

TEST(PhysicsContacts, BothSidesLearnWhatTheyTouchedAndWhere) {
    PhysicsScene sim;
    GameObject& tile = sim.tile("tile", {0.0f, 0.0f, 0.0f});
    GameObject& ball = sim.ball({0.0f, 0.5f, 0.0f});
    std::vector<std::pair<GameObject*, Contact>> entries;
    auto record = [&](GameObject& self, const Contact& entry) { entries.emplace_back(&self, entry); };
    tile.addComponent<Probe>().contact = record;
    ball.addComponent<Probe>().contact = record;

    sim.frames(60);

    // Ends the test when the number is wrong, as the indexing below needs both entries.
    ASSERT_EQ(entries.size(), 2u);
    const auto& [tileSelf, tileEntry] = entries[0];
    const auto& [ballSelf, ballEntry] = entries[1];
    EXPECT_EQ(tileSelf, &tile);
    EXPECT_EQ(&tileEntry.other, &ball);
    EXPECT_EQ(&tileEntry.otherCollider, ball.getComponent<SphereCollider>());
    EXPECT_EQ(tileEntry.collider, tile.getComponent<BoxCollider>());
    // The normal points from the other object toward the receiver: down for the tile, up for the
    // ball.
    EXPECT_NEAR(tileEntry.normal.y, -1.0f, 1e-3f);
    EXPECT_EQ(ballSelf, &ball);
    EXPECT_EQ(&ballEntry.other, &tile);
    EXPECT_EQ(&ballEntry.otherCollider, tile.getComponent<BoxCollider>());
    EXPECT_EQ(ballEntry.collider, ball.getComponent<SphereCollider>());
    EXPECT_NEAR(ballEntry.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(ballEntry.point.x, 0.0f, 1e-3f);
    EXPECT_NEAR(ballEntry.point.y, 0.0f, 0.02f);
}

// A trigger volume at triggerY; the ball starts below or above it, thrown or let fall.
struct Crossing {
    const char* name;
    float thickness;
    float startY;
    float startSpeed;
    int crossings;
};

class TriggerCrossings : public TestWithParam<Crossing> {};

TEST_P(TriggerCrossings, OneEntryPerCrossingAndNoPush) {
    const Crossing crossing = GetParam();
    constexpr float triggerY = 0.5f;
    PhysicsScene sim;
    GameObject& volume = sim.scene().createObject("volume", "stopMove");
    volume.transform().setPosition({0.0f, triggerY, 0.0f});
    auto& box = volume.addComponent<BoxCollider>();
    box.size = {2.0f, crossing.thickness, 2.0f};
    box.isTrigger = true;
    sim.logging(volume);
    GameObject& ball = sim.ball({0.0f, crossing.startY, 0.0f});
    ball.getComponent<Rigidbody>()->setVelocity({0.0f, crossing.startSpeed, 0.0f});

    sim.frames(90);

    std::vector<Entry> expected;
    for (int i = 0; i < crossing.crossings; ++i) {
        expected.push_back({"volume", "ball", true});
        expected.push_back({"ball", "volume", true});
    }
    EXPECT_EQ(sim.log, expected);
    // A volume that held the ball up would leave it near triggerY; falling on to more than 1 below
    // shows that it did not.
    EXPECT_LT(ball.transform().position().y, triggerY - 1.0f);
}

// Thrown up at 4 from y = 0, the ball rises to about 0.78, past the thin volume around 0.5, and
// falls through it again, which makes two crossings. The thick volume spans 0 to 1, so the ball
// starts above it at 1.5.
INSTANTIATE_TEST_SUITE_P(Physics, TriggerCrossings,
                         Values(Crossing{"ThinFallenThrough", 0.05f, 1.0f, 0.0f, 1},
                                Crossing{"ThickFallenThrough", 1.0f, 1.5f, 0.0f, 1},
                                Crossing{"ThrownUpThroughAndBack", 0.05f, 0.0f, 4.0f, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// A ball resting on a wide tile, and a box beside it, with the log of the settling cleared.
GameObject& restingBallAndBox(PhysicsScene& sim) {
    sim.tile("tile", {0.0f, 0.0f, 0.0f}, {4.0f, 0.2f, 4.0f});
    GameObject& ball = sim.ball({0.0f, 0.3f, 0.0f});
    sim.frames(60);
    sim.log.clear();
    GameObject& box = sim.scene().createObject("missile", "missile");
    // Half the box's height of 0.3 is 0.15, so it stands right on the tile's top. The tests that
    // use it still expect no entry between box and tile.
    box.transform().setPosition({-1.0f, 0.15f, 0.0f});
    box.addComponent<BoxCollider>().size = glm::vec3(0.3f);
    sim.logging(box);
    return ball;
}

TEST(PhysicsContacts, KinematicBoxMovedIntoTheRestingBallTouchesItOnceAndPushesIt) {
    PhysicsScene sim;
    GameObject& ball = restingBallAndBox(sim);
    GameObject& box = *sim.scene().find("missile");

    for (int frame = 0; frame < 90; ++frame) {
        // At 0.02 a frame the box needs 50 of the 90 frames to reach x = 0. Its right face then
        // stands at 0.15, so the ball, which rested at x = 0, must have been pushed beyond that by
        // its radius.
        box.transform().moveToward({0.0f, 0.15f, 0.0f}, 0.02f);
        sim.frames(1);
    }

    EXPECT_EQ(sim.log, (std::vector<Entry>{{"ball", "missile", false}, {"missile", "ball", false}}));
    EXPECT_GT(ball.transform().position().x, 0.15f + ballRadius - 0.02f);
}

// A hazard that only reports: the ball learns of the touch as a solid contact, and stays put.
TEST(PhysicsContacts, ColliderThatDoesNotPushReportsAContactAndLeavesTheBallWhereItWas) {
    PhysicsScene sim;
    GameObject& ball = restingBallAndBox(sim);
    GameObject& box = *sim.scene().find("missile");
    box.getComponent<BoxCollider>()->pushes = false;

    for (int frame = 0; frame < 90; ++frame) {
        // The target lies on the far side this time: 90 frames take the box 1.8 along, from x = -1
        // to 0.8, right through the ball and out again. The whole passage counts as one contact.
        box.transform().moveToward({1.0f, 0.15f, 0.0f}, 0.02f);
        sim.frames(1);
    }

    EXPECT_EQ(sim.log, (std::vector<Entry>{{"ball", "missile", false}, {"missile", "ball", false}}));
    EXPECT_NEAR(ball.transform().position().x, 0.0f, 0.001f);
    EXPECT_NEAR(ball.transform().position().z, 0.0f, 0.001f);
}

enum class Switch { TileColliderOff, TileInactive, TileParentInactive, BallColliderOff };

class SwitchedOff : public TestWithParam<Switch> {};

TEST_P(SwitchedOff, TakesNoPartAndComesBackWhenSwitchedOn) {
    PhysicsScene sim;
    GameObject& parent = sim.scene().createObject("course");
    GameObject& tile = sim.tile("tile", {0.0f, 0.0f, 0.0f});
    tile.transform().setParent(&parent.transform());
    GameObject& ball = sim.ball({0.0f, 0.5f, 0.0f});
    auto setOn = [&](bool on) {
        switch (GetParam()) {
            case Switch::TileColliderOff: tile.getComponent<Collider>()->enabled = on; break;
            case Switch::TileInactive: tile.setActive(on); break;
            case Switch::TileParentInactive: parent.setActive(on); break;
            case Switch::BallColliderOff: ball.getComponent<Collider>()->enabled = on; break;
        }
    };
    // Switched off before the first frame, so no step sees the pair until the ball has fallen
    // through: 25 steps take it from 0.5 to about -0.78.
    setOn(false);

    sim.frames(30);
    EXPECT_TRUE(sim.log.empty());
    EXPECT_LT(ball.transform().position().y, 0.0f);

    // Placing the ball keeps its velocity, so the falling speed has to be cleared separately. Both
    // are done before switching on, so that the pair comes back with the ball above the tile and
    // at rest.
    ball.transform().setPosition({0.0f, 0.5f, 0.0f});
    ball.getComponent<Rigidbody>()->setVelocity(glm::vec3(0.0f));
    setOn(true);
    sim.frames(60);
    EXPECT_EQ(sim.log, (std::vector<Entry>{{"tile", "ball", false}, {"ball", "tile", false}}));
    EXPECT_NEAR(ball.transform().position().y, ballRadius, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Physics, SwitchedOff,
                         Values(Switch::TileColliderOff, Switch::TileInactive, Switch::TileParentInactive,
                                Switch::BallColliderOff));

TEST(PhysicsContacts, SwitchingOffAndOnWhileTouchingEntersAgain) {
    PhysicsScene sim;
    GameObject& tile = sim.tile("tile", {0.0f, 0.0f, 0.0f});
    sim.ball({0.0f, 0.3f, 0.0f});
    sim.frames(60);
    ASSERT_EQ(sim.log.size(), 2u);

    // Two frames hold at least one step, which sees the collider off.
    tile.getComponent<Collider>()->enabled = false;
    sim.frames(2);
    tile.getComponent<Collider>()->enabled = true;
    sim.frames(10);

    // Switching off ends the pair although the ball has hardly moved, so coming back adds an entry
    // for each side. A small gap alone would not have done that.
    EXPECT_EQ(sim.log.size(), 4u);
}

// The ball lands on the edge two tiles share, so both pairs start touching in the same step.
struct Dispatch {
    const char* name;
    std::vector<std::string> creationOrder;
    std::string disablesOwnCollider;  // on its first contact
    std::vector<Entry> expected;
};

class DispatchOrder : public TestWithParam<Dispatch> {};

TEST_P(DispatchOrder, FollowsSceneOrderAndRechecksBetweenPairs) {
    const Dispatch dispatch = GetParam();
    PhysicsScene sim;
    for (const std::string& name : dispatch.creationOrder) {
        GameObject& object = name == "ball" ? sim.ball({0.0f, 0.4f, 0.25f})
                                            : sim.tile(name, {0.0f, 0.0f, name == "near" ? 0.0f : 0.5f});
        if (name != dispatch.disablesOwnCollider) continue;
        // This probe comes on top of the logging, so the object still logs the contact on which it
        // switches itself off.
        object.addComponent<Probe>().contact = [](GameObject& self, const Contact&) {
            self.getComponent<Collider>()->enabled = false;
        };
    }

    sim.frames(40);

    EXPECT_EQ(sim.log, dispatch.expected);
}

const Entry nearGetsBall{"near", "ball", false};
const Entry ballGetsNear{"ball", "near", false};
const Entry farGetsBall{"far", "ball", false};
const Entry ballGetsFar{"ball", "far", false};

// Within a pair the object created earlier hears first, and the pairs follow the same order: with
// ball, far, near, the ball hears of far before near. Both sides of a pair are told even if the
// first one switches its collider off; a collider that is off only drops the pairs still to come.
INSTANTIATE_TEST_SUITE_P(
    Physics, DispatchOrder,
    Values(Dispatch{"TilesFirst", {"near", "far", "ball"}, "", {nearGetsBall, ballGetsNear, farGetsBall, ballGetsFar}},
           Dispatch{"BallFirst", {"ball", "far", "near"}, "", {ballGetsFar, farGetsBall, ballGetsNear, nearGetsBall}},
           // The ball vanishes on its first contact: the second pair no longer counts.
           Dispatch{"BallSwitchesItselfOff", {"near", "far", "ball"}, "ball", {nearGetsBall, ballGetsNear}},
           // A hazard that switches itself off on the hit still hurts the ball in the same contact.
           Dispatch{"TileSwitchesItselfOff", {"near", "far", "ball"}, "near",
                    {nearGetsBall, ballGetsNear, farGetsBall, ballGetsFar}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsContacts, OnlyRunningComponentsReceiveEntries) {
    PhysicsScene sim;
    sim.tile("tile", {0.0f, 0.0f, 0.0f});
    GameObject& ball = sim.ball({0.0f, 0.3f, 0.0f});
    int disabledCalls = 0;
    auto& disabled = ball.addComponent<Probe>();
    disabled.contact = [&](GameObject&, const Contact&) { ++disabledCalls; };
    // Disabled before the first frame, so this probe never runs. The two lines in the log show
    // that the contact did take place and that the running components were told.
    disabled.enabled = false;

    sim.frames(60);

    EXPECT_EQ(disabledCalls, 0);
    EXPECT_EQ(sim.log.size(), 2u);
}

}  // namespace
}  // namespace skyhop::physics_test
