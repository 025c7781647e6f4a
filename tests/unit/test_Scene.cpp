/*
 * Exercises the engine's scenes from the outside: the life of objects and components, scene loads,
 * copies, transforms, random draws and the store's warnings. Scene tests build their objects in a
 * callback given to load, which runs one frame; after it components are loaded but not started,
 * and the next frame brings onStart and the first onUpdate. Small components record their
 * callbacks in public fields for the test to read. Transform tests need no frames and work on the
 * engine's scene directly. Where results must match to the last bit, they are compared without a
 * tolerance.
 */
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/store/DataFolder.h"

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <functional>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>
#include <random>
#include <utility>

using namespace skyhop;

namespace {

constexpr float frame = 1.0f / 60.0f;

// Counts its callbacks; `value` shows that instantiate copies settings.
class Counter : public ComponentOf<Counter> {
public:
    // instantiate copies the counts below along with this, so a copy's counts go on from those of
    // its original.
    int value = 0;
    int loads = 0;
    int starts = 0;
    int updates = 0;

    void onLoad() override { ++loads; }
    void onStart() override { ++starts; }
    void onUpdate() override { ++updates; }
};

// Activates an inactive object when it is loaded, as a spawner does before anything starts.
class Activator : public ComponentOf<Activator> {
public:
    // Set by the builder after addComponent has returned. onLoad uses it unchecked and so relies
    // on loading waiting until the builder is done.
    GameObject* target = nullptr;
    bool targetFoundAtLoad = false;
    void onLoad() override {
        target->setActive(true);
        // The search skips inactive objects, so finding the target here shows that setActive took
        // effect at once, within the same load.
        targetFoundAtLoad = scene().findWithTag("Player") == target;
    }
};

class SceneTest : public ::testing::Test {
protected:
    // Makes scene `number` the running one. The builder keeps its own copy of build, but whatever
    // build captured by reference must live until the frame below has run it.
    void load(int number, std::function<void(Scene&)> build) {
        engine.scenes().registerBuilder(number, [build](Scene& scene, const SceneRequest&) { build(scene); });
        engine.scenes().load(number);
        engine.frame(frame);
    }
    void runFrames(int count) {
        for (int i = 0; i < count; ++i) engine.frame(frame);
    }

