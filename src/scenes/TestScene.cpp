/*
 * Builds a scene by hand out of a camera, a box collider, a label, a hidden object, a sound source
 * and a button. They meet in one EngineProbe, which is given the label, the hidden object and a
 * generated tone, and which the button's click calls.
 */
#include "scenes/TestScene.h"

#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "scenes/EngineProbe.h"

#include <cmath>
#include <numbers>

namespace skyhop {

namespace {

AudioClipRef probeChime() {
    // A tenth of a second of samples: at 880 Hz that is 88 whole waves, so the tone ends close to
    // zero, as it began.
    constexpr int length = AudioClip::defaultSampleRate / 10;
    return std::make_shared<const AudioClip>("probe", length, [] {
        std::vector<std::int16_t> samples;
        for (int i = 0; i < length; ++i) {
            const float t = static_cast<float>(i) / AudioClip::defaultSampleRate;
            samples.push_back(static_cast<std::int16_t>(8000.0f * std::sin(2.0f * std::numbers::pi_v<float> * 880.0f * t)));
        }
        return samples;
    });
}

}  // namespace

void buildTestScene(Scene& scene, const SceneRequest&) {
    scene.createObject("camera", "MainCamera").addComponent<Camera>();
    GameObject& target = scene.createObject("target");
    target.transform().setPosition({0.5f, 0.0f, 3.0f});
    target.addComponent<BoxCollider>().size = glm::vec3(0.4f);

    GameObject& label = scene.createObject("label");
    label.addComponent<RectTransform>(RectTransform::at({0.5f, 0.9f}, {0.0f, 0.0f}, {800.0f, 120.0f}));
    auto& text = label.addComponent<TextLabel>("ready", 40);

    GameObject& late = scene.createObject("late");
    // Starts hidden, so that revealing it later is a change that can be observed.
    late.setActive(false);

    GameObject& probeObject = scene.createObject("probe");
    probeObject.addComponent<AudioSource>();
    auto& probe = probeObject.addComponent<EngineProbe>();
    probe.late = &late;
    probe.label = &text;
    probe.chime = probeChime();

    GameObject& button = scene.createObject("pressMe");
    button.addComponent<RectTransform>(RectTransform::at({0.5f, 0.2f}, {0.0f, 0.0f}, {400.0f, 160.0f}));
    button.addComponent<TextLabel>("Press", 48);
    // Holds the probe by reference, so the probe must outlive every click.
    button.addComponent<Button>([&probe] { probe.pressed(); });
}

}  // namespace skyhop
