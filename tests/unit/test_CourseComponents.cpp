/*
 * Runs course components one at a time in a real engine and checks what they do to their object
 * over a number of frames. Each test builds scene 1 with a single subject, steps the engine and
 * then reads the transform, the sprite or the material. Setting the time scale to 0 separates work
 * done on every frame from work tied to game time or physics steps. Contacts are not simulated:
 * the fixture calls the contact handlers itself, so a component must have started before it can be
 * touched.
 */
#include "course/GemDestroy.h"
#include "course/finishSign.h"
#include "course/missleRotate.h"
#include "course/randomSpin.h"
#include "course/rotateSkybox.h"
#include "course/rotateY.h"
#include "course/ufoMove.h"
#include "course/ufoSideMove.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Contact.h"
#include "platform/render/SkyDome.h"
#include "platform/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <functional>

using namespace skyhop;

namespace {

// One object carrying the component under test, in a scene of its own; a frame is a real frame.
class CourseComponentTest : public ::testing::Test {
protected:
    // Replaces the running scene with one that holds a fresh subject and returns its T. Calling it
    // again points object at the new subject.
    template <class T>
    T& build(const std::function<void(GameObject&)>& configure = {}) {
        // configure is captured by copy because the engine keeps the builder and runs it later,
        // during the load.
        engine.scenes().registerBuilder(1, [this, configure](Scene& scene, const SceneRequest&) {
            object = &scene.createObject("subject", "gem1");
            object->addComponent<BoxCollider>();
            // The extra setup runs before T is added, so a sprite renderer, a sky or a start
            // position is already there when T first looks for it.
            if (configure) configure(*object);
            object->addComponent<T>();
        });
        engine.scenes().load(1);
        // load only queues the scene. Without this call object would not be set yet and the return
        // below would go through a null or old pointer.
        engine.scenes().applyPendingLoad();
        return *object->getComponent<T>();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) engine.frame(1.0f / 60.0f);
    }
    // Creates an object with the given tag and reports a contact to each started component of the
    // subject. Run at least one frame after build, or T may be passed over.
    void touchedBy(const std::string& tag) {
        GameObject& other = engine.scene().createObject(tag, tag);
        auto& collider = other.addComponent<BoxCollider>();
        for (Component* component : object->getComponents<Component>())
            if (component->started()) component->onContact(Contact{other, collider, nullptr});
    }
    glm::vec3 turned() const { return object->transform().localEulerAngles(); }

    Engine engine{{}};
    GameObject* object = nullptr;
};

TEST_F(CourseComponentTest, GemsGoOnlyWhenTheBallTouchesThem) {
    build<GemDestroy>();
    frames(1);
    for (const char* tag : {"missile", "ufo", "goodTile"}) touchedBy(tag);
    frames(1);
    // The scene is asked by name because object is not reset when the subject is destroyed.
    ASSERT_NE(engine.scene().find("subject"), nullptr);
    touchedBy("Player");
    frames(1);
    EXPECT_EQ(engine.scene().find("subject"), nullptr);
}