    Engine engine{{}};
};

// Compares each component on its own, with a tolerance of 0.0001.
bool near(glm::vec3 a, glm::vec3 b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

}  // namespace

// The first tile is inactive, so both searches pass over it and arrive at the one with value 2,
// and two of the three tiles are left for findAllWithTag. The button was not switched off itself;
// its parent's state is enough to hide it.
TEST_F(SceneTest, FindReturnsTheFirstActiveObjectInSceneOrder) {
    load(1, [](Scene& scene) {
        scene.createObject("tile", "goodTile").setActive(false);
        scene.createObject("tile", "goodTile").addComponent<Counter>().value = 2;
        scene.createObject("tile", "goodTile").addComponent<Counter>().value = 3;
        GameObject& parent = scene.createObject("panel");
        parent.setActive(false);
        scene.createObject("button", "Untagged", &parent);
    });
    Scene& scene = engine.scene();
    ASSERT_NE(scene.find("tile"), nullptr);
    EXPECT_EQ(scene.find("tile")->getComponent<Counter>()->value, 2);
    EXPECT_EQ(scene.findWithTag("goodTile")->getComponent<Counter>()->value, 2);
    EXPECT_EQ(scene.findAllWithTag("goodTile").size(), 2u);
    EXPECT_EQ(scene.find("button"), nullptr) << "a child of an inactive parent is inactive";
    EXPECT_EQ(scene.find("nothing"), nullptr);
}

// The ball is built inactive and loads only when the spawner activates it. Switching it off and on
// again later resumes its updates, from 1 to 2, but repeats neither onLoad nor onStart: those
// happen once in a component's life, not once for each activation.
TEST_F(SceneTest, ActivationLoadsOnceAndStartsBeforeTheFirstUpdate) {
    GameObject* ball = nullptr;
    Activator* activator = nullptr;
    load(1, [&](Scene& scene) {
        ball = &scene.createObject("ball", "Player");
        ball->setActive(false);
        ball->addComponent<Counter>();
        activator = &scene.createObject("spawner").addComponent<Activator>();
        activator->target = ball;
    });
    auto* counter = ball->getComponent<Counter>();
    EXPECT_TRUE(activator->targetFoundAtLoad) << "activated during load, findable before anything starts";
    EXPECT_EQ(counter->loads, 1);
    EXPECT_EQ(counter->starts, 0);
    runFrames(1);
    EXPECT_EQ(counter->starts, 1);
    EXPECT_EQ(counter->updates, 1);
    ball->setActive(false);
    runFrames(2);
    EXPECT_EQ(counter->updates, 1) << "inactive objects get no updates";
    ball->setActive(true);
    runFrames(1);
    EXPECT_EQ(counter->loads, 1);
    EXPECT_EQ(counter->starts, 1);
    EXPECT_EQ(counter->updates, 2);
}

TEST_F(SceneTest, InstantiateCopiesComponentsAndChildrenAtAPoseWithoutParent) {
    GameObject* original = nullptr;
    load(1, [&](Scene& scene) {
        GameObject& holder = scene.createObject("holder");
        // Moves the original away from the origin, so a copy that kept the parent or added its
        // offset would miss the expected position.
        holder.transform().setPosition({5, 0, 0});
        original = &scene.createObject("star", "Untagged", &holder);
        original->addComponent<Counter>().value = 7;
        scene.createObject("spark", "Untagged", original).transform().setLocalPosition({0, 1, 0});
    });
    runFrames(3);
    GameObject& copy = engine.scene().instantiate(*original, {1, 2, 3}, eulerToQuat({0, 90, 0}));
    EXPECT_EQ(copy.transform().parent(), nullptr);
    EXPECT_TRUE(near(copy.transform().position(), {1, 2, 3}));
    auto* counter = copy.getComponent<Counter>();
    const auto* originalCounter = original->getComponent<Counter>();
    ASSERT_NE(counter, nullptr);
    ASSERT_NE(counter, originalCounter);
    EXPECT_EQ(counter->value, 7);
    // The copy took over the original's count of 1 and then loaded itself, which makes 2.
    EXPECT_EQ(counter->loads, originalCounter->loads + 1) << "a copy is loaded at once";
    ASSERT_EQ(copy.transform().children().size(), 1u);
    // The spark sits one unit up from the star. A turn of 90 degrees about y leaves that direction
    // alone, so it lands at (1, 2 + 1, 3).
    EXPECT_TRUE(near(copy.transform().children()[0]->position(), {1, 3, 3}));
    // Already 1 before the copy has started, because the count came from an original that had.
    // Only the rise during the next frame tells that the copy starts for itself.
    const int startsBefore = counter->starts;
    runFrames(1);
    EXPECT_EQ(counter->starts, startsBefore + 1) << "a copy starts on its own";
    EXPECT_EQ(originalCounter->starts, 1);
}

namespace {

// Writes its object's name into `gone` as it is destroyed.
class Farewell : public ComponentOf<Farewell> {
public:
    // Points at a list in the test's body, which is gone before the fixture's engine is. Objects
    // carrying this component must therefore be destroyed within the test.
    std::vector<std::string>* gone = nullptr;
    void onDestroy() override { gone->push_back(gameObject().name()); }
};

std::vector<std::string> namesOf(const Scene& scene) {
    std::vector<std::string> names;
    for (const auto& object : scene.objects()) names.push_back(object->name());
    return names;
}

}  // namespace

TEST_F(SceneTest, DestroyTakesEffectAtTheEndOfTheFrameWithChildren) {
    GameObject* parent = nullptr;
    std::vector<std::string> gone;
    std::vector<GameObject*> row;
    load(1, [&](Scene& scene) {
        parent = &scene.createObject("parent");
        for (const char* name : {"a", "b", "c", "d", "e"}) row.push_back(&scene.createObject(name));
        // The child is created here, after the row, so its place in the scene is behind "e"
        // although its parent comes first.
        for (GameObject* doomed : {row[1], row[3], &scene.createObject("child", "Untagged", parent)})
            doomed->addComponent<Farewell>().gone = &gone;
    });
    engine.scene().destroy(*row[3]);
    engine.scene().destroy(*parent);
    engine.scene().destroy(*row[1]);
    EXPECT_NE(engine.scene().find("parent"), nullptr) << "still there until the frame ends";
    runFrames(1);
    EXPECT_EQ(engine.scene().find("parent"), nullptr);
    EXPECT_EQ(engine.scene().find("child"), nullptr);
    // The calls were made for d, parent and b. The order heard is that of the scene, where the
    // child counts by its own place and not by its parent's.
    EXPECT_EQ(gone, (std::vector<std::string>{"b", "d", "child"})) << "destroyed in scene order";
    EXPECT_EQ(namesOf(engine.scene()), (std::vector<std::string>{"a", "c", "e"})) << "the rest keep theirs";
}

TEST_F(SceneTest, LoadsReplaceTheSceneButKeepMarkedObjects) {
    load(1, [](Scene& scene) {
        GameObject& music = scene.createObject("music");
        music.keepAcrossLoads();
        music.addComponent<Counter>();
        scene.createObject("tile");
    });
    runFrames(2);
    load(2, [](Scene& scene) { scene.createObject("other"); });
    // Asked for after the second load, so that the checks below are made against the scene now
    // running.
    Scene& scene = engine.scene();
    EXPECT_EQ(engine.scenes().activeSceneNumber(), 2);
    EXPECT_EQ(scene.find("tile"), nullptr);
    ASSERT_NE(scene.find("music"), nullptr);
    EXPECT_NE(scene.find("other"), nullptr);
    auto* counter = scene.find("music")->getComponent<Counter>();
    EXPECT_EQ(counter->loads, 1);
    EXPECT_EQ(counter->starts, 1) << "kept objects are not started again";
    // A kept component has to answer with the current scene, or its later searches would go to the
    // one that was replaced.
    EXPECT_EQ(&counter->scene(), &scene);
}

// The request fails when it is carried out, in the next frame, and leaves scene 1 running with its
// objects. The assertion on the log guards the call of back(), which is undefined for an empty
// list.
TEST_F(SceneTest, AnUnknownSceneNumberLoadsNothingAndWarns) {
    load(1, [](Scene& scene) { scene.createObject("tile"); });
    engine.scenes().load(42);
    runFrames(1);
    EXPECT_EQ(engine.scenes().activeSceneNumber(), 1);
    EXPECT_NE(engine.scene().find("tile"), nullptr);
    ASSERT_FALSE(engine.log().lines().empty());
    EXPECT_EQ(engine.log().lines().back().level, Log::Level::Warning);
}

// The parent's quarter turn about y carries local z onto world x, so the child one unit ahead
// stands at (0 + 1, 2, -2). Placed at the world's origin, it is (0, -2, 2) away from the parent;
// undoing the turn makes that (-2, -2, 0).
TEST(TransformTest, WorldAndLocalPosesFollowTheParent) {
    Engine engine({});
    Scene& scene = engine.scene();
    GameObject& parent = scene.createObject("camera");
    parent.transform().setPosition({0, 2, -2});
    parent.transform().setEulerAngles({0, 90, 0});
    GameObject& child = scene.createObject("panel", "Untagged", &parent);
    child.transform().setLocalPosition({0, 0, 1});  // one unit in front of the camera
    EXPECT_TRUE(near(child.transform().position(), {1, 2, -2}));
    child.transform().setPosition({0, 0, 0});
    EXPECT_TRUE(near(child.transform().position(), {0, 0, 0}));
    EXPECT_TRUE(near(child.transform().localPosition(), {-2, -2, 0}));
    EXPECT_TRUE(near(parent.transform().eulerAngles(), {0, 90, 0}));
}

TEST(TransformTest, MoveTowardStopsAtTheTargetAndRotateTurnsAboutOwnAxes) {
    // The target is 5 away, so a step of 1 covers a fifth of (3, 4, 0).
    EXPECT_TRUE(near(moveTowards({0, 0, 0}, {3, 4, 0}, 1.0f), {0.6f, 0.8f, 0}));
    EXPECT_TRUE(near(moveTowards({0, 0, 0}, {3, 4, 0}, 5.0f), {3, 4, 0}));
    // Compared without tolerance: a step longer than the way left must return the target itself,
    // not a sum that comes close to it.
    EXPECT_EQ(moveTowards({0, 0, 0}, {3, 4, 0}, 10.0f), glm::vec3(3, 4, 0)) << "lands exactly";

    Engine engine({});
    Transform& t = engine.scene().createObject("spinner").transform();
    t.setEulerAngles({90, 0, 0});  // forward now points down
    t.rotate({0, 0, 90});          // about its own (tilted) z axis
    // Had the turn gone about the world's z axis, forward would now be (1, 0, 0) and right (0, 1,
    // 0).
    EXPECT_TRUE(near(t.forward(), {0, -1, 0}));
    EXPECT_TRUE(near(t.right(), {0, 0, 1}));
}

namespace {

struct MoveCounter final : TransformWatcher {
    int moves = 0;
    void transformMoved(Transform&) override { ++moves; }
};

}  // namespace

// A watched transform is told of its own moves and of every parent's above it, wherever it has been
// attached, detached or stopped being watched in between; the rest of the tree tells nobody.
TEST(TransformTest, AWatcherHearsOfMovesAboveItAsTheTreeChanges) {
    Engine engine({});
    Scene& scene = engine.scene();
    Transform& root = scene.createObject("root").transform();
    Transform& middle = scene.createObject("middle", "Untagged", &root.gameObject()).transform();
    Transform& leaf = scene.createObject("leaf", "Untagged", &middle.gameObject()).transform();
    Transform& other = scene.createObject("other").transform();
    MoveCounter watcher;
    leaf.setWatcher(&watcher);

    // One move each from two levels above, one level above and the leaf itself; the watcher sits
    // on the leaf alone.
    root.turnBy(eulerToQuat({0, 10, 0}));
    middle.setLocalPosition({1, 0, 0});
    leaf.setLocalScale({2, 2, 2});
    EXPECT_EQ(watcher.moves, 3);

    middle.setParent(&other);  // the leaf goes along, and with it what the new parent hears
    EXPECT_EQ(watcher.moves, 4) << "the move of the reparenting itself";
    root.setLocalPosition({0, 5, 0});
    EXPECT_EQ(watcher.moves, 4) << "the old parent is no longer above it";
    other.setLocalPosition({0, 5, 0});
    EXPECT_EQ(watcher.moves, 5);

    // Counts as a move of the leaf, the sixth. The change to the former parent that follows must
    // add nothing.
    leaf.setParent(nullptr);
    other.setLocalPosition({0, 6, 0});
    EXPECT_EQ(watcher.moves, 6) << "only the detaching";
    // Attaching is the seventh move and the root's own change the eighth, so a link made anew is
    // heard again.
    leaf.setParent(&root);
    root.setLocalPosition({0, 7, 0});
    EXPECT_EQ(watcher.moves, 8);

    // The watcher is a local declared after the engine and is destroyed before it, so the leaf
    // must not be left pointing at it.
    leaf.setWatcher(nullptr);
    root.setLocalPosition({0, 8, 0});
    EXPECT_EQ(watcher.moves, 8);
}

// Turns made where no one watches wait until the rotation is read; whatever reads it then (the
// transform itself, a child, a new watcher) finds it exactly as turning at once would have
// left it, bit for bit, however the turns were mixed.
TEST(TransformTest, CountedTurnsReadAsTurnsMadeAtOnce) {
    Engine engine({});
    Scene& scene = engine.scene();
    const glm::quat aboutY = eulerToQuat({0, 0.8f, 0});
    const glm::quat aboutX = eulerToQuat({1.3f, 0, 0});
    glm::quat expected = eulerToQuat({-90, 0, 0});
    // The yardstick: multiply and normalise once for each turn. A single turn by the summed angle
    // would be close but would round differently, and the checks here allow no difference.
    auto turnAtOnce = [&](glm::quat turn, int times) {
        for (int i = 0; i < times; ++i) expected = glm::normalize(expected * turn);
    };
    // Stricter than comparing rotations: a quaternion and its negative turn alike but count as
    // different here.
    auto expectSame = [](glm::quat got, glm::quat wanted, const char* what) {
        EXPECT_TRUE(got.w == wanted.w && got.x == wanted.x && got.y == wanted.y && got.z == wanted.z) << what;
    };

    Transform& spinner = scene.createObject("spinner").transform();
    spinner.setLocalRotation(eulerToQuat({-90, 0, 0}));
    Transform& child = scene.createObject("child", "Untagged", &spinner.gameObject()).transform();
    child.setLocalPosition({0, 0, 1});
    for (int i = 0; i < 700; ++i) spinner.turnBy(aboutY);
    turnAtOnce(aboutY, 700);
    expectSame(spinner.localRotation(), expected, "read by itself");
    // Two kinds of turn are now outstanding together. Turns about different axes do not commute,
    // so the five about x must be applied before the three about y.
    for (int i = 0; i < 5; ++i) spinner.turnBy(aboutX);
    for (int i = 0; i < 3; ++i) spinner.turnBy(aboutY);
    turnAtOnce(aboutX, 5);
    turnAtOnce(aboutY, 3);
    // With no translation and a scale of one, the child's place depends on the spinner's rotation
    // alone. Reading it must take in all eight turns still waiting, without the spinner itself
    // having been read.
    const glm::mat4 spinnerToWorld = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f)) * glm::mat4_cast(expected) *
                                     glm::scale(glm::mat4(1.0f), glm::vec3(1.0f));
    const glm::vec3 childAt = glm::vec3(spinnerToWorld * glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(child.position(), childAt) << "read through a child";

    MoveCounter watcher;
    // Still waiting when the watcher arrives. It has to be applied but not reported, which is why
    // one move is expected for two turns.
    spinner.turnBy(aboutY);
    spinner.setWatcher(&watcher);
    spinner.turnBy(aboutY);
    turnAtOnce(aboutY, 2);
    EXPECT_EQ(watcher.moves, 1) << "a watched transform turns at once, and says so";
    expectSame(spinner.localRotation(), expected, "turned before and after a watcher came");
    spinner.setWatcher(nullptr);

    // This turn is dropped, not applied on top: what is read back is the normalised aboutY,
    // whatever was waiting.
    spinner.turnBy(aboutX);
    spinner.setLocalRotation(aboutY);
    expectSame(spinner.localRotation(), glm::normalize(aboutY), "a rotation set replaces the counted turns");
}

