/*
 * Checks the render-side components by running a real Engine one fixed step at a time. Most tests
 * pass a builder to load(), which fills a scene and runs a first frame, then advance time with
 * engine.frame() or runFor() and look at the component's state. Where a test needs the
 * ParticleBurst itself, the builder hands it back through a captured pointer. The rest cover
 * Material's named floats, the lookup of sky and lighting in a scene, and a NullRenderer that must
 * leave SDL alone.
 */
#include "platform/engine/Engine.h"
#include "platform/render/Environment.h"
#include "platform/render/Material.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/SkyDome.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace skyhop;

namespace {

constexpr float frame = 1.0f / 60.0f;

class RenderComponents : public ::testing::Test {
protected:
    // The builder keeps its own copy of build, since the engine holds it beyond this call's
    // parameter. One frame has already run on return, so a test's own engine.frame() comes on top
    // of that.
    void load(std::function<void(Scene&)> build) {
        engine.scenes().registerBuilder(1, [build](Scene& scene, const SceneRequest&) { build(scene); });
        engine.scenes().load(1);
        engine.frame(frame);
    }
    void runFor(float seconds) {
        // Runs whole frames until their sum reaches the given time, so tests ask for a little more
        // than a duration, such as 0.6 s for 0.5 s, to be sure of seeing its end.
        for (float t = 0.0f; t < seconds; t += frame) engine.frame(frame);
    }

    Engine engine{{}};
};

}  // namespace

TEST(RenderMaterial, NamedFloatsReadBackWithAFallbackForMissingOnes) {
    Material material;
    EXPECT_FLOAT_EQ(material.getFloat("_Rotation", 7.0f), 7.0f);
    material.setFloat("_Rotation", 12.5f);
    // Setting the same name again replaces the value, so one entry remains rather than two.
    material.setFloat("_Rotation", 13.5f);
    EXPECT_FLOAT_EQ(material.getFloat("_Rotation"), 13.5f);
    EXPECT_EQ(material.floats.size(), 1u);
    EXPECT_FALSE(material.transparent());
    material.color.a = 0.5f;
    EXPECT_TRUE(material.transparent());
}

TEST_F(RenderComponents, SceneFindsItsFirstActiveSkyAndLighting) {
    load([](Scene& scene) {
        // Created first and then switched off, so a search that ignored the active flag would
        // return this one instead of "sky".
        GameObject& hidden = scene.createObject("hiddenSky");
        hidden.addComponent<SkyDome>();
        hidden.setActive(false);
        scene.createObject("sky").addComponent<SkyDome>().material.setFloat(SkyDome::rotationProperty, 30.0f);
        Lighting lighting;
        lighting.fogEnd = 99.0f;
        scene.createObject("environment").addComponent<Environment>(lighting);
    });
    const SkyDome* sky = SkyDome::find(engine.scene());
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->gameObject().name(), "sky");
    EXPECT_FLOAT_EQ(sky->rotationDegrees(), 30.0f);
    EXPECT_FLOAT_EQ(Environment::of(engine.scene()).fogEnd, 99.0f);
}

TEST_F(RenderComponents, SceneWithoutEnvironmentGetsTheDefaultLighting) {
    load([](Scene& scene) { scene.createObject("nothing"); });
    EXPECT_EQ(SkyDome::find(engine.scene()), nullptr);
    EXPECT_FLOAT_EQ(Environment::of(engine.scene()).fogEnd, Lighting{}.fogEnd);
}

TEST_F(RenderComponents, BurstPlaysForItsDurationThenReportsFinished) {
    ParticleBurst* burst = nullptr;
    load([&](Scene& scene) {
        burst = &scene.createObject("stars").addComponent<ParticleBurst>();
        burst->duration = 0.5f;
        burst->count = 9;
    });
    engine.frame(frame);
    std::vector<ParticleBurst::Particle> particles;
    burst->particles(particles);
    EXPECT_TRUE(burst->playing());
    EXPECT_FALSE(burst->finished());
    EXPECT_EQ(particles.size(), 9u);
    runFor(0.6f);
    EXPECT_TRUE(burst->finished());
    // Emptied first, so that particles left from the earlier call cannot be taken for ones a
    // finished burst still gives out.
    particles.clear();
    burst->particles(particles);
    EXPECT_TRUE(particles.empty());
}

