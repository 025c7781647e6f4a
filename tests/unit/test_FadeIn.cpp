/*
 * Runs the fade-in routines on an AudioSource in a bare engine and checks the volume after each
 * frame, the number of steps and the standstill at time scale 0. startRoutine runs a routine up to
 * its first wait at once, so the first step is already in the volume before any frame runs. The
 * expected volumes repeat the same float arithmetic in the same order, because they are compared
 * exactly.
 */
#include "menus/FadeIn.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

using namespace skyhop;

namespace {

constexpr float frame = 1.0f / 60.0f;

class FadeInTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().registerBuilder(1, [this](Scene& scene, const SceneRequest&) {
            source = &scene.createObject("music").addComponent<AudioSource>();
        });
        engine.scenes().load(1);
        // Carries the load out at once, so the builder has set source before the first frame.
        engine.scenes().applyPendingLoad();
        engine.frame(frame);
    }

    // Runs frames until the fade ends; returns how many steps it added.
    int stepsUntilDone(int limit) {
        int steps = 1;  // the first step comes as the routine starts
        // The limit keeps a fade that never ends from hanging the test.
        while (source->pendingRoutines() > 0 && steps < limit) {
            engine.frame(frame);
            ++steps;
        }
        return steps;
    }

    Engine engine{{}};
    AudioSource* source = nullptr;
};

struct FadeCase {
    const char* name;
    Routine (*fade)(AudioSource&, float);
    float fadeTime;
    // A double, as the float volume is widened before it is compared; rounding the target to a
    // float could move the last step.
    double target;
};

}  // namespace

TEST_F(FadeInTest, EachFrameAddsStartVolumeTimes19TimesFrameTimeOverFadeTimeInFloats) {
    const FadeCase cases[] = {{"AudioFadeIn", FadeIn::AudioFadeIn, 1.0f, 0.8},
                              {"AudioFadeIn2", FadeIn::AudioFadeIn2, 1.0f, 0.55},
                              {"AudioFadeIn2 over 2 s", FadeIn::AudioFadeIn2, 2.0f, 0.55},
                              {"AudioFadeIn over 0.7 s", FadeIn::AudioFadeIn, 0.7f, 0.8},
                              {"AudioFadeIn2 over 3 s", FadeIn::AudioFadeIn2, 3.0f, 0.55}};
    for (const FadeCase& fade : cases) {
        SCOPED_TRACE(fade.name);
        // A volume other than 0.01, to show that the fade sets its own start.
        source->setVolume(0.7f);
        source->startRoutine(fade.fade(*source, fade.fadeTime));
        const float start = 0.01f;
        // For a fade of 1 s a step is 0.01 x 19 / 60, about 0.00317, so the first volume is about
        // 0.01317.
        float expected = start + start * 19.0f * frame / fade.fadeTime;
        EXPECT_EQ(source->volume(), expected);
        while (static_cast<double>(expected) < fade.target) {
            engine.frame(frame);
            expected = expected + start * 19.0f * frame / fade.fadeTime;
            ASSERT_EQ(source->volume(), expected);
        }
        // In this frame the routine finds the target reached and ends without adding a step.
        engine.frame(frame);
        EXPECT_EQ(source->volume(), expected) << "the fade ends at the first volume not below its target";
        EXPECT_EQ(source->pendingRoutines(), 0);
    }
}

TEST_F(FadeInTest, OneSecondFadesReachTheirTargetsAfterTheStepsOf019ASecond) {
    // 0.01 + n x 0.19 / 60 passes 0.55 at n = 171 and 0.8 at n = 250.
    source->startRoutine(FadeIn::AudioFadeIn2(*source, 1.0f));
    // The extra one is the frame in which the routine sees that it is done, which stepsUntilDone
    // counts too.
    EXPECT_EQ(stepsUntilDone(1000), 171 + 1);
    source->startRoutine(FadeIn::AudioFadeIn(*source, 1.0f));
    EXPECT_EQ(stepsUntilDone(1000), 250 + 1);
    EXPECT_NEAR(source->volume(), 0.01 + 250 * 0.19 / 60, 1e-5);
}

TEST_F(FadeInTest, StandsStillWhileTheTimeScaleIs0) {
    engine.time().timeScale = 0.0f;
    // This frame takes up the new scale before the routine starts; otherwise its first step would
    // still add the time of the frame before.
    engine.frame(frame);
    source->startRoutine(FadeIn::AudioFadeIn2(*source, 1.0f));
    for (int i = 0; i < 30; ++i) engine.frame(frame);
    EXPECT_EQ(source->volume(), 0.01f);
    engine.time().timeScale = 1.0f;
    engine.frame(frame);
    EXPECT_NEAR(source->volume(), 0.01 + 0.19 / 60, 1e-6);
}