namespace {

// Three objects one under the other and one beside them, posed off the axes so that every world
// value has bits of its own.
struct PosedTree {
    Transform& root;
    Transform& middle;
    Transform& leaf;
    Transform& other;

    // The parts are created in the order the members are declared, and it matters: middle needs
    // root as its parent, and leaf needs middle. The references stay valid only as long as the
    // scene keeps the objects.
    explicit PosedTree(Scene& scene)
        : root(scene.createObject("root").transform()),
          middle(scene.createObject("middle", "Untagged", &root.gameObject()).transform()),
          leaf(scene.createObject("leaf", "Untagged", &middle.gameObject()).transform()),
          other(scene.createObject("other").transform()) {
        root.setLocalPosition({0.3f, -1.7f, 2.9f});
        root.setLocalRotation(eulerToQuat({11, 23, 37}));
        root.setLocalScale({1.5f, 0.75f, 2.0f});
        middle.setLocalPosition({-0.4f, 0.6f, 1.1f});
        middle.setLocalRotation(eulerToQuat({-5, 41, 7}));
        leaf.setLocalPosition({0.25f, 0.125f, -0.8f});
        other.setLocalPosition({4.0f, 0.5f, -3.0f});
        other.setLocalRotation(eulerToQuat({0, -63, 0}));
    }