TEST_F(CourseComponentTest, OnlyTheValueOneSwitchesASpinAxisOn) {
    auto& spin = build<rotateY>();
    // The values 2, 0 and -1 all have to leave their axis off, so neither a test for non-zero nor
    // one for positive would pass.
    spin.spinY = 2;
    spin.spinX = 0;
    spin.spinZ = -1;
    frames(10);
    EXPECT_EQ(object->transform().localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(CourseComponentTest, SpinnersTurnAFixedAmountPerFrameEvenWhilePaused) {
    build<missleRotate>();
    engine.time().timeScale = 0.0f;
    frames(20);
    // Twenty frames give 10 degrees, which is half a degree per frame, although the time scale is
    // 0.
    EXPECT_NEAR(turned().x, 10.0f, 0.01f);
    EXPECT_NEAR(turned().y, 0.0f, 0.01f);
}

TEST_F(CourseComponentTest, RandomSpinDrawsUpToOneDegreePerAxisAndTurnsOnlyInPhysicsSteps) {
    auto& spin = build<randomSpin>();
    frames(1);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GE(spin.randomDirection[axis], 0.0f);
        EXPECT_LE(spin.randomDirection[axis], 1.0f);
    }
    // Three zeros would satisfy the range checks, so this shows that a draw really took place.
    EXPECT_NE(spin.randomDirection, glm::vec3(0.0f));
    const glm::quat before = object->transform().localRotation();
    engine.time().timeScale = 0.0f;
    frames(10);
    EXPECT_EQ(object->transform().localRotation(), before);
}

// The sky's "_Rotation" is the game time in seconds: it stands still while the game is paused.
TEST_F(CourseComponentTest, TheSkyTurnsWithGameTime) {
    build<rotateSkybox>([](GameObject& o) { o.addComponent<SkyDome>(); });
    const SkyDome& sky = *object->getComponent<SkyDome>();
    frames(30);
    // Thirty frames of 1/60 second make 0.5. The fallback of -1 makes a property that was never
    // set fail the check.
    EXPECT_NEAR(sky.material.getFloat("_Rotation", -1.0f), 0.5f, 0.001f);
    engine.time().timeScale = 0.0f;
    frames(30);
    EXPECT_NEAR(sky.material.getFloat("_Rotation", -1.0f), 0.5f, 0.001f);
}

// Bands of 50 frames; the timer comes back to exactly 1 after the whole word.
TEST_F(CourseComponentTest, FinishSignWrapsToExactlyOneAndKeepsTheWholeWordThatFrame) {
    auto& sign = build<finishSign>([](GameObject& o) { o.addComponent<SpriteRenderer>(); });
    const std::array<SpriteRef*, 6> fields{&sign.f, &sign.fi, &sign.fin, &sign.fini, &sign.finis, &sign.finish};
    for (SpriteRef* field : fields) *field = Sprite::solid("letters", glm::vec4(1.0f));
    const SpriteRef own = Sprite::solid("own", glm::vec4(0.5f));
    object->getComponent<SpriteRenderer>()->sprite = own;
    frames(1);
    // The loop steps until the timer falls, which marks the wrap. At 0.02 per frame a band of 1
    // takes 50 frames, and reaching 7 takes about 350.
    float previous = sign.time;
    int frame = 1;
    while (sign.time >= previous) {
        previous = sign.time;
        // Below 1 the object keeps the sprite it came with, so the first band shows no letters.
        if (sign.time < 1.0f) {
            EXPECT_EQ(object->getComponent<SpriteRenderer>()->sprite, own);
        }
        frames(1);
        ++frame;
        // Ends the loop if the timer never wraps.
        ASSERT_LT(frame, 400);
    }
    EXPECT_EQ(sign.time, 1.0f);
    EXPECT_GE(previous + 0.02f, 7.0f);
    EXPECT_NEAR(static_cast<float>(frame), 350.0f, 1.0f);
    // The frame that resets the timer still shows the whole word; the first letter comes one frame
    // later.
    EXPECT_EQ(object->getComponent<SpriteRenderer>()->sprite, sign.finish);
    frames(1);
    EXPECT_EQ(object->getComponent<SpriteRenderer>()->sprite, sign.f);
}

}  // namespace

// A course file cannot ask for it, but a saucer with no distance to go stays where it is.
TEST_F(CourseComponentTest, ASaucerWithNoDistanceToGoNeverMoves) {
    const glm::vec3 start{1.0f, 0.5f, 4.0f};
    const auto place = [&](GameObject& subject) { subject.transform().setPosition(start); };
    ufoSideMove& across = build<ufoSideMove>(place);
    // Only the speed is set and the distance keeps its default. The position must match exactly,
    // so even a tiny drift over the 30 frames fails.
    across.speed = 0.1f;
    frames(30);
    EXPECT_EQ(object->transform().position(), start);
    EXPECT_TRUE(across.down);
    ufoMove& along = build<ufoMove>(place);
    along.speed = 0.1f;
    frames(30);
    EXPECT_EQ(object->transform().position(), start);
    EXPECT_TRUE(along.down);
}
