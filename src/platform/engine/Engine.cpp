#include "platform/engine/Engine.h"

#include "platform/audio/RecordingAudioDevice.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <stdexcept>

namespace skyhop {

Engine::Engine(Backends backends)
    : inputSource_(backends.input ? std::move(backends.input) : std::make_unique<ScriptedInput>()),
      audio_(backends.audio ? std::move(backends.audio) : std::make_unique<RecordingAudioDevice>()),
      prefs_(std::move(backends.prefs)),
      scenes_(std::make_unique<SceneManager>(*this, [](Scene& scene) { PhysicsWorld::of(scene); })) {
    provide(*audio_);
    if (prefs_) prefs_->writeWarningsTo(log());
}

// The accessors of the scene and of its components that reach above core.
Engine& Scene::engine() const { return static_cast<Engine&>(services()); }
Engine& Component::engine() const { return scene().engine(); }
Input& Component::input() const { return engine().input(); }
PreferenceStore& Component::prefs() const { return engine().prefs(); }

Engine::~Engine() {
    // The scene's components may still reach the services as they are destroyed.
    scenes_.reset();
}

PreferenceStore& Engine::prefs() {
    if (!prefs_) throw std::logic_error("this engine runs without a preference store");
    return *prefs_;
}

void Engine::frame(float frameSeconds) {
    // 1. The frame's input, and the clocks. The GUI is drawn over the game, so a press on a
    //    button it drew in the last frame is the GUI's alone: no component sees it.
    wholeInput_.beginFrame(inputSource_->nextFrame());
    input_.beginFrame(withoutGuiPresses(wholeInput_.frame()));
    time().beginFrame(frameSeconds);
    audio_->advance(frameSeconds);
    Scene& scene = scenes_->active();
    // 2. Components that became active start before anything else of theirs runs.
    scene.startComponents();
    // UI controls pressed this frame run their handlers before the frame's updates.
    pressControls(scene);
    // 3. Fixed physics steps in game time, each followed by its contact and trigger entries.
    stepPhysics(scene);
    // 4-7. Updates, then the routines that are due, then late updates, then the GUI pass.
    scene.update();
    scene.resumeRoutines();
    scene.lateUpdate();
    runGui(scene);
    // 8. Destruction and scene loads take effect only now, so nothing vanishes mid-frame.
    scene.applyDestroys();
    scenes_->applyPendingLoad();
}

void Engine::requestPause() {
    focusLost_ = true;
    if (pauseHandler) {
        pauseHandler();
        return;
    }
    if (pausedForFocus_ || time().timeScale == 0.0f) return;
    pausedForFocus_ = true;
    time().timeScale = 0.0f;
}

void Engine::focusRegained() {
    focusLost_ = false;
    if (!pausedForFocus_) return;
    pausedForFocus_ = false;
    time().timeScale = 1.0f;
}

FrameInput Engine::withoutGuiPresses(const FrameInput& whole) {
    FrameInput game = whole;
    if (whole.pointerPressed) guiPointer_ = Gui::buttonUnder(guiElements_, screen(), whole.pointer);
    else if (!whole.pointerHeld) guiPointer_ = false;
    const bool guiPressed = whole.pointerPressed && guiPointer_;
    std::erase_if(game.touches, [this, guiPressed](const Touch& touch) { return takenByGui(touch, guiPressed); });
    if (guiPointer_) game.pointerPressed = game.pointerHeld = false;
    return game;
}

// A press on a GUI button is the pointer going down there, and with it the touch that a device
// reports for the same finger or click. That touch belongs to the GUI from its beginning to its
// end, wherever it moves or ends, and whether or not the button is still drawn by then.
bool Engine::takenByGui(const Touch& touch, bool guiPressed) {
    const auto taken = std::find(guiTouches_.begin(), guiTouches_.end(), touch.id);
    if (touch.phase == TouchPhase::Began) {
        if (taken != guiTouches_.end()) guiTouches_.erase(taken);
        if (!guiPressed || !Gui::buttonUnder(guiElements_, screen(), touch.position)) return false;
        guiTouches_.push_back(touch.id);
        return true;
    }
    if (taken == guiTouches_.end()) return false;
    if (touch.phase == TouchPhase::Ended) guiTouches_.erase(taken);
    return true;
}

void Engine::pressControls(Scene& scene) {
    const FrameInput& frame = input_.frame();
    if (!frame.pointerPressed && frame.pressedControl.empty()) return;
    // From the end of the scene: the control drawn on top takes the press.
    for (auto it = scene.objects().rbegin(); it != scene.objects().rend(); ++it) {
        const auto& object = *it;
        if (!object->activeInHierarchy() || object->destroyQueued()) continue;
        Button* button = object->getComponent<Button>();
        if (!button || !button->enabled) continue;
        const auto* rect = object->getComponent<RectTransform>();
        const bool named = !frame.pressedControl.empty() && object->name() == frame.pressedControl;
        const bool pointed = frame.pointerPressed && rect && rect->hit(screen(), frame.pointer);
        if (named || pointed) {
            button->press();
            return;
        }
    }
}

void Engine::stepPhysics(Scene& scene) {
    // A new scene's physics starts from its own first frame.
    if (scenes_->loadCount() != physicsLoad_) {
        physicsLoad_ = scenes_->loadCount();
        physicsAccumulator_ = 0.0f;
    }
    // Time scale 0 makes the frame time 0: no steps at all.
    physicsAccumulator_ += time().deltaTime();
    for (int step = 0; step < maxPhysicsStepsPerFrame && physicsAccumulator_ >= Time::fixedStep; ++step) {
        physicsAccumulator_ -= Time::fixedStep;
        scene.physicsStep();
        scene.physics().step(Time::fixedStep);
    }
    // Game time the capped steps could not cover is dropped: a long frame slows the game down
    // rather than stalling it. Written so that a NaN frame time is dropped too.
    if (!(physicsAccumulator_ < Time::fixedStep)) physicsAccumulator_ = 0.0f;
    dispatchInjectedContacts(scene);
}

void Engine::dispatchInjectedContacts(Scene& scene) {
    const auto& contacts = input_.frame().contacts;
    if (!contacts.empty() && scriptedContactTarget.empty())
        log().warning("scripted contacts ignored: the game named no object to receive them");
    for (const InjectedContact& contact : contacts)
        scene.physics().inject(scriptedContactTarget, contact.tag, contact.trigger);
}

void Engine::runGui(Scene& scene) {
    Gui gui(screen(), wholeInput_, wholeInput_.frame().guiPress);
    scene.gui(gui);
    guiElements_ = gui.elements();
}

}  // namespace skyhop