    // Every world value of every part, read in the order that fills the deepest first.
    std::vector<float> worldValues() const {
        std::vector<float> values;
        for (const Transform* part : {&leaf, &middle, &root, &other}) {
            const glm::mat4 toWorld = part->localToWorld();
            const glm::mat4 toLocal = part->worldToLocal();
            const glm::quat rotation = part->rotation();
            const glm::vec3 position = part->position();
            // glm indexes a matrix by column first. Two matrices of 16 values, a rotation of 4 and
            // a position of 3 make 39 floats for each part, 156 for the tree.
            for (int column = 0; column < 4; ++column)
                for (int row = 0; row < 4; ++row) values.insert(values.end(), {toWorld[column][row], toLocal[column][row]});
            values.insert(values.end(), {rotation.w, rotation.x, rotation.y, rotation.z, position.x, position.y, position.z});
        }
        return values;
    }
};

// One change that can be applied to any tree, so that two trees can be given exactly the same one;
// `what` names it when a check fails.
struct TreeChange {
    const char* what;
    std::function<void(PosedTree&)> apply;
};

}  // namespace

// World values read before a change never outlive it: after any change, the world values of a
// tree read earlier are those of the same tree read for the first time, to the bit.
TEST(TransformTest, WorldValuesReadBeforeAChangeFollowIt) {
    // The lambdas below refer to this by reference, so it must outlive the list of changes.
    const glm::quat spin = eulerToQuat({0, 0.8f, 0});
    const std::vector<TreeChange> changes{
        {"the root moved", [](PosedTree& t) { t.root.setLocalPosition({1.0f, 2.0f, 3.0f}); }},
        {"the middle turned", [](PosedTree& t) { t.middle.setLocalRotation(eulerToQuat({30, 0, 12})); }},
        {"the root scaled", [](PosedTree& t) { t.root.setLocalScale({0.5f, 3.0f, 1.25f}); }},
        {"the root spun, counted", [&](PosedTree& t) { for (int i = 0; i < 9; ++i) t.root.turnBy(spin); }},
        {"the root spun, read between turns", [&](PosedTree& t) {
             for (int i = 0; i < 3; ++i) {
                 t.root.turnBy(spin);
                 // The result is not needed. Reading the leaf makes the root's waiting turn count,
                 // so the next turn has world values to make stale.
                 t.leaf.position();
             }
         }},
        {"the middle spun two ways", [&](PosedTree& t) {
             // Two different turns with no read between them, so the second cannot simply be
             // counted as one more of the first.
             t.middle.turnBy(spin);
             t.middle.turnBy(eulerToQuat({1.3f, 0, 0}));
         }},
        {"the middle moved under the other", [](PosedTree& t) { t.middle.setParent(&t.other); }},
        {"the middle moved under the other, keeping its pose", [](PosedTree& t) { t.middle.setParent(&t.other, true); }},
        {"the leaf let go", [](PosedTree& t) { t.leaf.setParent(nullptr); }},
        {"the leaf placed in the world", [](PosedTree& t) { t.leaf.setPosition({-2.0f, 0.5f, 7.0f}); }},
        {"the leaf turned in the world", [](PosedTree& t) { t.leaf.setRotation(eulerToQuat({0, 90, 45})); }},
        {"the leaf stepped along its own axes", [](PosedTree& t) { t.leaf.translate({0.0f, 0.0f, 0.7f}); }},
        {"the other taken under the leaf", [](PosedTree& t) { t.other.setParent(&t.leaf); }},
    };
    for (const TreeChange& change : changes) {
        Engine engine({});
        // Both trees live in one scene under the same names. That does no harm, as their parts are
        // held by reference and never looked up.
        PosedTree readFirst(engine.scene());
        PosedTree fresh(engine.scene());
        // Called for the reading alone; this is the one difference between the two trees before
        // the change.
        readFirst.worldValues();
        change.apply(readFirst);
        change.apply(fresh);
        EXPECT_EQ(readFirst.worldValues(), fresh.worldValues()) << change.what;
        // A second change after reading the changed values.
        readFirst.root.setLocalPosition({-1.0f, 0.0f, 0.5f});
        fresh.root.setLocalPosition({-1.0f, 0.0f, 0.5f});
        EXPECT_EQ(readFirst.worldValues(), fresh.worldValues()) << change.what << ", then the root moved";
    }
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
    Random a(7);
    Random b(7);
    // Each draw from a is matched by one from b in the same order; leaving one out would shift the
    // two sequences against each other.
    for (int i = 0; i < 100; ++i) {
        const float value = a.value();
        EXPECT_EQ(value, b.value());
        EXPECT_GE(value, 0.0f);
        EXPECT_LE(value, 1.0f);
        // The upper end is not included: range(0, 2) gives 0 or 1. An empty range such as (3, 3),
        // checked at the end, gives its lower end.
        const int pick = a.range(0, 2);
        EXPECT_EQ(pick, b.range(0, 2));
        EXPECT_TRUE(pick == 0 || pick == 1);
    }
    EXPECT_EQ(a.range(3, 3), 3);
}