TEST_F(RenderComponents, BurstParticlesFlyOutFromWhereItStartedAndFade) {
    ParticleBurst* burst = nullptr;
    load([&](Scene& scene) {
        GameObject& object = scene.createObject("stars");
        object.transform().setPosition({2.0f, 1.0f, 3.0f});
        burst = &object.addComponent<ParticleBurst>();
        burst->duration = 1.0f;
    });
    // Frames run before the owner moves, so the burst has already started at (2, 1, 3).
    engine.frame(frame);
    // Moving the owner afterwards leaves the sparkles where they were thrown.
    burst->transform().setPosition({50.0f, 50.0f, 50.0f});
    std::vector<ParticleBurst::Particle> early, late;
    burst->particles(early);
    // 0.7 s stays inside the 1 s duration, so the particles still exist and can be compared with
    // their early state index by index.
    runFor(0.7f);
    burst->particles(late);
    ASSERT_EQ(early.size(), late.size());
    float earlySpread = 0.0f, lateSpread = 0.0f;
    for (size_t i = 0; i < early.size(); ++i) {
        earlySpread += glm::distance(early[i].position, glm::vec3(2.0f, 1.0f, 3.0f));
        lateSpread += glm::distance(late[i].position, glm::vec3(2.0f, 1.0f, 3.0f));
        EXPECT_LT(late[i].color.a, early[i].color.a);
        // The owner is now about 83 units from the starting point, so particles that followed it
        // would break this bound.
        EXPECT_LT(glm::distance(late[i].position, glm::vec3(2.0f, 1.0f, 3.0f)), 3.0f);
    }
    EXPECT_GT(lateSpread, earlySpread * 3.0f);
}

TEST_F(RenderComponents, CopyOfAFinishedBurstPlaysAfresh) {
    ParticleBurst* burst = nullptr;
    load([&](Scene& scene) {
        burst = &scene.createObject("starFX").addComponent<ParticleBurst>();
        burst->duration = 0.2f;
        burst->count = 5;
    });
    runFor(0.3f);
    ASSERT_TRUE(burst->finished());
    // glm::quat takes w first, so this is no rotation. The source has already finished, which
    // shows that a copy takes settings such as count but not the spent play time.
    GameObject& copy = engine.scene().instantiate(burst->gameObject(), {1.0f, 0.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const auto* copied = copy.getComponent<ParticleBurst>();
    EXPECT_FALSE(copied->finished());
    EXPECT_EQ(copied->count, 5);
    engine.frame(frame);
    EXPECT_TRUE(copied->playing());
}

TEST_F(RenderComponents, BurstDestroysItsOwnerWhenAskedTo) {
    load([&](Scene& scene) {
        auto& burst = scene.createObject("starFX").addComponent<ParticleBurst>();
        burst.duration = 0.1f;
        burst.destroyOwnerWhenFinished = true;
        // Same duration as the other burst but without the flag, so the loss of "starFX" can only
        // be put down to the flag.
        auto& kept = scene.createObject("kept").addComponent<ParticleBurst>();
        kept.duration = 0.1f;
    });
    runFor(0.2f);
    EXPECT_EQ(engine.scene().find("starFX"), nullptr);
    ASSERT_NE(engine.scene().find("kept"), nullptr);
    EXPECT_TRUE(engine.scene().find("kept")->getComponent<ParticleBurst>()->finished());
}

TEST_F(RenderComponents, LoopingBurstNeverFinishes) {
    ParticleBurst* burst = nullptr;
    load([&](Scene& scene) {
        burst = &scene.createObject("sparkles").addComponent<ParticleBurst>();
        burst->duration = 0.1f;
        burst->loops = true;
    });
    runFor(0.5f);
    EXPECT_FALSE(burst->finished());
    EXPECT_TRUE(burst->playing());
    // After about 0.5 s the age is still below one 0.1 s duration, so it starts over with each
    // loop instead of growing.
    EXPECT_LT(burst->age(), 0.1f);
}

TEST_F(RenderComponents, BurstStandsStillWhileGameTimeIsStopped) {
    ParticleBurst* burst = nullptr;
    load([&](Scene& scene) { burst = &scene.createObject("stars").addComponent<ParticleBurst>(); });
    engine.frame(frame);
    const float age = burst->age();
    engine.time().timeScale = 0.0f;
    // The frames go on for 2 s of steps, but a time scale of 0 must keep all of them out of the
    // burst's age.
    runFor(2.0f);
    EXPECT_FLOAT_EQ(burst->age(), age);
    EXPECT_TRUE(burst->playing());
}

// Headless runs draw through the null renderer: nothing is drawn and no part of SDL is started.
// SDL's own stand-in drivers would start anywhere, so a renderer that started one would show.
TEST_F(RenderComponents, NullRendererNeedsNoDisplay) {
    load([](Scene& scene) { scene.createObject("stars").addComponent<ParticleBurst>(); });
    SDL_Quit();  // whatever earlier tests of this program left running
    // Without this clean start, flags read after drawing could stem from an earlier test. A
    // failure returns here, before any hint is set.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    NullRenderer renderer;
    for (int i = 0; i < 3; ++i) {
        engine.frame(frame);
        renderer.draw(engine);
    }
    // Read before SDL_Quit(), which would clear the flags. The hints are then reset so that later
    // tests in the program do not inherit the dummy drivers.
    const Uint32 started = SDL_WasInit(SDL_INIT_EVERYTHING);
    SDL_Quit();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    EXPECT_EQ(renderer.framesDrawn(), 3);
    EXPECT_EQ(started, 0u);
}
