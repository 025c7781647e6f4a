/*
 * Touches several engine services from one component and logs some of the results. onStart begins
 * the timed reveal and the clip, while pressed waits to be called from outside; the late object,
 * label and chime are optional and are skipped when unset.
 */
#include "scenes/EngineProbe.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Camera.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Gui.h"
#include "platform/ui/TextLabel.h"

namespace skyhop {

void EngineProbe::onStart() {
    startRoutine("reveal", reveal());
    if (auto* source = gameObject().getComponent<AudioSource>(); source && chime) source->playOneShot(*chime);
}

Routine EngineProbe::reveal() {
    co_await waitSeconds(0.5f);
    if (late) late->setActive(true);
    log().info("probe revealed");
}

void EngineProbe::onUpdate() {
    if (!input().pointerPressed()) return;
    const Camera* camera = Camera::main(scene());
    if (!camera) return;
    const auto hit = scene().physics().raycast(camera->screenPointToRay(input().pointerPosition()));
    if (hit && hit->gameObject->name() == "target") log().info("target clicked");
}

void EngineProbe::pressed() {
    // A missing key reads as 0, so the first press stores 1; the label shows the stored total, not
    // this run's.
    const int presses = prefs().getInt(pressesKey, 0) + 1;
    prefs().setInt(pressesKey, presses);
    if (label) label->text = "pressed " + std::to_string(presses);
    log().info("probe pressed");
}

void EngineProbe::onGui(Gui& gui) {
    // On a 900 by 1600 screen the area starts at 300, 600.
    gui.beginArea({static_cast<float>(gui.screen().width / 3), static_cast<float>(gui.screen().height / 2 - 200),
                   300.0f, 300.0f});
    // Scale 0 stops game time; 1 restores normal speed.
    if (gui.button("<size=35>Slow</size>", 300.0f, 100.0f)) time().timeScale = 0.0f;
    if (gui.button("<size=35>Fast</size>", 300.0f, 100.0f)) time().timeScale = 1.0f;
    gui.endArea();
}

}  // namespace skyhop