// The draws are the desktop standard library's, made by our own code so that the browser
// build, on another standard library, draws the same.
TEST(RandomTest, RangesDrawAsTheStandardDistributionDoes) {
    // From -(1 << 30) to 1 << 30 there are 2147483648 values, one more than an int can hold, so
    // the width cannot be worked out in int. For the last range, 1610612736 fits twice into the
    // generator's 4294967296 values and leaves 1073741824 over, a quarter, which must be drawn
    // again.
    const std::pair<int, int> ranges[] = {{0, 2}, {1, 3}, {0, 7}, {-5, 5}, {0, 1000}, {10, 1 << 20},
                                          {0, 1 << 30}, {-(1 << 30), 1 << 30}, {0, 3}, {1, 8},
                                          {0, 1610612736}};  // the last rejects about one draw in four
    for (const auto& [low, high] : ranges) {
        Random ours(42);
        std::mt19937 generator(42);
        // The standard distribution includes its upper end and range does not, hence high - 1.
        std::uniform_int_distribution<int> standard(low, high - 1);
        // A draw rejected by one side only would put all later ones out of step, so the test stops
        // at the first difference.
        for (int i = 0; i < 2000; ++i) ASSERT_EQ(ours.range(low, high), standard(generator)) << low << ".." << high << " #" << i;
    }
}

// A prefab is neither found nor loaded nor updated, however many frames pass. Its copy has the
// same name, and since the prefab stays hidden, find gives the copy; the prefab's child is copied
// along with it.
TEST_F(SceneTest, PrefabsStayOutOfTheSceneAndTheirCopiesJoinIt) {
    GameObject* prefab = nullptr;
    load(1, [&](Scene& scene) {
        prefab = &scene.createPrefab("starFX");
        prefab->addComponent<Counter>().value = 4;
        scene.createPrefab("spark", "Untagged", prefab);
    });
    runFrames(2);
    EXPECT_EQ(engine.scene().find("starFX"), nullptr);
    EXPECT_EQ(prefab->getComponent<Counter>()->loads, 0);
    EXPECT_EQ(prefab->getComponent<Counter>()->updates, 0);

    GameObject& copy = engine.scene().instantiate(*prefab, {0, 0, 1}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(engine.scene().find("starFX"), &copy);
    EXPECT_NE(engine.scene().find("spark"), nullptr);
    runFrames(1);
    EXPECT_EQ(copy.getComponent<Counter>()->updates, 1);
    EXPECT_EQ(copy.getComponent<Counter>()->value, 4);
}

// The reference follows the object's real end, not the request: it holds until the frame is over
// and then reads as null, where a plain pointer would be left dangling.
TEST_F(SceneTest, AnObjectRefLetsGoWhenTheObjectIsDestroyed) {
    load(1, [](Scene& scene) { scene.createObject("star"); });
    ObjectRef ref(engine.scene().find("star"));
    ASSERT_TRUE(ref);
    engine.scene().destroy(*ref.get());
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    runFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
}

namespace {

// Writes its value into a shared list at each update, and keeps what its value was when it loaded.
class Announcer : public ComponentOf<Announcer> {
public:
    std::vector<int>* heard = nullptr;
    int value = 0;
    // Stays -1 until onLoad has run, which sets an unloaded component apart from one that loaded
    // with the default 0.
    int valueAtLoad = -1;

    void onLoad() override { valueAtLoad = value; }
    void onUpdate() override { heard->push_back(value); }
};

}  // namespace

TEST_F(SceneTest, ObjectsBuiltLaterInKeptPlacesSortAsIfBuiltWithTheScene) {
    std::vector<int> heard;
    long places = 0;
    // Fills in the fields after addComponent, so onLoad sees the right value only if it waits
    // until the whole build is done.
    auto announce = [&heard](Scene& scene, const char* name, int value) {
        auto& announcer = scene.createObject(name).addComponent<Announcer>();
        announcer.heard = &heard;
        announcer.value = value;
        return &announcer;
    };
    load(1, [&](Scene& scene) {
        announce(scene, "first", 1);
        // Sets three places aside between "first" and "last" and returns the number of the
        // earliest.
        places = scene.reservePlaces(3);
        announce(scene, "last", 5);
    });
    Scene& scene = engine.scene();
    Announcer* late = nullptr;
    // Fills the second and third place, with the tile and its child. Only objects without a parent
    // are returned, so the list holds the tile alone.
    const std::vector<GameObject*> roots = scene.buildInPlaces(places + 1, 2, [&] {
        late = announce(scene, "tile", 4);
        scene.createObject("tileChild", "Untagged", &late->gameObject());
    });
    EXPECT_EQ(late->valueAtLoad, 4) << "loaded once built whole";
    EXPECT_EQ(roots, std::vector<GameObject*>{&late->gameObject()});
    // Built after the tile with value 4 but in an earlier place, so find must go by place and not
    // by the time of building.
    scene.buildInPlaces(places, 1, [&] { announce(scene, "tile", 3); });
    EXPECT_EQ(scene.find("tile")->getComponent<Announcer>()->value, 3) << "the earlier place is found first";
    // One place is given but two objects are created, so the build is refused instead of running
    // into the place of "last".
    EXPECT_THROW(scene.buildInPlaces(places + 2, 1, [&] {
        scene.createObject("one");
        scene.createObject("tooMany");
    }), std::logic_error);
    // Leaves just the updates of the coming frame to compare. The objects were built in the order
    // 1, 5, 4, 3 and must be updated as 1, 3, 4, 5.
    heard.clear();
    runFrames(1);
    EXPECT_EQ(heard, (std::vector<int>{1, 3, 4, 5}));
    std::vector<long> orders;
    for (const auto& object : scene.objects()) orders.push_back(object->sceneOrder());
    EXPECT_TRUE(std::is_sorted(orders.begin(), orders.end()));
}

TEST(EngineTest, TheStoreWritesItsWarningsToTheEnginesLog) {
    // Declared before the engine and so destroyed after it; the folder is there for as long as the
    // store may write to it.
    const TempFolder folder;
    std::unique_ptr<Engine> engine;
    {
        // The store is built with this log, which ends with the block. The engine must have
        // pointed the store at its own log by then, or the warning below would go to a destroyed
        // object.
        Log startup;  // gone before the store warns again
        engine = std::make_unique<Engine>(
            Engine::Backends{nullptr, nullptr, std::make_unique<PreferenceStore>(DataFolder(folder.path()), startup)});
    }
    engine->log().setEcho(false);
    // A value that is not a number makes the store warn. The single line expected afterwards shows
    // that starting up logged nothing.
    engine->prefs().setFloat("playerTotalCoins", std::nanf(""));
    ASSERT_EQ(engine->log().lines().size(), 1u);
    EXPECT_EQ(engine->log().lines().front().level, Log::Level::Warning);
}
